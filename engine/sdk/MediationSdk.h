#pragma once
// MediationSdk: the ad-mediation SDK stand-in. The ad controller calls it (start-up, interstitial,
// rewarded and offerwall load/ready/show, one banner, pause) and hears it only through `events`
// (MediationEvents.h), which it raises from the frame's SdkEventQueue, never inside a call. Full
// screen ads and the banner are put on screen by the AdPresenter. Reach it as a world service.
//
// What it reports, in order (each basic event is followed by its ad-info twin, if it has one):
// - Init: after the init latency, SdkInitializationCompletedEvent, then OfferwallAvailableEvent;
//   from then on it keeps a rewarded video loading by itself (also after every close or failed
//   show): RewardedVideoAvailabilityChangedEvent(true) + ReardedVideoOnAdAvailable once one
//   fills, (false) + ReardedVideoOnAdUnavailable when it is used up or cannot fill. Until init
//   completes every readiness query answers false and loads fail.
// - Rewarded show: Opened, Started, ImpressionSuccess, ImpressionDataReady; when the countdown
//   ends Rewarded(placement) and Ended; then Closed. Closed early: Opened, Started, the
//   impressions, Closed. A scripted late reward comes after Closed. Failure: ShowFailed.
// - Interstitial load: Ready or LoadFailed. Show: Opened, ShowSucceeded, the impressions, Closed;
//   or ShowFailed. A shown interstitial is used up.
// - Offerwall show: Opened, AdCredited (when scripted), Closed; or ShowFailed.
// - Banner load: BannerAdLoaded, BannerAdScreenPresented (or LoadFailed); DisplayBanner after a
//   hide shows it again with BannerAdScreenPresented.
// Scripting (tests and the runner's --ads mode): a script per ad format for every request, or
// queued for the next requests one each; every call is recorded.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/MediationEvents.h"
#include "engine/sdk/MediationRecords.h"

namespace engine {

class SdkEventQueue;

enum class AdFormat { Interstitial, Rewarded, Offerwall, Banner };

// How one request goes: its load, and its show once loaded.
struct AdRequestScript {
    bool fill = true;
    double latencySeconds = 1.0;                    // real time from the load to its answer
    AdError loadError{509, "No ads to show"};       // reported when it does not fill
    bool showFails = false;
    AdError showError{520, "Show failed"};
    AdViewer viewer = AdViewer::Watch;              // who closes it (AdPresenter.h)
    bool rewardAfterClose = false;                  // rewarded: the reward report comes after Closed
    std::optional<double> revenue = 0.0125;         // the impression's revenue, US dollars
    OfferwallCredits credits{};                     // offerwall: credited on close when not empty
};

// One call the game made, with its arguments in text ("SetConsent(true)", "LoadBanner(320x50,TOP)").
// The app key is never put here; see appKey().
struct MediationCall {
    std::string name;
    std::string args;
};

class MediationSdk {
public:
    static constexpr std::string_view kPluginVersion = "7.2.1-standin";

    MediationSdk(SdkEventQueue& queue, AdPresenter& presenter);

    MediationEvents events;

    // Start-up and lifecycle.
    void ValidateIntegration();
    std::string PluginVersion();
    void SetPauseGame(bool pause);        // pause the game while an ad shows
    void SetConsent(bool consent);
    void Init(std::string_view appKey);
    void OnApplicationPause(bool paused);

    // Interstitials.
    void LoadInterstitial();
    bool IsInterstitialReady();
    void ShowInterstitial();

    // Rewarded videos; loaded by the SDK itself once initialised.
    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();

    // Offerwall.
    bool IsOfferwallAvailable();
    void ShowOfferwall();

    // The one banner: a load puts it on screen once loaded, with no display call.
    void LoadBanner(const BannerSize& size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();

    // Scripting.
    void Script(AdFormat format, AdRequestScript script);      // every request from now on
    void ScriptNext(AdFormat format, AdRequestScript script);  // the next request only (queued)
    void SetInitLatency(double seconds) { m_initLatency = seconds; }
    void SetOfferwallAvailable(bool available) { m_offerwallAvailable = available; }

    // What it was asked and what it holds.
    const std::vector<MediationCall>& calls() const { return m_calls; }
    int CallCount(std::string_view name) const;
    const std::string& appKey() const { return m_appKey; }  // the last Init's; never logged
    bool initialised() const { return m_initialised; }
    std::optional<bool> consent() const { return m_consent; }
    std::optional<bool> paused() const { return m_paused; }

private:
    struct BannerState {
        BannerSize size;
        BannerPosition position = BannerPosition::BOTTOM;
        bool loading = false;
        bool loaded = false;
        bool visible = false;  // on screen, or to be once its load answers
        std::uint64_t generation = 0;  // a destroy or a new load makes an older answer stale
    };

    void Record(std::string name, std::string args = {});
    AdRequestScript Take(AdFormat format);
    void AutoLoadRewarded();
    void ReportRewardedAvailability(bool available, const AdRequestScript& script);
    void PresentRewarded(const AdRequestScript& script);
    void PresentInterstitial(const AdRequestScript& script);
    void PresentOfferwall(const AdRequestScript& script);
    void ReportImpression(std::string_view adUnit, const AdRequestScript& script);
    AdInfo Info(std::string_view adUnit, const AdRequestScript& script);

    SdkEventQueue& m_queue;
    AdPresenter& m_presenter;
    std::vector<MediationCall> m_calls;
    std::map<AdFormat, AdRequestScript> m_scripts;
    std::map<AdFormat, std::deque<AdRequestScript>> m_next;
    std::string m_appKey;
    std::optional<bool> m_consent;
    std::optional<bool> m_paused;
    double m_initLatency = 0.1;
    bool m_initRequested = false;
    bool m_initialised = false;
    bool m_offerwallAvailable = false;
    bool m_rewardedLoading = false;
    std::optional<AdRequestScript> m_rewarded;      // the loaded rewarded video
    bool m_interstitialLoading = false;
    std::optional<AdRequestScript> m_interstitial;  // the loaded interstitial
    BannerState m_banner;
    int m_auctions = 0;
};

}  // namespace engine
