/*
 * Start schedules LoadScene by name, and the call then asks the world's scene manager for the
 * scene, or logs an error when there is none.
 */
#include "game/progress/LoadSceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/Services.h"

namespace game {

void LoadSceneManager::Start() { Invoke("LoadScene", delay); }

void LoadSceneManager::LoadScene() {
    if (auto* scenes = Find<engine::SceneManager>(world())) scenes->LoadScene(sceneName);
    else engine::Log::Error(Describe() + ": no scene manager to load \"" + sceneName + "\" with");
}

void LoadSceneManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "delay", delay);
    engine::Field(v, "sceneName", sceneName);
}

// Invoke in Start uses this name, so the two strings must match.
void LoadSceneManager::Methods(engine::MethodVisitor& m) { m.Method("LoadScene", [this] { LoadScene(); }); }

}  // namespace game
