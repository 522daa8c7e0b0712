#pragma once
// AnimatorEvents: the script on the level-completed popup's multiplier bar. The bar's animation
// events set the claim multiplier (x2 until the first one, then x2, x3 or x5 by segment) and show
// the multiplied amount; the claim button asks for a rewarded ad, whose reward pays base coins
// times the multiplier on top of the base already paid, stops the bar and, 3 s later, decides
// what follows. The multiplier is kept as a number here; the label only shows it.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CanvasLevelCompletedPopUp;

class AnimatorEvents : public engine::Component {
    QM_COMPONENT(AnimatorEvents)
public:
    static constexpr double kNoThanksDelay = 0.5;
    static constexpr double kDecisionDelay = 3.0;

    int currentLevel = 0;                           // the stored level, read 0.5 s after the start
    engine::Ref<engine::Text> getRewardText;        // designer-set: the multiplied amount, digits only
    engine::Ref<engine::Object> nothanksBtn;        // designer-set: shown 0.5 s after the start
    engine::Ref<engine::Button> rewardBtn;          // designer-set: the claim button
    engine::Ref<CanvasLevelCompletedPopUp> canvasLevelCompletedPopUp;  // designer-set

    int multiplier() const { return m_multiplier; }
    // base coins x multiplier
    int MultipliedAmount() const;

    void Claim2xCoins() { SetMultiplier(2); }
    void Claim3xCoins() { SetMultiplier(3); }
    void Claim5xCoins() { SetMultiplier(5); }
    void ClaimCoins();
    void OnGiveCoins();
    void OnReset();
    void checkForGem();
    void BtnClickedSound();
    void LoadScene();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void SetMultiplier(int multiplier);
    void ShowAmount();
    bool BeginDecision();
    bool DecisionBegun() const;
    engine::Routine ShowNoThanksLater();

    int m_multiplier = 2;
    bool m_decisionBegun = false;  // used only when no popup is linked
};

}  // namespace game
