#pragma once
// AdController: the one component that talks to the ad-mediation SDK (a world service). It starts
// the SDK when consent is done (StartIS), shows and reloads interstitials with a doubling back-off
// after failed loads, dispatches rewarded ads and decides at each close whether the reward was
// earned, shows the offerwall, shows and hides the SDK's one banner, hears every SDK event (one
// framed log line each) and forwards pause to the SDK. It reports rewarded outcomes, banners, the
// rate prompt and offerwall credits through 19 process-wide events. Only a controller with
// isInstanced acts (any other removes its object at creation); the last one created is `instance`.
// Without the SDK service, nothing is ever ready or available.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/MediationRecords.h"
#include "game/ads/AdEvent.h"

namespace engine {
class MediationSdk;
}

namespace game {

class InappReviewManager;

class AdController : public engine::Component {
    QM_COMPONENT(AdController)
public:
    enum class AdType { STATIC = 0, INTERSTITIAL = 1, REWARDED = 2, REWARDED_INTERSTITIAL = 3, OFFER_WALL = 4, NO_AD = 5, APP_OPEN = 6 };
    enum class BannerAdTypes { BANNER = 0, ADAPTIVE = 1, NATIVE = 2 };
    enum class BannerShowing { None = 0, Banner = 1, Adaptive = 2, Native = 3 };

    // The events' callback types.
    using bannerLoadingFailed = AdEvent::Handler;
    using bannerLoadingSuccessful = AdEvent::Handler;
    using adaptiveBannerLoadingFailed = AdEvent::Handler;
    using adaptiveBannerLoadingSuccessful = AdEvent::Handler;
    using nativeBannerLoadingFailed = AdEvent::Handler;
    using nativeBannerShow = AdEvent::Handler;
    using rewardedVideoWatched = AdEvent::Handler;
    using reviewDialog = AdEvent::Handler;
    using NoRewardedAd = AdEvent::Handler;
    using cancelRewardedAd = AdEvent::Handler;
    using rewardedAdLoad = AdEvent::Handler;
    using rewardedAdLoadFailed = AdEvent::Handler;
    using rewardedAdShowing = AdEvent::Handler;
    using rewardedAdShowingFailed = AdEvent::Handler;
    using rewardedInterstitialAdLoad = AdEvent::Handler;
    using rewardedInterstitialAdLoadFailed = AdEvent::Handler;
    using rewardedInterstitialAdShowing = AdEvent::Handler;
    using rewardedInterstitialAdShowingFailed = AdEvent::Handler;
    using OfferwallRewardEvent = AdEventList<const engine::OfferwallCredits&>;
    using GaveOfferwallReward = OfferwallRewardEvent::Handler;

    // Designer-set.
    std::string mediationAppKey = std::string(engine::AdSettings::kPlaceholderAppKey);  // the settings' key replaces it at start-up
    engine::BannerPosition bannerPosition = engine::BannerPosition::BOTTOM;
    engine::BannerPosition adaptiveBannerPosition = engine::BannerPosition::BOTTOM;
    engine::BannerPosition NativeBannerPos = engine::BannerPosition::BOTTOM;
    bool showAdsOnBecomeActive = false;
    bool sendPaidEvents = true;
    bool keepAcrossScenes = true;

    BannerShowing bannerShowing = BannerShowing::None;
    bool isBannerLoaded = false;
    bool isAdaptiveBannerLoaded = false;  // never set true: only its destroy clears it
    bool isMRecLoaded = false;
    int interstitialRetryAttempt = 0;  // consecutive failed interstitial loads since the last ready
    int staticAdCount = 0;             // OnPause moments handled
    bool isInstanced = false;          // designer-set: only such a controller acts
    engine::Ref<InappReviewManager> iapInstance;

    static inline engine::Ref<AdController> instance;

    static inline AdEvent bannerLoadingFailedMethod;
    static inline AdEvent bannerLoadingSuccessfulMethod;
    static inline AdEvent adaptiveBannerLoadingFailedMethod;      // never raised
    static inline AdEvent adaptiveBannerLoadingSuccessfulMethod;  // never raised
    static inline AdEvent nativeBannerLoadingFailedMethod;        // never raised
    static inline AdEvent nativeBannerShowMethod;                 // never raised
    static inline AdEvent gaveRewardMethod;
    static inline AdEvent reviewDialogMethod;
    static inline AdEvent noRewardedVideoMethod;
    static inline AdEvent cancelRewardedAdMethod;
    static inline AdEvent rewardedAdLoadMethod;
    static inline AdEvent rewardedAdLoadFailedMethod;
    static inline AdEvent rewardedAdShowingMethod;
    static inline AdEvent rewardedAdShowingFailedMethod;
    static inline AdEvent rewardedInterstitialAdLoadMethod;           // never raised
    static inline AdEvent rewardedInterstitialAdLoadFailedMethod;     // never raised
    static inline AdEvent rewardedInterstitialAdShowingMethod;        // never raised
    static inline AdEvent rewardedInterstitialAdShowingFailedMethod;  // never raised
    static inline OfferwallRewardEvent gaveOfferwallRewardMethod;

    // Start-up; bound to the consent component's onConsentDone, and runs again at every firing.
    void StartIS();

    void ShowAd(AdType type);
    void LoadAd(AdType type);
    void ChangeState();  // the ad the moment in AdConstants::currentState calls for

    void LoadInterstitial();
    void ShowInterstitial();
    void ShowOfferwall();
    bool IsOfferwallAdAvailable() const;

    // Rewarded ads and the reward decision.
    void ShowRewardedAd();
    void LoadRewardedAd();
    bool IsRewardedAdAvailable() const;
    void NoAdAvailable();
    void DecideForReward();
    void GaveReward();
    void CancelReward();
    void GaveOffWReward(const engine::OfferwallCredits& reward);

    // The other raise operations.
    void BannerLoadingFailed() { bannerLoadingFailedMethod.Raise(); }
    void BannerAdLoadingSuccessful() { bannerLoadingSuccessfulMethod.Raise(); }
    void AdaptiveBannerLoadingFailed() { adaptiveBannerLoadingFailedMethod.Raise(); }
    void AdaptiveBannerAdLoadingSuccessful() { adaptiveBannerLoadingSuccessfulMethod.Raise(); }
    void NativeBannerLoadingFailed() { nativeBannerLoadingFailedMethod.Raise(); }
    void NativeBannerLoadSuccessful() { nativeBannerShowMethod.Raise(); }
    void RewardedAdLoaded() { rewardedAdLoadMethod.Raise(); }
    void RewardedAdLoadFailed() { rewardedAdLoadFailedMethod.Raise(); }
    void RewardedAdShowing() { rewardedAdShowingMethod.Raise(); }
    void RewardedAdShowingFailed() { rewardedAdShowingFailedMethod.Raise(); }
    void RewardedInterstitialAdLoaded() { rewardedInterstitialAdLoadMethod.Raise(); }
    void RewardedInterstitialAdLoadFailed() { rewardedInterstitialAdLoadFailedMethod.Raise(); }
    void RewardedInterstitialAdShowing() { rewardedInterstitialAdShowingMethod.Raise(); }
    void RewardedInterstitialAdShowingFailed() { rewardedInterstitialAdShowingFailedMethod.Raise(); }

    // Banners (only ShowBannerAd(type, ...) is gated by "ADS_KEY").
    void ShowBannerAd(BannerAdTypes type, bool IsFirstCall);
    void ShowBannerAd() { ShowBannerAd(BannerAdTypes::BANNER, false); }
    void ShowAdaptiveBannerAd() { ShowBannerAd(BannerAdTypes::ADAPTIVE, false); }
    void showNativeBannerAd() { ShowBannerAd(BannerAdTypes::NATIVE, false); }
    void HideBannerAd(BannerAdTypes type);
    void HideBannerAd() { HideBanner(); }
    void HideAdaptiveBannerAd() { HideAdaptiveBanner(); }
    void hideNativeBannerAd() { HideMRec(); }
    void DestroyBannerAd(BannerAdTypes type) { HideBannerAd(type); }  // hides; it destroys nothing
    void ShowBanner();
    void ShowAdaptiveBanner();
    void ShowMRec();
    void HideBanner();
    void HideAdaptiveBanner();
    void HideMRec();
    void DestroyBanner();
    void DestroyAdaptiveBanner();
    void DestroyMRec();

    // The rate prompt: hides the banner and raises reviewDialogMethod while "RATE_KEY" is 1.
    void PromptRateMenu(bool ratePopUp);
    engine::Routine showingIOSRate(bool ratePopUp);  // waits a frame; nothing starts it
    void onOfferwallreward(const engine::OfferwallCredits& reward);

    // SDK event handlers, basic set.
    void SdkInitializationCompletedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const engine::AdError& error);
    void RewardedVideoAdClickedEvent(const engine::AdPlacement& placement);
    void RewardedVideoAdOpenedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdClosedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdLoadedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdRewardedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
    void RewardedVideoAdClickedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
    void OfferwallClosedEvent();
    void OfferwallOpenedEvent();
    void OfferwallShowFailedEvent(const engine::AdError& error);
    void OfferwallAdCreditedEvent(const engine::OfferwallCredits& credits);
    void GetOfferwallCreditsFailedEvent(const engine::AdError& error);
    void OfferwallAvailableEvent(bool available);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const engine::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const engine::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
    void InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
    void InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId);
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const engine::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();
    void ImpressionSuccessEvent(const engine::ImpressionData& data);
    void ImpressionDataReadyEvent(const engine::ImpressionData& data);

    // SDK event handlers, ad-info set ("Rearded" is spelled so on purpose: the SDK's event names).
    void ReardedVideoOnAdOpenedEvent(const engine::AdInfo& info);
    void ReardedVideoOnAdClosedEvent(const engine::AdInfo& info);
    void ReardedVideoOnAdAvailable(const engine::AdInfo& info);
    void ReardedVideoOnAdUnavailable();
    void ReardedVideoOnAdShowFailedEvent(const engine::AdError& error, const engine::AdInfo& info);
    void ReardedVideoOnAdRewardedEvent(const engine::AdPlacement& placement, const engine::AdInfo& info);
    void ReardedVideoOnAdClickedEvent(const engine::AdPlacement& placement, const engine::AdInfo& info);
    void InterstitialOnAdReadyEvent(const engine::AdInfo& info);
    void InterstitialOnAdLoadFailed(const engine::AdError& error);
    void InterstitialOnAdOpenedEvent(const engine::AdInfo& info);
    void InterstitialOnAdClickedEvent(const engine::AdInfo& info);
    void InterstitialOnAdShowSucceededEvent(const engine::AdInfo& info);
    void InterstitialOnAdShowFailedEvent(const engine::AdError& error, const engine::AdInfo& info);
    void InterstitialOnAdClosedEvent(const engine::AdInfo& info);
    void BannerOnAdLoadedEvent(const engine::AdInfo& info);
    void BannerOnAdLoadFailedEvent(const engine::AdError& error);
    void BannerOnAdClickedEvent(const engine::AdInfo& info);
    void BannerOnAdScreenPresentedEvent(const engine::AdInfo& info);
    void BannerOnAdScreenDismissedEvent(const engine::AdInfo& info);
    void BannerOnAdLeftApplicationEvent(const engine::AdInfo& info);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

    static void ResetStatics();

private:
    engine::MediationSdk* Sdk() const;  // the world's, or nullptr
    void SubscribeSdkEvents(engine::MediationSdk& sdk);

    bool m_removed = false;  // not instanced: it took itself out at creation
};

}  // namespace game

template <>
struct engine::EnumTraits<game::AdController::AdType> {
    static constexpr engine::EnumName names[] = {{"STATIC", 0},     {"INTERSTITIAL", 1}, {"REWARDED", 2},
                                                 {"REWARDED_INTERSTITIAL", 3}, {"OFFER_WALL", 4},
                                                 {"NO_AD", 5},      {"APP_OPEN", 6}};
};

template <>
struct engine::EnumTraits<game::AdController::BannerAdTypes> {
    static constexpr engine::EnumName names[] = {{"BANNER", 0}, {"ADAPTIVE", 1}, {"NATIVE", 2}};
};

template <>
struct engine::EnumTraits<game::AdController::BannerShowing> {
    static constexpr engine::EnumName names[] = {{"None", 0}, {"Banner", 1}, {"Adaptive", 2}, {"Native", 3}};
};

template <>
struct engine::EnumTraits<engine::BannerPosition> {
    static constexpr engine::EnumName names[] = {{"TOP", 1}, {"BOTTOM", 2}};
};
