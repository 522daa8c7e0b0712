#pragma once
// The names of the scenes the game's code loads, and of the popups that wait for the player with
// the button that leaves each, in the order a player answers them. Content names these objects so:
// the game, the scripted player and the tests take them from here.
#include <string_view>

namespace game {

inline constexpr std::string_view kLaunchScene = "Launch";
inline constexpr std::string_view kLevelScene = "level";  // the main menu and the hole phase
inline constexpr std::string_view kBossScene = "BossFight_Level";

struct PopupExit {
    std::string_view popup;   // the popup's object name, its asset's name
    std::string_view button;  // the button that closes it and lets play go on
};

inline constexpr std::string_view kTutorialPopUp = "CanvasTutorial";
inline constexpr std::string_view kRevivePopUp = "CanvasRevivePopUp";
inline constexpr std::string_view kLevelCompletedPopUp = "CanvasLevelCompletedPopUp";

inline constexpr PopupExit kPopupExits[] = {
    {kTutorialPopUp, "ContinueButton"},
    {kRevivePopUp, "NoThanksButton"},
    {kLevelCompletedPopUp, "NoThanksButton"},
    {"CanvasClaimGemPopUp", "ClaimButton"},
    {"CanvasClaimSkinPopUp", "CloseButton"},
    // Opened only by a tap or by their kind; each closes without changing play.
    {"CanvasSettingsPopUp", "CloseButton"},
    {"CanvasRateUsPopUp", "CloseButton"},
    {"CanvasNoInternetPopUp", "CloseButton"},
    {"CanvasPowerUpsPopUp", "CloseButton"},
    {"CanvasNewWeaponUnlockPopUp", "CloseButton"},
    {"SpinningWheel", "CloseButton"},
    // Menus opened from the main menu (by a --tap) are left too, so that a scripted run plays on.
    {"CanvasHoleSelectionMenu", "CloseButton"},
    {"CanvasWeaponSelectionMenu", "CloseButton"},
};

}  // namespace game
