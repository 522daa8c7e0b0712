/*
 * Both buttons work by asking the world's scene manager for a load: one passes back the name of
 * the scene now active, the other the fixed boss scene. With no scene manager a press does
 * nothing.
 */
#include "game/hole/GameplayCanvas.h"

#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/ScreenNames.h"
#include "game/Services.h"

namespace game {

void GameplayCanvas::OnRestart() {
    if (engine::SceneManager* scenes = Find<engine::SceneManager>(world()))
        scenes->LoadScene(std::string(scenes->activeSceneName()));
}

void GameplayCanvas::OnBossLevel() {
    if (engine::SceneManager* scenes = Find<engine::SceneManager>(world())) scenes->LoadScene(kBossScene);
}

void GameplayCanvas::Methods(engine::MethodVisitor& m) {
    m.Method("OnRestart", [this] { OnRestart(); });
    m.Method("OnBossLevel", [this] { OnBossLevel(); });
}

}  // namespace game
