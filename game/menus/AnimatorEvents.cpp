/*
 * Runs the reward bar of the level-completed popup: it shows the popup's base coins times the
 * current multiplier and pays them out in return for a rewarded ad. ClaimCoins only asks for the
 * ad; its answer comes back through OnGiveCoins or OnReset. A payout then leads, after a delay, to
 * checkForGem, which stores the next level after a win and picks the next popup or the level
 * scene. The decision flag, held by the popup when there is one, keeps a second answer from paying
 * again.
 */
#include "game/menus/AnimatorEvents.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/ScreenNames.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/boss/BossMananger.h"
#include "game/menus/CanvasLevelCompletedPopUp.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "game/progress/SaturatingInt.h"
#include "game/progress/SoundManager.h"

namespace game {

namespace {

// A reward callback that does nothing once the bar is gone (the ad may answer after the scene).
template <class F>
QM_AdsManager::Action Guarded(AnimatorEvents& self, F call) {
    return [bar = engine::Ref<AnimatorEvents>(&self), call] {
        if (AnimatorEvents* b = bar.Get()) (b->*call)();
    };
}

}  // namespace

// Base coins of 120 with a multiplier of 3 give 360; without a popup the base is 0. The label and
// the payout both use this result.
int AnimatorEvents::MultipliedAmount() const {
    const CanvasLevelCompletedPopUp* popup = canvasLevelCompletedPopUp.Get();
    return SaturatingMul(popup ? popup->earnedRewardonBossDamage : 0, m_multiplier);
}

void AnimatorEvents::SetMultiplier(int multiplier) {
    m_multiplier = multiplier;
    ShowAmount();
}

void AnimatorEvents::ShowAmount() {
    SetText(getRewardText, std::to_string(MultipliedAmount()));
}

// The popup's flag counts whenever there is a popup; the bar's own flag only stands in when there
// is none. BeginDecision makes the same choice, so both look at one flag.
bool AnimatorEvents::DecisionBegun() const {
    const CanvasLevelCompletedPopUp* popup = canvasLevelCompletedPopUp.Get();
    return popup ? popup->decisionBegun() : m_decisionBegun;
}

// Claims the decision for the caller. On the bar's own flag the first call returns true and later
// ones false, and a false result makes OnGiveCoins leave without paying.
bool AnimatorEvents::BeginDecision() {
    if (CanvasLevelCompletedPopUp* popup = canvasLevelCompletedPopUp.Get()) return popup->BeginDecision();
    if (m_decisionBegun) return false;
    m_decisionBegun = true;
    return true;
}

void AnimatorEvents::Start() {
    // The popup's start (which works out the base coins) has run: this class is created after it.
    ShowAmount();
    StartCoroutine(ShowNoThanksLater());
}

engine::Routine AnimatorEvents::ShowNoThanksLater() {
    co_await engine::WaitForSeconds{kNoThanksDelay};
    currentLevel = GameConstants::GetCurrentLevel();
    SetActive(nothanksBtn, true);
}

void AnimatorEvents::ClaimCoins() {
    // Once the decision is made, a tap neither logs a click nor asks for another ad.
    if (DecisionBegun()) return;
    if (EventsManager* events = Find<EventsManager>())
        events->LogRewardedEvents(EventsManager::RewardTypes::Coin, EventsManager::MenuState::Clicked);
    // The button stays usable meanwhile: the ad may never answer.
    if (QM_AdsManager* ads = Find<QM_AdsManager>())
        ads->ShowRewardedAd(Guarded(*this, &AnimatorEvents::OnGiveCoins), Guarded(*this, &AnimatorEvents::OnReset),
                            Guarded(*this, &AnimatorEvents::OnReset));
}

void AnimatorEvents::OnGiveCoins() {
    // Checked again here because the button can be tapped several times before an ad answers, so
    // more than one reward may arrive.
    if (!BeginDecision()) return;
    // Worked out when the reward arrives, not at the tap, so a multiplier change in between
    // counts.
    const int coins = MultipliedAmount();
    if (engine::Button* button = rewardBtn.Get()) button->interactable = false;
    engine::Log::Info("Coins Calimed Clicked");
    BtnClickedSound();
    GameConstants::AddCoins(coins);
    // Deferred, so the rest of this method, which stops the bar, runs before the next step is
    // chosen.
    Invoke("checkForGem", kDecisionDelay);
    // The bar stops where it is: its animator (the multiplier events) and the tweens that move it.
    if (engine::Animator* bar = gameObject().GetComponent<engine::Animator>()) bar->SetEnabled(false);
    for (engine::TweenAnimation* motion : gameObject().GetComponentsInChildren<engine::TweenAnimation>(true))
        motion->Pause();
    SetActive(nothanksBtn, false);
}

void AnimatorEvents::OnReset() {
    // A late answer from another ad request must not make the button usable again after the
    // payout.
    if (DecisionBegun()) return;
    if (engine::Button* button = rewardBtn.Get()) button->interactable = true;
}

void AnimatorEvents::checkForGem() {
    const bool won = BossMananger::Dead;
    // Copied before the stored level goes up, because the choice below is made for the level just
    // finished: after winning level 4, 5 is stored and NextAfterDecision still gets 4. A loss
    // leaves the stored level alone.
    const int level = currentLevel;
    if (won) GameConstants::SetCurrentLevel(SaturatingAdd(level, 1));
    CanvasLevelCompletedPopUp* popup = canvasLevelCompletedPopUp.Get();
    const float fill = popup ? popup->fillAmount : 0.0f;
    // Only the LevelScene case loads the scene from here; the other two open a popup instead.
    switch (CanvasLevelCompletedPopUp::NextAfterDecision(level, won, fill)) {
        case CanvasLevelCompletedPopUp::NextStep::GemPopup:
            if (MenuManager* menus = Get<MenuManager>("AnimatorEvents"))
                menus->LoadPopUp(MenuManager::Quagmora_PopUpStates::CanvasClaimGemPopUp);
            break;
        case CanvasLevelCompletedPopUp::NextStep::SkinPopup:
            if (popup) popup->CalimSkinPopup();
            break;
        case CanvasLevelCompletedPopUp::NextStep::LevelScene: Invoke("LoadScene", 0.5); break;
    }
}

void AnimatorEvents::BtnClickedSound() {
    PlaySound(SoundManager::Sound_States::Button);
}

void AnimatorEvents::LoadScene() {
    if (engine::SceneManager* scenes = Find<engine::SceneManager>(world()))
        scenes->LoadScene(kLevelScene);
}

void AnimatorEvents::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "currentLevel", currentLevel);
    engine::Field(v, "getRewardText", getRewardText);
    engine::Field(v, "nothanksBtn", nothanksBtn);
    engine::Field(v, "rewardBtn", rewardBtn);
    engine::Field(v, "canvasLevelCompletedPopUp", canvasLevelCompletedPopUp);
}

// The names given to Invoke above, checkForGem and LoadScene, are spelled the same in this table.
void AnimatorEvents::Methods(engine::MethodVisitor& m) {
    m.Method("Claim2xCoins", [this] { Claim2xCoins(); });
    m.Method("Claim3xCoins", [this] { Claim3xCoins(); });
    m.Method("Claim5xCoins", [this] { Claim5xCoins(); });
    m.Method("ClaimCoins", [this] { ClaimCoins(); });
    m.Method("OnGiveCoins", [this] { OnGiveCoins(); });
    m.Method("OnReset", [this] { OnReset(); });
    m.Method("checkForGem", [this] { checkForGem(); });
    m.Method("BtnClickedSound", [this] { BtnClickedSound(); });
    m.Method("LoadScene", [this] { LoadScene(); });
}

}  // namespace game
