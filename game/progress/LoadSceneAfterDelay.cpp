/*
 * A coroutine begun at start waits out the delay on the chosen clock, then asks the world's scene
 * manager for the scene; without one it logs an error and loads nothing.
 */
#include "game/progress/LoadSceneAfterDelay.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/Services.h"

namespace game {

void LoadSceneAfterDelay::Start() { StartCoroutine(LoadAfterDelay()); }

engine::Routine LoadSceneAfterDelay::LoadAfterDelay() {
    // The flag and the delay are read here, sceneName only after the wait.
    if (timeScaleDependant) co_await engine::WaitForSeconds{delay};
    else co_await engine::WaitForSecondsRealtime{delay};
    if (auto* scenes = Find<engine::SceneManager>(world())) scenes->LoadScene(sceneName);
    else engine::Log::Error(Describe() + ": no scene manager to load \"" + sceneName + "\" with");
}

void LoadSceneAfterDelay::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "delay", delay);
    engine::Field(v, "sceneName", sceneName);
    engine::Field(v, "timeScaleDependant", timeScaleDependant);
}

}  // namespace game
