/*
 * Stands between game code and the ad controller. A rewarded request parks its three callbacks
 * here and goes to the controller, whose static events come back through the handlers added in
 * OnEnable; the matching callback runs and all three are dropped. The other requests are
 * fire-and-forget, and the level, claim and settings ones first check GameConstants::RWFlag.
 * Losing the controller or the app-open manager turns a request into a no-op.
 */
#include "game/ads/QM_AdsManager.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "game/Services.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdController.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"

namespace game {
namespace {

// Every call into the ad controller goes through this: a controller that is gone is no controller.
AdController* Controller() { return Find<AdController>(); }

// Runs a copy: a request made inside the callback overwrites the pending one while it runs.
void Run(QM_AdsManager::Action action) {
    // An empty std::function throws when called, so a caller that passed no callback needs this
    // test.
    if (action) action();
}

}  // namespace

QM_AdsManager& QM_AdsManager::Instance() { return Placeholders<QM_AdsManager>::InstanceOf(instance); }

void QM_AdsManager::Awake() { RegisterOrDestroySelf(*this, instance); }

// The handlers capture this, so every Add here needs its Remove in OnDisable with the same owner
// and name. Change a name in both places, or the handler outlives the enabled state.
void QM_AdsManager::OnEnable() {
    AdController::gaveRewardMethod.Add(this, "OnGaveReward", [this] { OnGaveReward(); });
    AdController::noRewardedVideoMethod.Add(this, "NoAdAvailable", [this] { NoAdAvailable(); });
    AdController::cancelRewardedAdMethod.Add(this, "RewardedAdSkip", [this] { RewardedAdSkip(); });
    AdController::rewardedAdLoadMethod.Add(this, "RewardedAdLoaded", [this] { RewardedAdLoaded(); });
    AdController::rewardedAdLoadFailedMethod.Add(this, "RewardedAdLoadFailed", [this] { RewardedAdLoadFailed(); });
    AdController::rewardedAdShowingFailedMethod.Add(this, "RewardedAdFailedToShow",
                                                    [this] { RewardedAdFailedToShow(); });
}

void QM_AdsManager::OnDisable() {
    AdController::gaveRewardMethod.Remove(this, "OnGaveReward");
    AdController::noRewardedVideoMethod.Remove(this, "NoAdAvailable");
    AdController::cancelRewardedAdMethod.Remove(this, "RewardedAdSkip");
    AdController::rewardedAdLoadMethod.Remove(this, "RewardedAdLoaded");
    AdController::rewardedAdLoadFailedMethod.Remove(this, "RewardedAdLoadFailed");
    AdController::rewardedAdShowingFailedMethod.Remove(this, "RewardedAdFailedToShow");
}

// Until this runs the reference is empty and ShowAppOpenAd does nothing.
void QM_AdsManager::Start() {
    appOpenAdManager = engine::Ref<AppOpenAdManager>(gameObject().GetComponent<AppOpenAdManager>());
}

void QM_AdsManager::ShowRewardedAd(Action OnComplete, Action OnNoAd, Action OnSkip) {
    AdController* controller = Controller();
    // Leaves before anything is stored, so an earlier pending request keeps its callbacks and none
    // of the three new ones runs.
    if (!controller) return;
    // Stored first: with no ad ready the controller answers inside ShowAd.
    OnRewardComplete = std::move(OnComplete);
    OnNoRWAdAvailable = std::move(OnNoAd);
    OnRwSkip = std::move(OnSkip);
    controller->ShowAd(AdController::AdType::REWARDED);
}

bool QM_AdsManager::isRwAdAvailable() const {
    const AdController* controller = Controller();
    return controller && controller->IsRewardedAdAvailable();
}

// The clearing after the callback also drops a request the callback made itself.
void QM_AdsManager::OnGaveReward() {
    // A reward event with no completion callback pending doesn't touch the reward flag. When there
    // is one, SetRWFlag comes first, so code inside the callback already sees its effect.
    if (OnRewardComplete) {
        GameConstants::SetRWFlag();
        engine::Log::Info("Gave Reward Callback Calling");
        Run(OnRewardComplete);
    }
    ClearPending();
}

// Works like OnGaveReward but leaves the reward flag alone. The other two callbacks are dropped as
// well, so a later event can't answer the same request again.
void QM_AdsManager::NoAdAvailable() {
    if (OnNoRWAdAvailable) {
        engine::Log::Info("No Reward Available Callback Calling");
        Run(OnNoRWAdAvailable);
    }
    ClearPending();
}

void QM_AdsManager::RewardedAdSkip() {
    if (OnRwSkip) {
        engine::Log::Info("Skip Reward Available Callback Calling");
        Run(OnRwSkip);
    }
    ClearPending();
}

// These three relays only raise the facade's own events; the pending request's callbacks stay as
// they are.
void QM_AdsManager::RewardedAdLoaded() { onRewardedAdLoaded.Raise(); }
void QM_AdsManager::RewardedAdLoadFailed() { onRewardedAdLoadFailed.Raise(); }
void QM_AdsManager::RewardedAdFailedToShow() { onRewardedAdShowFailed.Raise(); }

void QM_AdsManager::ClearPending() {
    OnRewardComplete = nullptr;
    OnNoRWAdAvailable = nullptr;
    OnRwSkip = nullptr;
}

void QM_AdsManager::ShowLevelWinAd() {
    if (GameConstants::RWFlag) return;
    const int level = GameConstants::GetCurrentLevel();
    // The interstitial test comes first and wins where both match. Level 6 or 12 gives an
    // interstitial, level 4 or 8 an app-open ad, and level 3 or 5 nothing: 3 is below the limit of
    // 4 and is no multiple of four.
    if (level >= 4 && level % 3 == 0) ShowInterstitialAd();
    else if ((level & 3) == 0) ShowAppOpenAd();
}

// A loss and a retry share one rule, so if the attempts counter doesn't change between them, both
// ask for the same kind of ad.
void QM_AdsManager::ShowLevelFailAd() { ShowAdByAttempts(); }

void QM_AdsManager::ShowRetryAd() { ShowAdByAttempts(); }

void QM_AdsManager::ShowAdByAttempts() {
    if (GameConstants::RWFlag) return;
    const int attempts = GameConstants::GetLevelAttempts();
    // The low two bits give attempts modulo four: 2, 6 and 10 ask for an interstitial, 4 and 8 for
    // an app-open ad, and odd counts for nothing. A stored 0 also lands in the app-open case.
    if ((attempts & 3) == 2) ShowInterstitialAd();
    else if ((attempts & 3) == 0) ShowAppOpenAd();
}

void QM_AdsManager::ShowClaimPopupAd() {
    if (!GameConstants::RWFlag) ShowInterstitialAd();
}

void QM_AdsManager::ShowSettingsAd() {
    if (!GameConstants::RWFlag) ShowStaticAd();
}

// This doesn't look at RWFlag; the check belongs to the callers above, and a new placement that
// should respect the flag must make it itself.
void QM_AdsManager::ShowInterstitialAd() {
    if (AdController* controller = Controller()) controller->ShowAd(AdController::AdType::INTERSTITIAL);
}

void QM_AdsManager::ShowStaticAd() {
    if (AdController* controller = Controller()) controller->ShowAd(AdController::AdType::STATIC);
}

void QM_AdsManager::ShowAppOpenAd() {
    if (AppOpenAdManager* appOpen = appOpenAdManager.Get()) appOpen->ShowAppOpenAd();
}

void QM_AdsManager::ShowBannerAds() {
    if (AdController* controller = Controller()) controller->ShowBannerAd(AdController::BannerAdTypes::BANNER, false);
}

void QM_AdsManager::HideBannerAds() {
    if (AdController* controller = Controller()) controller->HideBannerAd(AdController::BannerAdTypes::BANNER);
}

void QM_AdsManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // The flag works once. The first return after a full-screen ad clears it and shows nothing,
    // and the next return asks for an app-open ad. Losing focus leaves it set, so it survives
    // until the game is back.
    if (AdConstants::IsAdWasShowing) {
        AdConstants::IsAdWasShowing = false;
        return;
    }
    ShowAppOpenAd();
}

// These are looked up by their text names, so a changed string no longer matches data that uses
// the old one.
void QM_AdsManager::Methods(engine::MethodVisitor& m) {
    m.Method("ShowBannerAds", [this] { ShowBannerAds(); });
    m.Method("HideBannerAds", [this] { HideBannerAds(); });
    m.Method("ShowLevelWinAd", [this] { ShowLevelWinAd(); });
    m.Method("ShowLevelFailAd", [this] { ShowLevelFailAd(); });
    m.Method("ShowRetryAd", [this] { ShowRetryAd(); });
}

void QM_AdsManager::ResetStatics() {
    instance.Reset();  // before the placeholders go, so no handle reads a freed one
    Placeholders<QM_AdsManager>::Reset();
    onRewardedAdLoaded.Clear();
    onRewardedAdLoadFailed.Clear();
    onRewardedAdShowFailed.Clear();
}

}  // namespace game
