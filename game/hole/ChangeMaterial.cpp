/*
 * Start reads the stored level and material index, brings the index into the list's range and
 * shows that entry; in the level scene it then lets ChangeGroundMaterial replace it. Both paths go
 * through Show, which needs the renderer taken at the top of Start. A newly drawn index is written
 * back to the store, so later scene loads show the same floor until the next draw.
 */
#include "game/hole/ChangeMaterial.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/ScreenNames.h"
#include "game/Services.h"
#include "game/progress/GameConstants.h"

namespace game {
namespace {
constexpr int kDefaultMaterial = 1;  // the stored key's default
}

void ChangeMaterial::Start() {
    renderer = engine::Ref<engine::MeshRenderer>(gameObject().GetComponent<engine::MeshRenderer>());
    currentLevel = GameConstants::GetCurrentLevel();
    randomIndex = GameConstants::GetCurrentMaterial();
    const int count = static_cast<int>(materialArray.size());
    if (count == 0) {
        engine::Log::Error(Describe() + ": materialArray is empty; the floor keeps its look");
        return;
    }
    // With 3 entries a stored 7 falls back to entry 1; with a single entry it falls back to 0.
    if (randomIndex < 0 || randomIndex >= count) {
        // Damaged progress, or a list shortened since the index was stored.
        const int fallback = count > kDefaultMaterial ? kDefaultMaterial : 0;
        engine::Log::Error(Describe() + ": stored ground material " + std::to_string(randomIndex) +
                           " (\"Quagmora_currentMaterial\") is outside materialArray (" + std::to_string(count) +
                           " entries); showing entry " + std::to_string(fallback));
        // Only the field is corrected. The stored index stays as it was until ChangeGroundMaterial
        // saves a new one.
        randomIndex = fallback;
    }
    Show(randomIndex);
    const engine::SceneManager* scenes = Find<engine::SceneManager>(world());
    if (scenes && scenes->activeSceneName() == kLevelScene) ChangeGroundMaterial();
}

void ChangeMaterial::ChangeGroundMaterial() {
    // Levels 3, 6 and 9 draw and level 4 keeps its floor. The test for less than 1 is needed
    // because 0 % 3 is also 0.
    if (currentLevel < 1 || currentLevel % 3 != 0 || materialArray.empty()) return;
    randomIndex = world().random().Range(0, static_cast<int>(materialArray.size()));
    Show(randomIndex);
    GameConstants::SetCurrentMaterial(randomIndex);
}

void ChangeMaterial::Show(int index) {
    if (index < 0 || index >= static_cast<int>(materialArray.size())) return;
    engine::MeshRenderer* mesh = renderer.Get();
    if (!mesh) {
        engine::Log::Error(Describe() + ": no MeshRenderer on its object; the floor keeps its look");
        return;
    }
    mesh->material = materialArray[static_cast<std::size_t>(index)];
}

void ChangeMaterial::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "materialArray", materialArray);
}

void ChangeMaterial::Methods(engine::MethodVisitor& m) {
    m.Method("ChangeGroundMaterial", [this] { ChangeGroundMaterial(); });
}

}  // namespace game
