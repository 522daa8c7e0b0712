#pragma once
// CanvasMainMenu: the button overlay of the scene "level", alive from the scene's start to its
// end. Its buttons open the spin wheel, shop, skin, weapon and settings screens through the menu
// loader (each skipped with an error line when the scene has no loader); the spin, shop, skin and
// weapon buttons also pause the hole phase's countdown. It carries the play button that the touch
// joystick presses, and a few older upgrade and power-up handlers that only touch their labels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CanvasMainMenu : public engine::Component {
    QM_COMPONENT(CanvasMainMenu)
public:
    // Older prices of the size and power buttons.
    static constexpr int kSizeCoins = 400;
    static constexpr int kPowerCoins = 550;
    // Level-label captions, followed by a number; the hole phase's upgrade buttons share them.
    static constexpr const char* kTimerLevelCaption = "Time Lv. ";
    static constexpr const char* kSizeLevelCaption = "Size Lv. ";
    static constexpr const char* kPowerLevelCaption = "Power Lv. ";

    // Designer-set.
    engine::Ref<engine::Text> timerLevelText;
    engine::Ref<engine::Text> sizeLevelText;
    engine::Ref<engine::Text> powerLevelText;
    engine::Ref<engine::Text> timerCoinsText;
    engine::Ref<engine::Text> sizeCoinsText;   // no handler reads it
    engine::Ref<engine::Text> powerCoinsText;  // no handler reads it
    engine::Ref<engine::Object> timerBtnWithAd;  // shown while the coins don't cover the timer price
    engine::Ref<engine::Object> sizeBtnWithAd;   // no handler reads it
    engine::Ref<engine::Object> powerBtnWithAd;  // no handler reads it
    engine::Ref<engine::Object> shopAlertIcon;   // no handler reads it
    // The play button. Its click listeners are scene data (the hole phase's StartGame); the
    // joystick invokes them, this menu never does.
    engine::Ref<engine::Button> mainButton;
    int requiredTimerCoins = 250;  // doubled after each purchase; back to its set value on a reload
    int requiredSizeCoins = 250;   // no handler reads it
    int requiredPowerCoins = 250;  // no handler reads it
    engine::Ref<engine::Object> spinWheelDot;  // badge on the spin button: stored spins remain

    void SpinBtnClicked();
    void ShopBtnClicked();
    void SkinBtnClicked();
    void WeaponBtnClicked();
    void SettingsBtnClicked();  // leaves the countdown running
    void BtnClickedSound();
    void btnSpeedPowerup();
    void btnTimePowerup();
    void btnMagnetPowerup();
    void TimerBtnClicked();
    // Sell only when the balance covers the price (a short balance buys nothing).
    void SizeBtnClicked();
    void PowerUpBtnClicked();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void PauseCountdown();
};

}  // namespace game
