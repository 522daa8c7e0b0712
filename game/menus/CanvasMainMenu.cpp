/*
 * Turns button presses into screen requests, coin purchases and sounds. Screen buttons go through
 * two small helpers that look up the menu loader, then play the click and, for four of them, clear
 * the static countdown flag in HoleManager. Purchase handlers compare the coin balance in
 * GameConstants with a price, subtract it, rewrite their label and play an upgrade sound. The
 * timer price lives in the component and grows with each purchase, while the size and power prices
 * are fixed constants. Methods publishes the handlers by name for the scene's button wiring.
 */
#include "game/menus/CanvasMainMenu.h"

#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/hole/HoleManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "game/progress/SoundManager.h"

namespace game {
namespace {

using Sound = SoundManager::Sound_States;
using Menu = MenuManager::Quagmora_MenuStates;
using PopUp = MenuManager::Quagmora_PopUpStates;

// Passes the caller's name to the lookup, so a missing loader can be traced to the button that was
// pressed. The handler goes on either way: its click sound and countdown pause don't depend on the
// screen having opened.
void OpenPopUp(PopUp kind, const char* caller) {
    if (MenuManager* menus = Get<MenuManager>(caller)) menus->LoadPopUp(kind);
}

void OpenMenu(Menu kind, const char* caller) {
    if (MenuManager* menus = Get<MenuManager>(caller)) menus->LoadMenu(kind);
}

}  // namespace

// The badge is only ever switched on here; with no spins stored it keeps the state the scene gave
// it. The ad button is set both ways: at a price of 250 it shows for 249 coins and hides for 250.
void CanvasMainMenu::Start() {
    const int spins = GameConstants::GetSpinners();
    if (spins > 0) {
        SetActive(spinWheelDot, true);
        engine::Log::Info("spin wheel if :" + std::to_string(spins));
    } else {
        engine::Log::Info("spin wheel " + std::to_string(spins));
    }
    SetActive(timerBtnWithAd, GameConstants::GetCoins() < requiredTimerCoins);
}

// The flag is static, so it reaches the hole phase without a reference to it. Nothing in this
// class sets it back to true; whatever closes the opened screen has to see to that.
void CanvasMainMenu::PauseCountdown() { HoleManager::startTime = false; }

void CanvasMainMenu::SpinBtnClicked() {
    OpenPopUp(PopUp::SpinningWheel, "CanvasMainMenu.SpinBtnClicked");
    BtnClickedSound();
    PauseCountdown();
}

void CanvasMainMenu::ShopBtnClicked() {
    OpenMenu(Menu::CanvasShopMenu, "CanvasMainMenu.ShopBtnClicked");
    BtnClickedSound();
    PauseCountdown();
}

void CanvasMainMenu::SkinBtnClicked() {
    OpenMenu(Menu::CanvasHoleSelectionMenu, "CanvasMainMenu.SkinBtnClicked");
    BtnClickedSound();
    PauseCountdown();
}

void CanvasMainMenu::WeaponBtnClicked() {
    OpenMenu(Menu::CanvasWeaponSelectionMenu, "CanvasMainMenu.WeaponBtnClicked");
    BtnClickedSound();
    PauseCountdown();
}

void CanvasMainMenu::SettingsBtnClicked() {
    OpenPopUp(PopUp::CanvasSettingsPopUp, "CanvasMainMenu.SettingsBtnClicked");
    BtnClickedSound();
}

void CanvasMainMenu::BtnClickedSound() { PlaySound(Sound::Button); }

void CanvasMainMenu::btnSpeedPowerup() {
    engine::Log::Info("Speed PowerUps Called");
    BtnClickedSound();
    OpenPopUp(PopUp::CanvasLevelCompletedPopUp, "CanvasMainMenu.btnSpeedPowerup");
}

void CanvasMainMenu::btnTimePowerup() {
    engine::Log::Info("Time PowerUps Called");
    BtnClickedSound();
}

void CanvasMainMenu::btnMagnetPowerup() {
    engine::Log::Info("Magnet PowerUps Called");
    BtnClickedSound();
}

// Either offers the ad button or sells, depending on the balance at the moment of the press. The
// old price must be subtracted before it is doubled, or the player would pay the next price. From
// 250 the prices run 500, 1000, 2000.
void CanvasMainMenu::TimerBtnClicked() {
    if (GameConstants::GetCoins() < requiredTimerCoins) {
        SetActive(timerBtnWithAd, true);
    } else {
        GameConstants::SubstractCoins(requiredTimerCoins);
        // Held at the largest int rather than wrapping to a negative price.
        constexpr int kMax = std::numeric_limits<int>::max();
        // The test comes before the multiplication because signed overflow is undefined. Half of
        // the largest int is 1073741823: that price still doubles to 2147483646, and anything
        // higher goes straight to the maximum.
        requiredTimerCoins = requiredTimerCoins > kMax / 2 ? kMax : requiredTimerCoins * 2;
        SetText(timerLevelText, std::string(kTimerLevelCaption) + std::to_string(GameConstants::GetCurrentLevel()));
        // Written after the doubling, so the label shows what the next purchase costs.
        SetText(timerCoinsText, " " + std::to_string(requiredTimerCoins));
        PlaySound(Sound::Timer_upgrade);
    }
    engine::Log::Info("Timer Button Clicked");
}

// The price is the constant, not the field requiredSizeCoins. A balance of exactly 400 buys and
// ends at 0; with 399 the press leaves only the log line, without a sound.
void CanvasMainMenu::SizeBtnClicked() {
    if (GameConstants::GetCoins() >= kSizeCoins) {
        GameConstants::SubstractCoins(kSizeCoins);
        SetText(sizeLevelText, std::string(kSizeLevelCaption) + std::to_string(GameConstants::GetCurrentLevel()));
        PlaySound(Sound::hole_sizeup);
    }
    engine::Log::Info("Size Button Clicked");
}

// Works like the size button with its own constant: 550 coins buy, 549 do not.
void CanvasMainMenu::PowerUpBtnClicked() {
    if (GameConstants::GetCoins() >= kPowerCoins) {
        GameConstants::SubstractCoins(kPowerCoins);
        SetText(powerLevelText, std::string(kPowerLevelCaption) + std::to_string(GameConstants::GetCurrentLevel()));
        PlaySound(Sound::powerupgrade);
    }
    engine::Log::Info("Power Button Clicked");
}

void CanvasMainMenu::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "timerLevelText", timerLevelText);
    engine::Field(v, "sizeLevelText", sizeLevelText);
    engine::Field(v, "powerLevelText", powerLevelText);
    engine::Field(v, "timerCoinsText", timerCoinsText);
    engine::Field(v, "sizeCoinsText", sizeCoinsText);
    engine::Field(v, "powerCoinsText", powerCoinsText);
    engine::Field(v, "timerBtnWithAd", timerBtnWithAd);
    engine::Field(v, "sizeBtnWithAd", sizeBtnWithAd);
    engine::Field(v, "powerBtnWithAd", powerBtnWithAd);
    engine::Field(v, "shopAlertIcon", shopAlertIcon);
    engine::Field(v, "mainButton", mainButton);
    engine::Field(v, "requiredTimerCoins", requiredTimerCoins);
    engine::Field(v, "requiredSizeCoins", requiredSizeCoins);
    engine::Field(v, "requiredPowerCoins", requiredPowerCoins);
    engine::Field(v, "spinWheelDot", spinWheelDot);
}

// The strings are what the scene's wiring looks up, so renaming one breaks its button without a
// compile error. Each lambda holds a bare this and may only be called while the component is
// alive.
void CanvasMainMenu::Methods(engine::MethodVisitor& m) {
    m.Method("SpinBtnClicked", [this] { SpinBtnClicked(); });
    m.Method("ShopBtnClicked", [this] { ShopBtnClicked(); });
    m.Method("SkinBtnClicked", [this] { SkinBtnClicked(); });
    m.Method("WeaponBtnClicked", [this] { WeaponBtnClicked(); });
    m.Method("SettingsBtnClicked", [this] { SettingsBtnClicked(); });
    m.Method("BtnClickedSound", [this] { BtnClickedSound(); });
    m.Method("btnSpeedPowerup", [this] { btnSpeedPowerup(); });
    m.Method("btnTimePowerup", [this] { btnTimePowerup(); });
    m.Method("btnMagnetPowerup", [this] { btnMagnetPowerup(); });
    m.Method("TimerBtnClicked", [this] { TimerBtnClicked(); });
    m.Method("SizeBtnClicked", [this] { SizeBtnClicked(); });
    m.Method("PowerUpBtnClicked", [this] { PowerUpBtnClicked(); });
}

}  // namespace game
