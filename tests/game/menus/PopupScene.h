#pragma once
// A boss scene cut down to what the end-of-level popups lean on: the menu loader, the level
// manager with a boss whose health bar shows what is left, the sprite registry, and the game's
// real popup assets. The content is a copy of the game's popups, controllers and sprites with an
// empty scene "level", so that leaving a popup switches to a scene that builds nothing.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "game/ScreenNames.h"
#include "game/boss/BossMananger.h"
#include "game/hole/LevelManager.h"
#include "game/menus/AnimatorEvents.h"
#include "game/menus/CanvasLevelCompletedPopUp.h"
#include "game/menus/RegisterMenus.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "tests/support/GameWorld.h"

namespace popups_test {

// The copied content directory, made once per test program and removed at its end.
class PopupContent {
public:
    static const std::string& Dir() {
        static PopupContent content;
        return content.m_dir;
    }
    ~PopupContent() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    PopupContent() {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("quagmora-popups-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path source = QUAGMORA_CONTENT_DIR;
        for (const char* folder : {"PopUps", "Animators", "Sprites", "Services"})
            fs::copy(source / folder, dir / folder, fs::copy_options::recursive);
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "level.json") << R"({"objects": [{"name": "NextLevel"}]})";
        m_dir = dir.string();
    }
    std::string m_dir;
};

using PopUp = game::MenuManager::Quagmora_PopUpStates;

struct PopupScene {
    PopupScene() : game(PopupContent::Dir()) {
        game::RegisterMenus(world());
        engine::Object* managers = world().CreateObject("Managers");
        managers->AddComponent<game::MenuManager>();
        levels = managers->AddComponent<game::LevelManager>();
        game.assets.Instantiate("Services/TextureManager");

        engine::Object* bossObject = world().CreateObject("Boss");
        engine::Object* bar = world().CreateObject("HealthBar", &bossObject->transform());
        slider = world().CreateObject("Slider", &bar->transform())->AddComponent<engine::Slider>();
        boss = bossObject->AddComponent<game::BossMananger>();
        boss->BossBloodSlider = bar->ref();
        levels->SetCurrentBoss(bossObject);
        game.Frames(1);  // the boss's fight start: it clears Dead
        startCoins = game::GameConstants::GetCoins();
    }
    // Coins paid since the scene was made (a fresh store starts with a balance of its own).
    int Earned() const { return game::GameConstants::GetCoins() - startCoins; }

    engine::World& world() { return *game.world; }
    engine::KeyValueStore& store() { return game.store; }

    // Ends a fight on `level`, won or lost, with `remaining` of `maxHealth` left on the bar, and
    // opens the level-completed popup as the boss does. Runs nothing: the popup starts next frame.
    game::CanvasLevelCompletedPopUp& Open(int level, bool won, float remaining = 0, float maxHealth = 100) {
        game::GameConstants::SetCurrentLevel(level);
        boss->bossHealth = maxHealth;
        slider->SetMaxValue(maxHealth);
        slider->SetValue(remaining);
        game::BossMananger::Dead = won;
        Menus()->LoadPopUp(PopUp::CanvasLevelCompletedPopUp);
        return *Popup();
    }
    // The scene's loader; nullptr once the scene has been switched.
    static game::MenuManager* Menus() { return game::MenuManager::instance.Get(); }
    static engine::Object* OpenPopup() {
        game::MenuManager* menus = Menus();
        return menus ? menus->popUpMenu.Get() : nullptr;
    }
    // The open level-completed popup and its multiplier bar; nullptr when not open.
    static game::CanvasLevelCompletedPopUp* Popup() {
        engine::Object* p = OpenPopup();
        return p ? p->GetComponent<game::CanvasLevelCompletedPopUp>() : nullptr;
    }
    static game::AnimatorEvents* Bar() {
        engine::Object* p = OpenPopup();
        return p ? p->GetComponentInChildren<game::AnimatorEvents>(true) : nullptr;
    }
    // The name of the open popup, or "" when none.
    static std::string OpenPopupName() {
        engine::Object* p = OpenPopup();
        return p ? p->name() : std::string();
    }
    bool SwitchedToLevelScene() const { return game.scenes.activeSceneName() == game::kLevelScene; }

    testing_support::GameWorld game;
    // Valid until the scene is switched.
    game::LevelManager* levels = nullptr;
    game::BossMananger* boss = nullptr;
    engine::Slider* slider = nullptr;
    int startCoins = 0;
};

}  // namespace popups_test
