/*
 * Opens screens by joining a folder to the enum value's name and instantiating that asset. Menus
 * and popups keep separate slots, and a request first destroys what its own slot still holds, then
 * stores whatever Open returned. Because the slots are Refs, a screen that has already destroyed
 * itself reads as absent and the destroy step is skipped.
 */
#include "game/progress/MenuManager.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/hole/GameManagers.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

// The scene name only enriches the error line; with no active world or scene manager it stays
// empty and the line is written without it.
MenuManager* MenuManager::InstanceOrError(std::string_view caller) {
    if (MenuManager* menus = instance.Get()) return menus;
    std::string scene;
    if (const engine::World* world = engine::World::Active())
        if (const auto* scenes = world->Service<engine::SceneManager>()) scene = " \"" + scenes->activeSceneName() + "\"";
    engine::Log::Error(std::string(caller) + ": no MenuManager in the scene" + scene + "; skipped opening its screen");
    return nullptr;
}

void MenuManager::Awake() { RegisterOrDestroySelf(*this, instance); }

void MenuManager::LoadMenu(Quagmora_MenuStates state) {
    if (engine::Object* open = currentMenu.Get()) world().Destroy(open);
    RefreshUpgradeButtons();
    OpenMenu(state);
}

void MenuManager::DestroyMenu(Quagmora_MenuStates state) {
    if (engine::Object* open = currentMenu.Get()) world().Destroy(open);
    OpenMenu(state);
}

void MenuManager::LoadPopUp(Quagmora_PopUpStates state) {
    if (engine::Object* open = popUpMenu.Get()) world().Destroy(open);
    RefreshUpgradeButtons();
    engine::Object* opened = Open("PopUps/", engine::EnumToString(state));
    // A failed open empties the slot instead of leaving it on the screen just destroyed, while
    // popUp_State keeps the last kind that did open.
    popUpMenu = opened ? opened->ref() : engine::Ref<engine::Object>();
    if (opened) popUp_State = state;
}

void MenuManager::OpenMenu(Quagmora_MenuStates state) {
    // CanvasShopMenu, for example, becomes "Menus/CanvasShopMenu". Both callers have already
    // destroyed the previous menu, because the slot is overwritten here without a look at its old
    // content.
    engine::Object* opened = Open("Menus/", engine::EnumToString(state));
    currentMenu = opened ? opened->ref() : engine::Ref<engine::Object>();
    if (opened) currentMenu_State = state;
}

engine::Object* MenuManager::Open(std::string_view folder, std::string_view kind) {
    engine::Assets* assets = world().Service<engine::Assets>();
    if (!assets) {
        engine::Log::Error(Describe() + ": no content to open \"" + std::string(folder) + std::string(kind) + "\" from");
        return nullptr;
    }
    // A missing asset writes its own error line and opens nothing.
    return assets->Instantiate(std::string(folder) + std::string(kind));
}

void MenuManager::RefreshUpgradeButtons() {
    // Prices and button faces follow the currency a closing screen may have changed; outside the
    // hole scene the hub is not alive and nothing happens.
    GameManagers& hub = GameManagers::Instance();
    if (IsLive(&hub)) hub.UpdateButtons();
}

}  // namespace game
