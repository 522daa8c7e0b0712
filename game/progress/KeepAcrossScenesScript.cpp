/*
 * Asks the world to keep this object when scenes change.
 */
#include "game/progress/KeepAcrossScenesScript.h"

#include "engine/core/World.h"

namespace game {

void KeepAcrossScenesScript::Start() { world().KeepAcrossScenes(&gameObject()); }

}  // namespace game
