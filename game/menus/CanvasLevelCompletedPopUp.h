#pragma once
// CanvasLevelCompletedPopUp: the popup that ends every boss fight, won or lost, in the boss scene.
// At its start it pays coins for the share of the boss's health removed (once, whatever follows);
// 0.1 s later it shows the progress towards the next hole skin, stores it after a win (or stores
// the same level again after a loss) and applies the level-end ad policy. The no-thanks button
// and the multiplier bar's claim (AnimatorEvents) lead to what follows: the gem claim, the skin
// claim or the scene "level". A decision runs once: after the no-thanks press or a granted claim
// reward, later presses and rewards are ignored.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CanvasLevelCompletedPopUp : public engine::Component {
    QM_COMPONENT(CanvasLevelCompletedPopUp)
public:
    static constexpr const char* kFillAmountKey = "fill_amount";

    // What a decision leads to.
    enum class NextStep { GemPopup, SkinPopup, LevelScene };

    engine::Ref<engine::Image> fillImage;      // designer-set: the next skin, filled to the progress
    engine::Ref<engine::Image> unfilledImage;  // designer-set: the same skin behind it
    engine::Ref<engine::Text> fillSkinText;    // designer-set: the progress as "67%"
    int currentLevel = 0;                      // the stored level when the popup started
    float fillDuration = 1.0f;                 // seconds of the fill animation
    engine::Ref<engine::Text> earnedCoinText;  // designer-set: the coins earned
    int earnedRewardonBossDamage = 0;          // spelled so on purpose; the base coins paid
    float bossremainigHealth = 0;              // spelled so on purpose
    float bossMaxHealth = 0;
    float fillAmount = 0;  // skin progress for currentLevel, 0 to 1
    float amount = 0;      // the whole-number percentage shown

    // Coins, pure rules (single precision, in the order the payout uses).
    // The share of the health removed in percent, 0 when the maximum is not above 0.
    static float DamagePercentage(float remaining, float maxHealth);
    static float RoundHalfToEven(float value);
    // The base payout on `level` for removing (maxHealth - remaining) of maxHealth.
    static int CoinsForDamage(float remaining, float maxHealth, int level);
    // Skin progress after `level`: thirds, a whole skin every third level.
    static float SkinFillForLevel(int level);
    // What follows a decision on `level`.
    static NextStep NextAfterDecision(int level, bool won, float fillAmount);

    // The next skin to unlock: the first of 1 to totalSkins - 1 not yet unlocked; 1 when all are.
    static int GetCurrentSkinToUnlock();

    // Claims the popup's one decision: true the first time, false ever after.
    bool BeginDecision();
    bool decisionBegun() const { return m_decisionBegun; }

    void BossDamageHealthCalcultion();  // spelled so on purpose
    void UpdateFillLevel();
    void BtnNoThanks();
    void CalimSkinPopup();  // spelled so on purpose
    void ClaimGem();
    void LoadScene();
    void OnPopUpSound();

    void Start() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void AnimateFill(float to);

    bool m_decisionBegun = false;
};

}  // namespace game
