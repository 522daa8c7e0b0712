/*
 * Stands between game code and the ad-mediation SDK: requests come in through ShowAd, LoadAd,
 * ChangeState or the single calls, and outcomes go out as static events. Awake decides whether
 * this object stays and registers it, OnEnable subscribes to the SDK, and StartIS hands over the
 * key and consent and initialises it. The SDK is looked up at each use, so a world without one
 * leads to no action or to the not-ready path. DecideForReward settles a rewarded ad from the flag
 * kept in AdConstants.
 */
#include "game/ads/AdController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/MediationSdk.h"
#include "game/Services.h"
#include "game/ads/AdConstants.h"
#include "game/ads/InappReviewManager.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "game/progress/WeaponManager.h"

namespace game {
namespace {

// Analytics are optional here: with no live manager the ad is still shown and nothing is recorded.
template <class Kind>
void Report(Kind kind) {
    if (ZorvAnalysisManager* analytics = Find<ZorvAnalysisManager>()) analytics->AdAnalysis(kind);
}

}  // namespace

engine::MediationSdk* AdController::Sdk() const { return Find<engine::MediationSdk>(world()); }

void AdController::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "mediationAppKey", mediationAppKey);
    engine::Field(v, "bannerPosition", bannerPosition);
    engine::Field(v, "adaptiveBannerPosition", adaptiveBannerPosition);
    engine::Field(v, "NativeBannerPos", NativeBannerPos);
    engine::Field(v, "showAdsOnBecomeActive", showAdsOnBecomeActive);
    engine::Field(v, "sendPaidEvents", sendPaidEvents);
    engine::Field(v, "keepAcrossScenes", keepAcrossScenes);
    engine::Field(v, "isInstanced", isInstanced);
}

void AdController::Methods(engine::MethodVisitor& m) {
    m.Method("StartIS", [this] { StartIS(); });
    m.Method("LoadInterstitial", [this] { LoadInterstitial(); });
    m.Method("ChangeState", [this] { ChangeState(); });
    m.Method("ShowBannerAd", [this] { ShowBannerAd(); });
    m.Method("HideBannerAd", [this] { HideBannerAd(); });
}

void AdController::Awake() {
    if (!isInstanced) {
        // The flag turns OnEnable, OnApplicationPause and StartIS into no-ops should they still be
        // called on the object being destroyed. Returning early also keeps it from replacing the
        // registered instance.
        m_removed = true;
        world().Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<AdController>(this);  // the last one created wins
    bannerShowing = BannerShowing::None;
}

void AdController::OnEnable() {
    if (m_removed) return;
    // The event is static and outlives this controller, so OnDestroy must remove the handler with
    // the same owner and name as given here.
    gaveOfferwallRewardMethod.Add(this, "onOfferwallreward",
                                  [this](const engine::OfferwallCredits& c) { onOfferwallreward(c); });
    if (engine::MediationSdk* sdk = Sdk()) SubscribeSdkEvents(*sdk);
}

void AdController::OnDestroy() {
    // The SDK outlives scenes; nothing it raises later may reach this controller.
    if (engine::MediationSdk* sdk = Sdk()) sdk->events.UnsubscribeAll(this);
    gaveOfferwallRewardMethod.Remove(this, "onOfferwallreward");
}

void AdController::OnApplicationPause(bool paused) {
    if (m_removed) return;
    if (engine::MediationSdk* sdk = Sdk()) sdk->OnApplicationPause(paused);
}

void AdController::StartIS() {
    if (m_removed) return;
    if (auto* platform = Find<engine::Platform>(world())) platform->screenNeverSleeps = true;
    // A review component already on the object is reused, so a second StartIS doesn't add another.
    if (InappReviewManager* review = gameObject().GetComponent<InappReviewManager>()) iapInstance = review;
    else iapInstance = gameObject().AddComponent<InappReviewManager>();

    // The account's key and the player's consent come from the settings file when there is one.
    const engine::AdSettings* settings = Find<engine::AdSettings>(world());
    // The settings replace the key set in content. Without them the content's key stands and
    // consent is passed on as given.
    if (settings) mediationAppKey = settings->mediationAppKey;
    const bool consent = settings ? settings->consentGiven : true;
    engine::MediationSdk* sdk = Sdk();
    if (!sdk) {
        engine::Log::Error(Describe() + ": no ad-mediation SDK in this world; ads are not started");
    } else {
        engine::Log::Info("-------- Validating the ad integration --------");
        sdk->ValidateIntegration();
        engine::Log::Info("-------- Ad SDK plugin version " + sdk->PluginVersion() + " --------");
        engine::Log::Info("-------- Initialising the ad SDK --------");
        // Pause behaviour and consent go in ahead of Init, so that the SDK has them when it starts
        // up.
        sdk->SetPauseGame(true);
        sdk->SetConsent(consent);
        sdk->Init(mediationAppKey);
    }
    if (keepAcrossScenes) world().KeepAcrossScenes(&gameObject());
}

// The stored ads switch holds back only the interstitial kinds; rewarded ads and the offerwall
// stay available after disableAds.
void AdController::ShowAd(AdType type) {
    switch (type) {
        case AdType::STATIC:
        case AdType::INTERSTITIAL:
            if (AdConstants::shouldDisplayAds()) ShowInterstitial();
            break;
        case AdType::REWARDED:
        case AdType::REWARDED_INTERSTITIAL: ShowRewardedAd(); break;
        case AdType::OFFER_WALL: ShowOfferwall(); break;
        case AdType::NO_AD:
        case AdType::APP_OPEN: break;  // app-open ads are the app-open component's
    }
}

// Applies the same switch as ShowAd. The offerwall has no load request here, so asking for one
// does nothing.
void AdController::LoadAd(AdType type) {
    switch (type) {
        case AdType::STATIC:
        case AdType::INTERSTITIAL:
            if (AdConstants::shouldDisplayAds()) LoadInterstitial();
            break;
        case AdType::REWARDED:
        case AdType::REWARDED_INTERSTITIAL: LoadRewardedAd(); break;
        case AdType::OFFER_WALL:
        case AdType::NO_AD:
        case AdType::APP_OPEN: break;
    }
}

// Maps the moment in AdConstants::currentState to an ad request. It reads the state without
// changing it, so calling again in the same state asks again.
void AdController::ChangeState() {
    using S = AdConstants::States;
    switch (AdConstants::currentState) {
        case S::OnGameOver: ShowAd(AdType::INTERSTITIAL); break;
        case S::OnPlaying:
        case S::OnMainMenu:
        case S::OnHalfSummaryMenu: ShowAd(AdType::STATIC); break;
        case S::OnBecomeActive:
            if (showAdsOnBecomeActive) ShowAd(AdType::STATIC);
            break;
        case S::OnPause:
            // An even count asks for INTERSTITIAL and an odd one for STATIC: 0, 1, 2 give
            // INTERSTITIAL, STATIC, INTERSTITIAL. ShowAd sends both down the same path.
            ShowAd(staticAdCount % 2 == 0 ? AdType::INTERSTITIAL : AdType::STATIC);
            ++staticAdCount;
            break;
        case S::OnRewarded:
        case S::OnRewardedInterstitial: ShowRewardedAd(); break;
        case S::OnMoreGames:
        case S::Default: break;
    }
}

void AdController::LoadInterstitial() {
    if (engine::MediationSdk* sdk = Sdk()) sdk->LoadInterstitial();
}

// The ads switch is checked in ShowAd, not here, so a direct call goes ahead whatever the switch
// says.
void AdController::ShowInterstitial() {
    engine::MediationSdk* sdk = Sdk();
    if (sdk && sdk->IsInterstitialReady()) {
        Report(AdType::INTERSTITIAL);
        sdk->ShowInterstitial();
        return;
    }
    engine::Log::Info("-------- Interstitial Ad is not ready yet --------");
    // This request shows nothing; the load is there so that a later one can find an ad ready.
    LoadInterstitial();
}

bool AdController::IsOfferwallAdAvailable() const {
    engine::MediationSdk* sdk = Sdk();
    return sdk && sdk->IsOfferwallAvailable();
}

void AdController::ShowOfferwall() {
    if (IsOfferwallAdAvailable()) {
        Report(AdType::OFFER_WALL);
        // Sdk() needs no null check here, because the availability test has just failed for a
        // world without one.
        Sdk()->ShowOfferwall();
        return;
    }
    engine::Log::Info("-------- Offerwall Ad is not ready yet --------");
    // The offerwall shares the rewarded ad's event for a miss, so listeners of
    // noRewardedVideoMethod hear of both.
    NoAdAvailable();
}

bool AdController::IsRewardedAdAvailable() const {
    engine::MediationSdk* sdk = Sdk();
    return sdk && sdk->IsRewardedVideoAvailable();
}

void AdController::LoadRewardedAd() {
    if (engine::MediationSdk* sdk = Sdk()) sdk->LoadRewardedVideo();
}

void AdController::ShowRewardedAd() {
    if (IsRewardedAdAvailable()) {
        Report(AdType::REWARDED);
        Sdk()->ShowRewardedVideo();
        return;
    }
    engine::Log::Info("-------- Rewarded Ad is not ready yet --------");
    // Listeners learn that this request has failed before a new load is asked for; an ad that
    // arrives later isn't shown by this call.
    NoAdAvailable();
    LoadRewardedAd();
}

void AdController::NoAdAvailable() {
    engine::Log::Info("-------- No Rewarded Ad Available --------");
    noRewardedVideoMethod.Raise();
}

// Ends a rewarded ad with one of two events: gaveRewardMethod if the reward was earned,
// cancelRewardedAdMethod if not. A cheat build counts as earned: with sawRewarded false and
// isCheatBuild true, the flag is set first and the reward is given. With no live WeaponManager,
// the flag alone decides.
void AdController::DecideForReward() {
    const WeaponManager* registry = Find<WeaponManager>();
    const bool cheat = registry && registry->isCheatBuild;
    if (!AdConstants::sawRewarded && cheat) AdConstants::sawRewarded = true;
    if (AdConstants::sawRewarded) GaveReward();
    else CancelReward();
    // Cleared so that one earned reward counts once; left set, it would also pay out for the next
    // ad, even a skipped one.
    AdConstants::sawRewarded = false;
}

void AdController::GaveReward() {
    engine::Log::Info("-------- Gave Reward --------");
    gaveRewardMethod.Raise();
}

void AdController::CancelReward() {
    engine::Log::Info("-------- Reward Skipped --------");
    cancelRewardedAdMethod.Raise();
}

void AdController::GaveOffWReward(const engine::OfferwallCredits& reward) {
    engine::Log::Info("-------- Gave Offerwall Reward --------");
    gaveOfferwallRewardMethod.Raise(reward);
}

void AdController::PromptRateMenu(bool ratePopUp) {
    if (AdConstants::shouldDisplayRateMenu()) {
        HideMRec();
        // A listener for the review dialog takes precedence. Only when there is none does
        // ratePopUp count, and then game time is stopped by a time scale of 0.
        if (!reviewDialogMethod.empty()) reviewDialogMethod.Raise();
        else if (ratePopUp) world().time().SetTimeScale(0);
    }
    engine::Log::Info("rate us to show");
}

// Waits one frame and ends, whatever the argument.
engine::Routine AdController::showingIOSRate(bool /*ratePopUp*/) { co_await engine::NextFrame{}; }

// Drops the instance and the listeners of the static events. The offerwall event carries credits
// and has another type, so it is cleared apart from the list. A new static event needs adding
// here, or its listeners survive the reset.
void AdController::ResetStatics() {
    instance.Reset();
    for (AdEvent* e : {&bannerLoadingFailedMethod, &bannerLoadingSuccessfulMethod, &adaptiveBannerLoadingFailedMethod,
                       &adaptiveBannerLoadingSuccessfulMethod, &nativeBannerLoadingFailedMethod, &nativeBannerShowMethod,
                       &gaveRewardMethod, &reviewDialogMethod, &noRewardedVideoMethod, &cancelRewardedAdMethod,
                       &rewardedAdLoadMethod, &rewardedAdLoadFailedMethod, &rewardedAdShowingMethod,
                       &rewardedAdShowingFailedMethod, &rewardedInterstitialAdLoadMethod,
                       &rewardedInterstitialAdLoadFailedMethod, &rewardedInterstitialAdShowingMethod,
                       &rewardedInterstitialAdShowingFailedMethod})
        e->Clear();
    gaveOfferwallRewardMethod.Clear();
}

}  // namespace game
