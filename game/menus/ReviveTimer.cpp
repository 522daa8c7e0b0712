/*
 * Drives the revive popup from two separate sources of ad news. The AdController events, hooked up
 * while the popup is enabled, just pause and resume the countdown that Update runs; the callbacks
 * handed to ShowRewardedAd decide whether the revive succeeds. Success, refusal and expiry all
 * finish in ClosePopup, and the last two load the boss scene first.
 */
#include "game/menus/ReviveTimer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/NullSafe.h"
#include "game/ScreenNames.h"
#include "game/Services.h"
#include "game/ads/AdController.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/hole/HoleManager.h"
#include "game/progress/SoundManager.h"

namespace game {
namespace {

void LogMenu(EventsManager::MenuState state) {
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(EventsManager::MenuTypes::Revive, state);
}

}  // namespace

void ReviveTimer::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "uiFill", uiFill);
    engine::Field(v, "time", time);
}

void ReviveTimer::Methods(engine::MethodVisitor& m) {
    m.Method("ReviveForBonusLevel", [this] { ReviveForBonusLevel(); });
    m.Method("OnClickNoThanks", [this] { OnClickNoThanks(); });
    m.Method("OnTimerComplete", [this] { OnTimerComplete(); });
    m.Method("OnCompleteRevive", [this] { OnCompleteRevive(); });
    m.Method("OnFailedRevive", [this] { OnFailedRevive(); });
    m.Method("LoadScene", [this] { LoadScene(); });
}

// Each Add here is matched in OnDisable by a Remove with the same owner and name. A new listener
// needs both, or it would stay registered after the popup is disabled.
void ReviveTimer::OnEnable() {
    HoleManager::startTime = false;
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->ShowMRecAds();
    LogMenu(EventsManager::MenuState::Shown);
    AdController::rewardedAdShowingMethod.Add(this, "OnRWShowing", [this] { OnRWShowing(); });
    AdController::rewardedAdShowingFailedMethod.Add(this, "OnSkip", [this] { OnSkip(); });
    AdController::cancelRewardedAdMethod.Add(this, "OnSkip", [this] { OnSkip(); });
    AdController::noRewardedVideoMethod.Add(this, "OnSkip", [this] { OnSkip(); });
}

void ReviveTimer::OnDisable() {
    if (QM_AdsManager* ads = Find<QM_AdsManager>()) ads->HideMRecAds();
    LogMenu(EventsManager::MenuState::Closed);
    AdController::rewardedAdShowingMethod.Remove(this, "OnRWShowing");
    AdController::rewardedAdShowingFailedMethod.Remove(this, "OnSkip");
    AdController::cancelRewardedAdMethod.Remove(this, "OnSkip");
    AdController::noRewardedVideoMethod.Remove(this, "OnSkip");
}

void ReviveTimer::Start() {
    isDone = false;
    remaningTime = time;
    stopTimerByAd = false;
}

void ReviveTimer::Update() {
    if (isDone) return;
    // The negated test also catches NaN, for which a plain "remaningTime < 0" would be false and
    // the popup would never expire.
    if (!(remaningTime >= 0)) {  // below 0, or not a number
        // Set before acting, so that another Update before the popup is gone cannot load the boss
        // scene a second time.
        isDone = true;
        world().time().SetTimeScale(0);  // the boss fight sets it back when it starts
        OnClickNoThanks();
        return;
    }
    if (stopTimerByAd) return;
    // With time 5 and 4 s left the fill is 0.8. A zero time would divide by zero, so it shows an
    // empty indicator and expires once a frame's time has been subtracted.
    if (engine::Image* fill = uiFill.Get()) fill->SetFillAmount(time == 0 ? 0.0f : std::clamp(remaningTime / time, 0.0f, 1.0f));
    // Unscaled time keeps the countdown moving whatever the game's time scale is.
    remaningTime -= static_cast<float>(world().time().unscaledDeltaTime());
}

void ReviveTimer::OnRWShowing() { stopTimerByAd = true; }

void ReviveTimer::OnSkip() { stopTimerByAd = false; }

void ReviveTimer::ReviveForBonusLevel() {
    LogMenu(EventsManager::MenuState::Clicked);
    QM_AdsManager* ads = Find<QM_AdsManager>();
    if (!ads) return;
    // The answer may come after the popup is gone; then it finds nothing to act on.
    const engine::Ref<ReviveTimer> self(this);
    // The second and third outcomes are treated alike: the failure is logged and the popup stays
    // open. Resuming a paused countdown is left to OnSkip.
    ads->ShowRewardedAd([self] { if (ReviveTimer* t = self.Get()) t->OnCompleteRevive(); },
                        [self] { if (ReviveTimer* t = self.Get()) t->OnFailedRevive(); },
                        [self] { if (ReviveTimer* t = self.Get()) t->OnFailedRevive(); });
}

void ReviveTimer::OnCompleteRevive() {
    if (EventsManager* events = Find<EventsManager>()) {
        events->LogMenusEvents(EventsManager::MenuTypes::Revive, EventsManager::MenuState::Success);
        events->LogLevelEvents(EventsManager::LevelState::Level_Revived);
    }
    PlaySound(SoundManager::Sound_States::Button);
    HoleManager::startTime = true;
    HoleManager::isGameEND = false;
    // The seconds are added to whatever the hole countdown still holds, not set as a new total.
    HoleManager::currentTime += kReviveSeconds;
    ClosePopup();
}

void ReviveTimer::OnFailedRevive() { LogMenu(EventsManager::MenuState::Failed); }

void ReviveTimer::OnClickNoThanks() {
    PlaySound(SoundManager::Sound_States::Button);
    LoadScene();
    ClosePopup();
}

void ReviveTimer::LoadScene() {
    if (auto* scenes = Find<engine::SceneManager>(world())) scenes->LoadScene(kBossScene);
    else engine::Log::Error(Describe() + ": no scene manager; \"" + std::string(kBossScene) + "\" not loaded");
}

void ReviveTimer::OnTimerComplete() {
    world().time().SetTimeScale(0);
    OnClickNoThanks();
}

// Destroys the root of the hierarchy, not just this object, so everything under the same root goes
// with the popup.
void ReviveTimer::ClosePopup() {
    if (object()) world().Destroy(&transform().root().gameObject());
}

}  // namespace game
