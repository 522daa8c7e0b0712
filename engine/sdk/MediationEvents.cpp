/*
 * Removes one owner's listeners from the whole event set in a single call, so that an owner going
 * away need not remember which events it subscribed to. The events are separate members with
 * differing argument types, so they are named one by one and not looped over; the list follows the
 * declaration order in the struct, which makes the two easy to compare.
 */
#include "engine/sdk/MediationEvents.h"

namespace engine {

// The owner is known only by its address, so pass the same pointer that was used when subscribing;
// a base and a derived pointer to one object can differ once turned into void pointers. An event
// added to the struct needs its own line here, or its listeners stay subscribed after this call.
void MediationEvents::UnsubscribeAll(const void* owner) {
    SdkInitializationCompletedEvent.Unsubscribe(owner);
    RewardedVideoAdOpenedEvent.Unsubscribe(owner);
    RewardedVideoAdClosedEvent.Unsubscribe(owner);
    RewardedVideoAvailabilityChangedEvent.Unsubscribe(owner);
    RewardedVideoAdStartedEvent.Unsubscribe(owner);
    RewardedVideoAdEndedEvent.Unsubscribe(owner);
    RewardedVideoAdRewardedEvent.Unsubscribe(owner);
    RewardedVideoAdShowFailedEvent.Unsubscribe(owner);
    RewardedVideoAdClickedEvent.Unsubscribe(owner);
    RewardedVideoAdOpenedDemandOnlyEvent.Unsubscribe(owner);
    RewardedVideoAdClosedDemandOnlyEvent.Unsubscribe(owner);
    RewardedVideoAdLoadedDemandOnlyEvent.Unsubscribe(owner);
    RewardedVideoAdRewardedDemandOnlyEvent.Unsubscribe(owner);
    RewardedVideoAdShowFailedDemandOnlyEvent.Unsubscribe(owner);
    RewardedVideoAdClickedDemandOnlyEvent.Unsubscribe(owner);
    RewardedVideoAdLoadFailedDemandOnlyEvent.Unsubscribe(owner);
    // Unsubscribing takes just the owner, so events carrying credits, errors or a flag are handled
    // like those without arguments.
    OfferwallClosedEvent.Unsubscribe(owner);
    OfferwallOpenedEvent.Unsubscribe(owner);
    OfferwallShowFailedEvent.Unsubscribe(owner);
    OfferwallAdCreditedEvent.Unsubscribe(owner);
    GetOfferwallCreditsFailedEvent.Unsubscribe(owner);
    OfferwallAvailableEvent.Unsubscribe(owner);
    InterstitialAdReadyEvent.Unsubscribe(owner);
    InterstitialAdLoadFailedEvent.Unsubscribe(owner);
    InterstitialAdShowSucceededEvent.Unsubscribe(owner);
    InterstitialAdShowFailedEvent.Unsubscribe(owner);
    InterstitialAdClickedEvent.Unsubscribe(owner);
    InterstitialAdOpenedEvent.Unsubscribe(owner);
    InterstitialAdClosedEvent.Unsubscribe(owner);
    InterstitialAdReadyDemandOnlyEvent.Unsubscribe(owner);
    InterstitialAdLoadFailedDemandOnlyEvent.Unsubscribe(owner);
    InterstitialAdShowFailedDemandOnlyEvent.Unsubscribe(owner);
    InterstitialAdClickedDemandOnlyEvent.Unsubscribe(owner);
    InterstitialAdOpenedDemandOnlyEvent.Unsubscribe(owner);
    InterstitialAdClosedDemandOnlyEvent.Unsubscribe(owner);
    BannerAdLoadedEvent.Unsubscribe(owner);
    BannerAdLoadFailedEvent.Unsubscribe(owner);
    BannerAdClickedEvent.Unsubscribe(owner);
    BannerAdScreenPresentedEvent.Unsubscribe(owner);
    BannerAdScreenDismissedEvent.Unsubscribe(owner);
    BannerAdLeftApplicationEvent.Unsubscribe(owner);
    ImpressionSuccessEvent.Unsubscribe(owner);
    ImpressionDataReadyEvent.Unsubscribe(owner);
    // The ad-info set starts here: 20 events after the 43 basic ones, 63 in all. It is cleared
    // whether or not the owner subscribed to it. The spelling of these names matches the struct's
    // members.
    ReardedVideoOnAdOpenedEvent.Unsubscribe(owner);
    ReardedVideoOnAdClosedEvent.Unsubscribe(owner);
    ReardedVideoOnAdAvailable.Unsubscribe(owner);
    ReardedVideoOnAdUnavailable.Unsubscribe(owner);
    ReardedVideoOnAdShowFailedEvent.Unsubscribe(owner);
    ReardedVideoOnAdRewardedEvent.Unsubscribe(owner);
    ReardedVideoOnAdClickedEvent.Unsubscribe(owner);
    InterstitialOnAdReadyEvent.Unsubscribe(owner);
    InterstitialOnAdLoadFailed.Unsubscribe(owner);
    InterstitialOnAdOpenedEvent.Unsubscribe(owner);
    InterstitialOnAdClickedEvent.Unsubscribe(owner);
    InterstitialOnAdShowSucceededEvent.Unsubscribe(owner);
    InterstitialOnAdShowFailedEvent.Unsubscribe(owner);
    InterstitialOnAdClosedEvent.Unsubscribe(owner);
    BannerOnAdLoadedEvent.Unsubscribe(owner);
    BannerOnAdLoadFailedEvent.Unsubscribe(owner);
    BannerOnAdClickedEvent.Unsubscribe(owner);
    BannerOnAdScreenPresentedEvent.Unsubscribe(owner);
    BannerOnAdScreenDismissedEvent.Unsubscribe(owner);
    BannerOnAdLeftApplicationEvent.Unsubscribe(owner);
}

}  // namespace engine
