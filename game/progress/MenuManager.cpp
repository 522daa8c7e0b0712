#include "game/progress/MenuManager.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/Services.h"
#include "game/hole/GameManagers.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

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
    engine::Assets* assets = Find<engine::Assets>(world());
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
    if (GameManagers* hub = Find<GameManagers>()) hub->UpdateButtons();
}

}  // namespace game
