#pragma once
// MediationEvents: every event the ad-mediation SDK stand-in raises, named as the game's handlers
// are: the basic set (43) and the ad-info set (20). The ad controller subscribes its handlers
// here when enabled (the ad-info set only when it sends paid events) and unsubscribes by owner
// when it goes. Events arrive through the frame's SdkEventQueue, on the main thread, never from
// inside a call; which ones the stand-in raises, and in what order, is in MediationSdk.h. Tests
// may Raise() any of them to drive a handler.
#include <string>

#include "engine/sdk/MediationRecords.h"
#include "engine/sdk/SdkEvent.h"

namespace engine {

struct MediationEvents {
    // Basic set: start-up and rewarded videos.
    SdkEvent<> SdkInitializationCompletedEvent;
    SdkEvent<> RewardedVideoAdOpenedEvent;
    SdkEvent<> RewardedVideoAdClosedEvent;
    SdkEvent<bool> RewardedVideoAvailabilityChangedEvent;
    SdkEvent<> RewardedVideoAdStartedEvent;
    SdkEvent<> RewardedVideoAdEndedEvent;
    SdkEvent<const AdPlacement&> RewardedVideoAdRewardedEvent;
    SdkEvent<const AdError&> RewardedVideoAdShowFailedEvent;
    SdkEvent<const AdPlacement&> RewardedVideoAdClickedEvent;
    SdkEvent<const std::string&> RewardedVideoAdOpenedDemandOnlyEvent;
    SdkEvent<const std::string&> RewardedVideoAdClosedDemandOnlyEvent;
    SdkEvent<const std::string&> RewardedVideoAdLoadedDemandOnlyEvent;
    SdkEvent<const std::string&> RewardedVideoAdRewardedDemandOnlyEvent;
    SdkEvent<const std::string&, const AdError&> RewardedVideoAdShowFailedDemandOnlyEvent;
    SdkEvent<const std::string&> RewardedVideoAdClickedDemandOnlyEvent;
    SdkEvent<const std::string&, const AdError&> RewardedVideoAdLoadFailedDemandOnlyEvent;

    // Basic set: offerwall.
    SdkEvent<> OfferwallClosedEvent;
    SdkEvent<> OfferwallOpenedEvent;
    SdkEvent<const AdError&> OfferwallShowFailedEvent;
    SdkEvent<const OfferwallCredits&> OfferwallAdCreditedEvent;
    SdkEvent<const AdError&> GetOfferwallCreditsFailedEvent;
    SdkEvent<bool> OfferwallAvailableEvent;

    // Basic set: interstitials.
    SdkEvent<> InterstitialAdReadyEvent;
    SdkEvent<const AdError&> InterstitialAdLoadFailedEvent;
    SdkEvent<> InterstitialAdShowSucceededEvent;
    SdkEvent<const AdError&> InterstitialAdShowFailedEvent;
    SdkEvent<> InterstitialAdClickedEvent;
    SdkEvent<> InterstitialAdOpenedEvent;
    SdkEvent<> InterstitialAdClosedEvent;
    SdkEvent<const std::string&> InterstitialAdReadyDemandOnlyEvent;
    SdkEvent<const std::string&, const AdError&> InterstitialAdLoadFailedDemandOnlyEvent;
    SdkEvent<const std::string&, const AdError&> InterstitialAdShowFailedDemandOnlyEvent;
    SdkEvent<const std::string&> InterstitialAdClickedDemandOnlyEvent;
    SdkEvent<const std::string&> InterstitialAdOpenedDemandOnlyEvent;
    SdkEvent<const std::string&> InterstitialAdClosedDemandOnlyEvent;

    // Basic set: banners and impressions.
    SdkEvent<> BannerAdLoadedEvent;
    SdkEvent<const AdError&> BannerAdLoadFailedEvent;
    SdkEvent<> BannerAdClickedEvent;
    SdkEvent<> BannerAdScreenPresentedEvent;
    SdkEvent<> BannerAdScreenDismissedEvent;
    SdkEvent<> BannerAdLeftApplicationEvent;
    SdkEvent<const ImpressionData&> ImpressionSuccessEvent;
    SdkEvent<const ImpressionData&> ImpressionDataReadyEvent;

    // Ad-info set: rewarded videos.
    SdkEvent<const AdInfo&> ReardedVideoOnAdOpenedEvent;
    SdkEvent<const AdInfo&> ReardedVideoOnAdClosedEvent;
    SdkEvent<const AdInfo&> ReardedVideoOnAdAvailable;
    SdkEvent<> ReardedVideoOnAdUnavailable;
    SdkEvent<const AdError&, const AdInfo&> ReardedVideoOnAdShowFailedEvent;
    SdkEvent<const AdPlacement&, const AdInfo&> ReardedVideoOnAdRewardedEvent;
    SdkEvent<const AdPlacement&, const AdInfo&> ReardedVideoOnAdClickedEvent;

    // Ad-info set: interstitials.
    SdkEvent<const AdInfo&> InterstitialOnAdReadyEvent;
    SdkEvent<const AdError&> InterstitialOnAdLoadFailed;
    SdkEvent<const AdInfo&> InterstitialOnAdOpenedEvent;
    SdkEvent<const AdInfo&> InterstitialOnAdClickedEvent;
    SdkEvent<const AdInfo&> InterstitialOnAdShowSucceededEvent;
    SdkEvent<const AdError&, const AdInfo&> InterstitialOnAdShowFailedEvent;
    SdkEvent<const AdInfo&> InterstitialOnAdClosedEvent;

    // Ad-info set: banners.
    SdkEvent<const AdInfo&> BannerOnAdLoadedEvent;
    SdkEvent<const AdError&> BannerOnAdLoadFailedEvent;
    SdkEvent<const AdInfo&> BannerOnAdClickedEvent;
    SdkEvent<const AdInfo&> BannerOnAdScreenPresentedEvent;
    SdkEvent<const AdInfo&> BannerOnAdScreenDismissedEvent;
    SdkEvent<const AdInfo&> BannerOnAdLeftApplicationEvent;

    // Drops every listener of that owner from all 63 events.
    void UnsubscribeAll(const void* owner);
};

}  // namespace engine
