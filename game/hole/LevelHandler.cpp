#include "game/hole/LevelHandler.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/Services.h"
#include "game/hole/HoleManager.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"

namespace game {

void LevelHandler::Fields(engine::FieldVisitor& v) { engine::Field(v, "holeManagerScript", holeManagerScript); }

void LevelHandler::Awake() {
    engine::Log::Info("Handler level");
    // Read as the loader will play it, so damaged progress below 1 opens level 1's tutorial too.
    if (LevelManager::PlayableLevel(GameConstants::GetCurrentLevel()) == 1)
        if (MenuManager* menus = Find<MenuManager>()) menus->LoadPopUp(MenuManager::Quagmora_PopUpStates::CanvasTutorial);

    LevelManager* loader = Find<LevelManager>();
    if (!loader) return;
    loader->LoadLevel(GameConstants::GetCurrentLevel(), LevelManager::LevelType::Level);

    // A level that failed to load has already said why; there is nothing to hand over.
    const engine::Object* arena = loader->CurrentLevel();
    const LevelContainer* d = arena ? arena->GetComponent<LevelContainer>() : nullptr;
    if (!d) return;
    HoleManager* hole = holeManagerScript.Get();
    if (!hole) {
        engine::Log::Error(Describe() + ": holeManagerScript is not set; the level's pickup count and boss health go nowhere");
        return;
    }
    hole->numberOfObjectsThisLevel = static_cast<float>(d->numberOfObjects);
    hole->bossHeathThisLevel = d->bossHealth;
    // Read after loading, so a wrapped level shows the number it was rewritten to.
    const int level = GameConstants::GetCurrentLevel();
    if (engine::Text* label = hole->levelText.Get()) label->SetText(kLevelCaption + std::to_string(level));
    if (engine::Text* label = hole->sliderLevelName.Get()) label->SetText(std::to_string(level));
    hole->UpdateLevelProgress(0);
}

}  // namespace game
