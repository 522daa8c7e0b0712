/*
 * Closes the popup by destroying the root object of the hierarchy this component sits in, when the
 * handler registered by name is called.
 */
#include "game/menus/TutorialCanvasScript.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void TutorialCanvasScript::CountinueBtnClicked() { world().Destroy(&transform().root().gameObject()); }

void TutorialCanvasScript::Methods(engine::MethodVisitor& m) {
    m.Method("CountinueBtnClicked", [this] { CountinueBtnClicked(); });
}

}  // namespace game
