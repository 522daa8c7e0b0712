#pragma once
// MenuManager: opens the game's full-screen menus ("Menus/<kind>") and popups ("PopUps/<kind>")
// at the scene's top level. At most one menu and one popup are open at a time, independently:
// opening one destroys the previous one of its sort; there is no back stack. Screens close by
// destroying their own object, which leaves the slot empty. One registered loader per scene (a
// second live copy destroys its own object); it does not survive scene loads.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace game {

class MenuManager : public engine::Component {
    QM_COMPONENT(MenuManager)
public:
    // Value names are asset names: keep them letter for letter.
    enum class Quagmora_MenuStates {
        CanvasShopMenu = 0,
        CanvasHoleSelectionMenu = 1,
        CanvasWeaponSelectionMenu = 2,
        DailyRewardsLandscape = 3,
    };
    enum class Quagmora_PopUpStates {
        SpinningWheel = 0,
        CanvasSettingsPopUp = 1,
        CanvasRevivePopUp = 3,
        CanvasLevelCompletedPopUp = 4,
        CanvasClaimSkinPopUp = 5,
        CanvasNewWeaponUnlockPopUp = 6,
        CanvasNoInternetPopUp = 7,
        CanvasPowerUpsPopUp = 8,
        CanvasRateUsPopUp = 10,
        CanvasClaimGemPopUp = 11,
        CanvasTutorial = 12,
    };

    // Callers reach the loader through Get<MenuManager>(caller) (game/Services.h): a missing one
    // writes an error line naming the caller, and the caller skips its step.
    static inline engine::Ref<MenuManager> instance;

    engine::Ref<engine::Object> currentMenu;
    engine::Ref<engine::Object> popUpMenu;
    // The kinds opened last; only written. A kind whose asset is missing is not recorded.
    Quagmora_MenuStates currentMenu_State = Quagmora_MenuStates::CanvasShopMenu;
    Quagmora_PopUpStates popUp_State = Quagmora_PopUpStates::SpinningWheel;

    void LoadMenu(Quagmora_MenuStates state);
    void LoadPopUp(Quagmora_PopUpStates state);
    // LoadMenu without the upgrade-button refresh.
    void DestroyMenu(Quagmora_MenuStates state);

    void Awake() override;

private:
    void OpenMenu(Quagmora_MenuStates state);
    // Keeps the hole phase's upgrade prices and faces in step with currency the closing screen may
    // have changed, through the hole scene's hub.
    void RefreshUpgradeButtons();
    engine::Object* Open(std::string_view folder, std::string_view kind);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::MenuManager::Quagmora_MenuStates> {
    static constexpr engine::EnumName names[] = {
        {"CanvasShopMenu", 0},
        {"CanvasHoleSelectionMenu", 1},
        {"CanvasWeaponSelectionMenu", 2},
        {"DailyRewardsLandscape", 3},
    };
};

template <>
struct engine::EnumTraits<game::MenuManager::Quagmora_PopUpStates> {
    static constexpr engine::EnumName names[] = {
        {"SpinningWheel", 0},
        {"CanvasSettingsPopUp", 1},
        {"CanvasRevivePopUp", 3},
        {"CanvasLevelCompletedPopUp", 4},
        {"CanvasClaimSkinPopUp", 5},
        {"CanvasNewWeaponUnlockPopUp", 6},
        {"CanvasNoInternetPopUp", 7},
        {"CanvasPowerUpsPopUp", 8},
        {"CanvasRateUsPopUp", 10},
        {"CanvasClaimGemPopUp", 11},
        {"CanvasTutorial", 12},
    };
};
