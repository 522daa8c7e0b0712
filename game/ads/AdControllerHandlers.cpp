// AdController's SDK event handlers: one framed debug line each, and the few that act.
#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/sdk/MediationSdk.h"
#include "game/Services.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdController.h"
#include "game/ads/ZorvAnalysisManager.h"

namespace game {
namespace {

// Turns the SDK's callbacks into log lines and, for a few, into controller state and raised
// events. Once SubscribeSdkEvents has bound them, the interstitial handlers form a loop: start-up
// completion requests an ad, a close or failed show requests the next, and a failed load retries
// after a growing delay that a ready ad resets. For rewarded videos, the reward handler only
// records sawRewarded, and the close handler calls DecideForReward. The ad-info handlers run
// beside the basic ones and leave loads, retries and raised events to them.
void Line(const std::string& text) { engine::Log::Info(text); }

// Gives words for the log, where std::to_string on a bool would print 1 or 0.
std::string Bool(bool b) { return b ? "True" : "False"; }

// Looks up one credit value for a log line. A missing key and a key with an empty value both give
// an empty string, so the callers can log an incomplete map without checking it first.
std::string Credit(const engine::OfferwallCredits& credits, const std::string& key) {
    const auto it = credits.find(key);
    return it != credits.end() && it->second ? *it->second : std::string();
}

// A handler that reads nothing once the controller is gone, whatever the SDK still holds.
template <class... A>
void Subscribe(engine::SdkEvent<A...>& event, AdController& self, void (AdController::*handler)(A...)) {
    // The parameter types A are deduced from the event and from the handler, so a handler whose
    // signature differs from its event's fails to compile. The reference is resolved at each call,
    // not once at subscription, which is what lets a late event find the controller gone and do
    // nothing. Reference parameters stay references in the lambda, so event data is not copied on
    // the way.
    event.Subscribe(&self, [ref = engine::Ref<AdController>(&self), handler](A... args) {
        if (AdController* c = ref.Get()) (c->*handler)(args...);
    });
}

}  // namespace

// Binds the basic handlers unconditionally and the ad-info handlers only when sendPaidEvents is
// set. A new SDK event needs both a handler and a line here, since a handler that is not bound is
// never reached from the SDK.
void AdController::SubscribeSdkEvents(engine::MediationSdk& sdk) {
    auto& e = sdk.events;
    using C = AdController;
    // This binding has to be in place when the SDK reports completion, because its handler makes
    // the interstitial request that starts the load loop.
    Subscribe(e.SdkInitializationCompletedEvent, *this, &C::SdkInitializationCompletedEvent);
    Subscribe(e.RewardedVideoAdOpenedEvent, *this, &C::RewardedVideoAdOpenedEvent);
    Subscribe(e.RewardedVideoAdClosedEvent, *this, &C::RewardedVideoAdClosedEvent);
    Subscribe(e.RewardedVideoAvailabilityChangedEvent, *this, &C::RewardedVideoAvailabilityChangedEvent);
    Subscribe(e.RewardedVideoAdStartedEvent, *this, &C::RewardedVideoAdStartedEvent);
    Subscribe(e.RewardedVideoAdEndedEvent, *this, &C::RewardedVideoAdEndedEvent);
    Subscribe(e.RewardedVideoAdRewardedEvent, *this, &C::RewardedVideoAdRewardedEvent);
    Subscribe(e.RewardedVideoAdShowFailedEvent, *this, &C::RewardedVideoAdShowFailedEvent);
    Subscribe(e.RewardedVideoAdClickedEvent, *this, &C::RewardedVideoAdClickedEvent);
    // The demand-only handlers, here and in the interstitial group, only log: they change no flag,
    // raise no event and request no load.
    Subscribe(e.RewardedVideoAdOpenedDemandOnlyEvent, *this, &C::RewardedVideoAdOpenedDemandOnlyEvent);
    Subscribe(e.RewardedVideoAdClosedDemandOnlyEvent, *this, &C::RewardedVideoAdClosedDemandOnlyEvent);
    Subscribe(e.RewardedVideoAdLoadedDemandOnlyEvent, *this, &C::RewardedVideoAdLoadedDemandOnlyEvent);
    Subscribe(e.RewardedVideoAdRewardedDemandOnlyEvent, *this, &C::RewardedVideoAdRewardedDemandOnlyEvent);
    Subscribe(e.RewardedVideoAdShowFailedDemandOnlyEvent, *this, &C::RewardedVideoAdShowFailedDemandOnlyEvent);
    Subscribe(e.RewardedVideoAdClickedDemandOnlyEvent, *this, &C::RewardedVideoAdClickedDemandOnlyEvent);
    Subscribe(e.RewardedVideoAdLoadFailedDemandOnlyEvent, *this, &C::RewardedVideoAdLoadFailedDemandOnlyEvent);

    Subscribe(e.OfferwallClosedEvent, *this, &C::OfferwallClosedEvent);
    Subscribe(e.OfferwallOpenedEvent, *this, &C::OfferwallOpenedEvent);
    Subscribe(e.OfferwallShowFailedEvent, *this, &C::OfferwallShowFailedEvent);
    Subscribe(e.OfferwallAdCreditedEvent, *this, &C::OfferwallAdCreditedEvent);
    Subscribe(e.GetOfferwallCreditsFailedEvent, *this, &C::GetOfferwallCreditsFailedEvent);
    Subscribe(e.OfferwallAvailableEvent, *this, &C::OfferwallAvailableEvent);

    Subscribe(e.InterstitialAdReadyEvent, *this, &C::InterstitialAdReadyEvent);
    Subscribe(e.InterstitialAdLoadFailedEvent, *this, &C::InterstitialAdLoadFailedEvent);
    Subscribe(e.InterstitialAdShowSucceededEvent, *this, &C::InterstitialAdShowSucceededEvent);
    Subscribe(e.InterstitialAdShowFailedEvent, *this, &C::InterstitialAdShowFailedEvent);
    Subscribe(e.InterstitialAdClickedEvent, *this, &C::InterstitialAdClickedEvent);
    Subscribe(e.InterstitialAdOpenedEvent, *this, &C::InterstitialAdOpenedEvent);
    Subscribe(e.InterstitialAdClosedEvent, *this, &C::InterstitialAdClosedEvent);
    Subscribe(e.InterstitialAdReadyDemandOnlyEvent, *this, &C::InterstitialAdReadyDemandOnlyEvent);
    Subscribe(e.InterstitialAdLoadFailedDemandOnlyEvent, *this, &C::InterstitialAdLoadFailedDemandOnlyEvent);
    Subscribe(e.InterstitialAdShowFailedDemandOnlyEvent, *this, &C::InterstitialAdShowFailedDemandOnlyEvent);
    Subscribe(e.InterstitialAdClickedDemandOnlyEvent, *this, &C::InterstitialAdClickedDemandOnlyEvent);
    Subscribe(e.InterstitialAdOpenedDemandOnlyEvent, *this, &C::InterstitialAdOpenedDemandOnlyEvent);
    Subscribe(e.InterstitialAdClosedDemandOnlyEvent, *this, &C::InterstitialAdClosedDemandOnlyEvent);

    Subscribe(e.BannerAdLoadedEvent, *this, &C::BannerAdLoadedEvent);
    Subscribe(e.BannerAdLoadFailedEvent, *this, &C::BannerAdLoadFailedEvent);
    Subscribe(e.BannerAdClickedEvent, *this, &C::BannerAdClickedEvent);
    Subscribe(e.BannerAdScreenPresentedEvent, *this, &C::BannerAdScreenPresentedEvent);
    Subscribe(e.BannerAdScreenDismissedEvent, *this, &C::BannerAdScreenDismissedEvent);
    Subscribe(e.BannerAdLeftApplicationEvent, *this, &C::BannerAdLeftApplicationEvent);
    Subscribe(e.ImpressionSuccessEvent, *this, &C::ImpressionSuccessEvent);
    Subscribe(e.ImpressionDataReadyEvent, *this, &C::ImpressionDataReadyEvent);

    // The flag is read once, at subscription. Switching it on later adds none of the handlers
    // below until this method runs again, and switching it off does not unbind them.
    // ImpressionSuccessEvent, bound above in either case, reads the flag for itself at each event.
    if (!sendPaidEvents) return;
    Subscribe(e.ReardedVideoOnAdOpenedEvent, *this, &C::ReardedVideoOnAdOpenedEvent);
    Subscribe(e.ReardedVideoOnAdClosedEvent, *this, &C::ReardedVideoOnAdClosedEvent);
    Subscribe(e.ReardedVideoOnAdAvailable, *this, &C::ReardedVideoOnAdAvailable);
    Subscribe(e.ReardedVideoOnAdUnavailable, *this, &C::ReardedVideoOnAdUnavailable);
    Subscribe(e.ReardedVideoOnAdShowFailedEvent, *this, &C::ReardedVideoOnAdShowFailedEvent);
    Subscribe(e.ReardedVideoOnAdRewardedEvent, *this, &C::ReardedVideoOnAdRewardedEvent);
    Subscribe(e.ReardedVideoOnAdClickedEvent, *this, &C::ReardedVideoOnAdClickedEvent);
    Subscribe(e.InterstitialOnAdReadyEvent, *this, &C::InterstitialOnAdReadyEvent);
    Subscribe(e.InterstitialOnAdLoadFailed, *this, &C::InterstitialOnAdLoadFailed);
    Subscribe(e.InterstitialOnAdOpenedEvent, *this, &C::InterstitialOnAdOpenedEvent);
    Subscribe(e.InterstitialOnAdClickedEvent, *this, &C::InterstitialOnAdClickedEvent);
    Subscribe(e.InterstitialOnAdShowSucceededEvent, *this, &C::InterstitialOnAdShowSucceededEvent);
    Subscribe(e.InterstitialOnAdShowFailedEvent, *this, &C::InterstitialOnAdShowFailedEvent);
    Subscribe(e.InterstitialOnAdClosedEvent, *this, &C::InterstitialOnAdClosedEvent);
    Subscribe(e.BannerOnAdLoadedEvent, *this, &C::BannerOnAdLoadedEvent);
    Subscribe(e.BannerOnAdLoadFailedEvent, *this, &C::BannerOnAdLoadFailedEvent);
    Subscribe(e.BannerOnAdClickedEvent, *this, &C::BannerOnAdClickedEvent);
    Subscribe(e.BannerOnAdScreenPresentedEvent, *this, &C::BannerOnAdScreenPresentedEvent);
    Subscribe(e.BannerOnAdScreenDismissedEvent, *this, &C::BannerOnAdScreenDismissedEvent);
    Subscribe(e.BannerOnAdLeftApplicationEvent, *this, &C::BannerOnAdLeftApplicationEvent);
}

// Basic set: start-up and rewarded videos.

void AdController::SdkInitializationCompletedEvent() {
    Line("I got SdkInitializationCompletedEvent");
    // Nothing was requested by the handlers before this point; the requests after it come from a
    // close, a failed show or the delayed retry.
    LoadInterstitial();
}

void AdController::RewardedVideoAdOpenedEvent() { Line("-------- Rewarded ad Opened --------"); }

void AdController::RewardedVideoAdClosedEvent() {
    Line("-------- Rewarded ad Closed --------");
    // Set before the decision, so whatever DecideForReward calls already finds the flag true.
    AdConstants::IsAdWasShowing = true;
    DecideForReward();
}

// Passes the SDK's yes-or-no availability on as two separate events, rewardedAdLoadMethod and
// rewardedAdLoadFailedMethod. The SDK gives no error here, so listeners of the failure event learn
// only that no ad is available, not why.
void AdController::RewardedVideoAvailabilityChangedEvent(bool available) {
    if (available) {
        Line("-------- Rewarded ad loaded with status: " + Bool(available) + " --------");
        RewardedAdLoaded();
    } else {
        Line("-------- Rewarded ad Failed to load with status: " + Bool(available) + " --------");
        RewardedAdLoadFailed();
    }
}

void AdController::RewardedVideoAdStartedEvent() {
    Line("-------- Rewarded ad Showing --------");
    // Set before the raise, so listeners of rewardedAdShowingMethod already see it.
    AdConstants::IsAdWasShowing = true;
    RewardedAdShowing();
}

void AdController::RewardedVideoAdEndedEvent() { Line("-------- Rewarded ad Ended --------"); }

void AdController::RewardedVideoAdRewardedEvent(const engine::AdPlacement& /*placement*/) {
    Line("-------- Rewarded ad received reward --------");
    // The reward is only noted here and nothing is paid out yet; the close handler is the one that
    // calls DecideForReward. Paying here as well would risk granting the same reward twice.
    AdConstants::sawRewarded = true;
}

void AdController::RewardedVideoAdShowFailedEvent(const engine::AdError& /*error*/) {
    Line("-------- Rewarded ad Failed to Show --------");
    // A failed show ends in two notifications, in this order: the general one for no ad being
    // available, then rewardedAdShowingFailedMethod. DecideForReward is not called on this path,
    // and sawRewarded is left as it was.
    NoAdAvailable();
    RewardedAdShowingFailed();
}

void AdController::RewardedVideoAdClickedEvent(const engine::AdPlacement& /*placement*/) {
    Line("-------- Rewarded ad Clicked --------");
}

void AdController::RewardedVideoAdOpenedDemandOnlyEvent(const std::string& instanceId) {
    Line("-------- On Demand Rewarded ad Opened for instance:" + instanceId + " --------");
}

void AdController::RewardedVideoAdClosedDemandOnlyEvent(const std::string& instanceId) {
    // Unlike RewardedVideoAdClosedEvent, this makes no reward decision and leaves IsAdWasShowing
    // alone.
    Line("-------- On Demand Rewarded ad Closed for instance:" + instanceId + " --------");
}

void AdController::RewardedVideoAdLoadedDemandOnlyEvent(const std::string& instanceId) {
    Line("-------- On Demand Rewarded ad Loaded for instance:" + instanceId + " --------");
}

void AdController::RewardedVideoAdRewardedDemandOnlyEvent(const std::string& instanceId) {
    // Does not set sawRewarded, so a demand-only reward is logged but not recorded for
    // DecideForReward.
    Line("-------- On Demand Rewarded ad received reward for instance:" + instanceId + " --------");
}

void AdController::RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error) {
    Line("-------- On Demand Rewarded ad Failed to Show for instance:" + instanceId + ", code :  " +
         std::to_string(error.code) + ", description : " + error.description + " --------");
}

void AdController::RewardedVideoAdClickedDemandOnlyEvent(const std::string& instanceId) {
    Line("-------- On Demand Rewarded ad Clicked for instance:" + instanceId + " --------");
}

void AdController::RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error) {
    Line("-------- On Demand Rewarded ad Failed to Load for instance:" + instanceId + ", code :  " +
         std::to_string(error.code) + ", description : " + error.description + " --------");
}

// Basic set: offerwall.

void AdController::OfferwallClosedEvent() { Line("I got OfferwallClosedEvent"); }

void AdController::OfferwallOpenedEvent() { Line("I got OfferwallOpenedEvent"); }

void AdController::OfferwallShowFailedEvent(const engine::AdError& error) {
    Line("I got OfferwallShowFailedEvent, code :  " + std::to_string(error.code) + ", description : " + error.description);
}

void AdController::OfferwallAdCreditedEvent(const engine::OfferwallCredits& credits) {
    Line("I got OfferwallAdCreditedEvent, current credits = " + Credit(credits, "credits") +
         " totalCredits = " + Credit(credits, "totalCredits"));
    // The whole map is passed on as received. A missing "credits" or "totalCredits" entry leaves a
    // blank in the line above but does not stop the call.
    GaveOffWReward(credits);
}

// Logs a credit from the receiving side. SubscribeSdkEvents does not bind it; its parameter
// matches the handler type of gaveOfferwallRewardMethod. The "USER END" prefix tells its line
// apart from the one OfferwallAdCreditedEvent writes, which is otherwise worded alike.
void AdController::onOfferwallreward(const engine::OfferwallCredits& reward) {
    Line("USER END=======> I got OfferwallAdCreditedEvent, current credits = " + Credit(reward, "credits") +
         " totalCredits = " + Credit(reward, "totalCredits"));
}

void AdController::GetOfferwallCreditsFailedEvent(const engine::AdError& error) {
    Line("I got GetOfferwallCreditsFailedEvent, code :  " + std::to_string(error.code) +
         ", description : " + error.description);
}

void AdController::OfferwallAvailableEvent(bool available) {
    Line("I got OfferwallAvailableEvent, value = " + Bool(available));
}

// Basic set: interstitials.

void AdController::InterstitialAdReadyEvent() {
    Line("-------- Interstitial is Ready --------");
    // Ends the run of failures, so the next failed load starts again from the shortest delay.
    interstitialRetryAttempt = 0;
}

// Schedules another load after a delay that doubles with each failure in a row. The count is
// raised before it is used, so the first failure gives exponent 1 and a delay of 2, the second 4,
// the third 8. From the sixth on, min holds the exponent at 6 and the delay at 64. There is no
// limit on the number of attempts: only the delay is capped.
void AdController::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
    Line("-------- Interstitial Ad Failed to Load" + std::to_string(error.code) + ", description: " +
         error.description + " --------");
    // The shift binds tighter than the comparison, so the count is compared with 1073741824.
    // Stopping there keeps the increment from overflowing an int.
    if (interstitialRetryAttempt < 1 << 30) ++interstitialRetryAttempt;  // the delay is capped long before
    const int exponent = std::min(6, interstitialRetryAttempt);
    // The method is named by a string, so the compiler will not notice if LoadInterstitial is
    // renamed and this text is not.
    Invoke("LoadInterstitial", static_cast<double>(1 << exponent));
}

void AdController::InterstitialAdShowSucceededEvent() { Line("-------- Interstitial Ad Showing --------"); }

void AdController::InterstitialAdShowFailedEvent(const engine::AdError& error) {
    Line("-------- Interstitial Ad Failed to Show" + std::to_string(error.code) + ", description: " +
         error.description + " --------");
    // Requests a replacement at once and leaves interstitialRetryAttempt alone: only failed loads
    // lengthen the delay.
    LoadInterstitial();
}

void AdController::InterstitialAdClickedEvent() { Line("-------- Interstitial Ad Clicked --------"); }

void AdController::InterstitialAdOpenedEvent() { Line("-------- Interstitial Ad Opened --------"); }

void AdController::InterstitialAdClosedEvent() {
    Line("-------- Interstitial Ad Closed --------");
    // Starts loading the next ad as soon as this one is closed, to give it the time until the next
    // show. If that load fails, InterstitialAdLoadFailedEvent takes over the retries.
    LoadInterstitial();
}

void AdController::InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId) {
    Line("-------- On Demand Interstitial Ad is Ready for instance: --------" + instanceId);
}

void AdController::InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error) {
    // No retry is scheduled and interstitialRetryAttempt is not raised, so demand-only failures do
    // not lengthen the back-off of the ordinary interstitial.
    Line("-------- On Demand Interstitial Ad Failed to Load for instance: " + instanceId + ", error code: " +
         std::to_string(error.code) + ",error description : " + error.description + " --------");
}

// The parameters are unnamed because the line does not use them, but they must stay for the
// signature to match the SDK event.
void AdController::InterstitialAdShowFailedDemandOnlyEvent(const std::string& /*instanceId*/,
                                                           const engine::AdError& /*error*/) {
    Line("-------- On Demand Interstitial Ad Failed to Show --------");
}

void AdController::InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId) {
    Line("-------- On Demand Interstitial Ad Clicked for instance: " + instanceId + " --------");
}

void AdController::InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId) {
    Line("-------- On Demand Interstitial Ad Opened for instance: " + instanceId + " --------");
}

void AdController::InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId) {
    Line("-------- On Demand Interstitial Ad Closed for instance: " + instanceId + " --------");
}

// Basic set: banners and impressions.

void AdController::BannerAdLoadedEvent() {
    isBannerLoaded = true;
    // The event does not say which kind was loaded, so the kind last asked for stands in for it.
    // If HideMRec has set bannerShowing back to None in the meantime, isMRecLoaded is not set here
    // and the next ShowMRec requests a load again.
    if (bannerShowing == BannerShowing::Native) isMRecLoaded = true;
    Line("-------- Banner ad Loaded --------");
    // Analytics is optional: when no manager is found, this step is skipped and the banner state
    // above still holds.
    if (ZorvAnalysisManager* analytics = Find<ZorvAnalysisManager>()) analytics->AdAnalysis(BannerAdTypes::BANNER);
}

void AdController::BannerAdLoadFailedEvent(const engine::AdError& error) {
    // These tests must come before bannerShowing is reset below; after the reset neither could
    // match and a stale loaded flag would survive. Adaptive matches neither branch, and no flag
    // changes for it.
    if (bannerShowing == BannerShowing::Native) isMRecLoaded = false;
    else if (bannerShowing == BannerShowing::Banner) isBannerLoaded = false;
    // Reset before listeners are told. A listener may answer bannerLoadingFailedMethod by calling
    // ShowBanner, which sets bannerShowing to Banner; resetting after the raise would wipe that
    // out.
    bannerShowing = BannerShowing::None;
    Line("-------- Banner ad Failed to Load" + std::to_string(error.code) + ", description : " + error.description +
         " --------");
    // No retry is scheduled here, unlike for interstitials; a new attempt is up to the listeners
    // or a later show call.
    BannerLoadingFailed();
}

void AdController::BannerAdClickedEvent() { Line("-------- Banner ad Clicked --------"); }

void AdController::BannerAdScreenPresentedEvent() {
    Line("-------- Banner ad Showing --------");
    if (ZorvAnalysisManager* analytics = Find<ZorvAnalysisManager>()) analytics->AdAnalysis(BannerAdTypes::BANNER);
    // Success is announced when the banner is presented on screen, not when it is loaded:
    // BannerAdLoadedEvent raises nothing. Listeners of bannerLoadingSuccessfulMethod can therefore
    // take the banner as visible.
    BannerAdLoadingSuccessful();
}

void AdController::BannerAdScreenDismissedEvent() { Line("-------- Banner ad Closed --------"); }

void AdController::BannerAdLeftApplicationEvent() { Line("-------- Banner ad On Left Application --------"); }

// Logs an impression and hands it to analytics as a paid event. The three lines are written
// whatever sendPaidEvents says; the flag holds back only the analytics call.
void AdController::ImpressionSuccessEvent(const engine::ImpressionData& data) {
    const std::string text = data.ToString();
    Line("I got ImpressionSuccessEvent ToString(): " + text);
    Line("I got ImpressionSuccessEvent allData: " + data.allData());
    Line("<========= Revenue Paid Event " + text + " =========>");
    // This handler is bound even with the flag off, so the check has to be made here. It also
    // means that a change of the flag takes effect from the next impression.
    if (!sendPaidEvents) return;
    // Analytics receives a pointer to the event's own object, which this handler does not own or
    // copy.
    if (ZorvAnalysisManager* analytics = Find<ZorvAnalysisManager>()) analytics->PaidAdAnalytics(&data);
}

// Only logs. PaidAdAnalytics is called from ImpressionSuccessEvent alone, so an impression
// reported through both events is not counted twice.
void AdController::ImpressionDataReadyEvent(const engine::ImpressionData& data) {
    Line("I got ImpressionDataReadyEvent ToString(): " + data.ToString());
    Line("I got ImpressionDataReadyEvent allData: " + data.allData());
}

// Ad-info set.

void AdController::ReardedVideoOnAdOpenedEvent(const engine::AdInfo& info) {
    // From here on, each handler has a basic counterpart that does the real work. Acting in both
    // would do things twice whenever the SDK raises both events for one moment.
    Line("I got ReardedVideoOnAdOpenedEvent With AdInfo " + info.ToString());
}

void AdController::ReardedVideoOnAdClosedEvent(const engine::AdInfo& info) {
    const std::string text = info.ToString();
    Line("-------- Ad Info Rewarded Ad Closed" + text + " --------");
    Line("-------- Ad Info Rewarded Ad Revenue Paid" + text + " --------");
    // Sets the same flag as the basic close handler, which is harmless to repeat. DecideForReward
    // is deliberately not called here, so one close gives one decision even when both events
    // arrive, in either order.
    AdConstants::IsAdWasShowing = true;
}

void AdController::ReardedVideoOnAdAvailable(const engine::AdInfo& info) {
    Line("I got ReardedVideoOnAdAvailable With AdInfo " + info.ToString());
}

void AdController::ReardedVideoOnAdUnavailable() { Line("I got ReardedVideoOnAdUnavailable"); }

void AdController::ReardedVideoOnAdShowFailedEvent(const engine::AdError& error, const engine::AdInfo& info) {
    // NoAdAvailable and rewardedAdShowingFailedMethod are left to RewardedVideoAdShowFailedEvent,
    // so listeners hear of one failure once.
    Line("I got ReardedVideoOnAdShowFailedEvent With Error" + error.ToString() + "And AdInfo " + info.ToString());
}

void AdController::ReardedVideoOnAdRewardedEvent(const engine::AdPlacement& placement, const engine::AdInfo& info) {
    // sawRewarded is set by the basic reward handler, not here.
    Line("I got ReardedVideoOnAdRewardedEvent With Placement" + placement.ToString() + "And AdInfo " + info.ToString());
}

void AdController::ReardedVideoOnAdClickedEvent(const engine::AdPlacement& placement, const engine::AdInfo& info) {
    Line("I got ReardedVideoOnAdClickedEvent With Placement" + placement.ToString() + "And AdInfo " + info.ToString());
}

void AdController::InterstitialOnAdReadyEvent(const engine::AdInfo& info) {
    // The retry count is reset in InterstitialAdReadyEvent, which is bound whether or not this one
    // is.
    Line("-------- Ad Info Interstitial is Ready" + info.ToString() + " --------");
}

void AdController::InterstitialOnAdLoadFailed(const engine::AdError& error) {
    // Must not count the failure or schedule a load. If it did so like the basic handler, one
    // failure reported through both events would take the count from 0 to 2 and queue two loads,
    // with delays of 2 and 4.
    Line("-------- Ad Info Interstitial Failed to Load" + error.ToString() + " --------");
}

void AdController::InterstitialOnAdOpenedEvent(const engine::AdInfo& info) {
    Line("-------- Ad Info Interstitial Opened" + info.ToString() + " --------");
}

void AdController::InterstitialOnAdClickedEvent(const engine::AdInfo& info) {
    Line("-------- Ad Info Interstitial Clicked" + info.ToString() + " --------");
}

void AdController::InterstitialOnAdShowSucceededEvent(const engine::AdInfo& info) {
    Line("-------- Ad Info Interstitial Showing" + info.ToString() + " --------");
    // The basic InterstitialAdShowSucceededEvent only logs, so for interstitials these handlers
    // set this flag only while the ad-info set is bound, that is, when sendPaidEvents was on at
    // subscription.
    AdConstants::IsAdWasShowing = true;
}

void AdController::InterstitialOnAdShowFailedEvent(const engine::AdError& error, const engine::AdInfo& info) {
    Line("-------- Ad Info Interstitial Failed to Show with " + error.ToString() + " And AdInfo " + info.ToString() +
         " --------");
}

void AdController::InterstitialOnAdClosedEvent(const engine::AdInfo& info) {
    // The next load is requested by InterstitialAdClosedEvent; a second request here would double
    // it.
    Line("-------- Ad Info Interstitial Closed" + info.ToString() + " --------");
}

void AdController::BannerOnAdLoadedEvent(const engine::AdInfo& info) {
    Line("-------- Adinfo Banner ad Loaded with info: " + info.ToString() + " --------");
}

void AdController::BannerOnAdLoadFailedEvent(const engine::AdError& error) {
    // Leaves bannerShowing and the loaded flags alone. BannerAdLoadFailedEvent needs bannerShowing
    // as it stood at the failure to know which flag to clear, so resetting it here could hide the
    // kind from it.
    Line("-------- Adinfo Banner ad Failed to load with info: " + error.ToString() + " --------");
}

void AdController::BannerOnAdClickedEvent(const engine::AdInfo& info) {
    Line("-------- Adinfo Banner ad Clicked with info: " + info.ToString() + " --------");
}

void AdController::BannerOnAdScreenPresentedEvent(const engine::AdInfo& info) {
    // bannerLoadingSuccessfulMethod is raised by the basic handler only, so listeners are called
    // once for each presentation.
    Line("-------- Adinfo Banner ad Showing with info: " + info.ToString() + " --------");
}

void AdController::BannerOnAdScreenDismissedEvent(const engine::AdInfo& info) {
    Line("-------- Adinfo Banner ad Closed with info: " + info.ToString() + " --------");
}

void AdController::BannerOnAdLeftApplicationEvent(const engine::AdInfo& info) {
    Line("-------- Adinfo Banner ad Left Application with info: " + info.ToString() + " --------");
}

}  // namespace game
