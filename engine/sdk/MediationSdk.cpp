/*
 * Plays the ad SDK from scripts: a request takes an AdRequestScript, and that script decides the
 * fill, the delay, the errors and how the ad ends. The public calls note themselves in m_calls,
 * check or change state at once, and leave the outcome to a lambda posted on the queue. A filled
 * rewarded or interstitial load is held as its script, which a show takes out and hands to the
 * matching Present method. The presenter's callbacks post once more before raising anything.
 * Posted lambdas and presenter callbacks capture this, so the object has to outlive both.
 */
#include "engine/sdk/MediationSdk.h"

#include <utility>

#include "engine/sdk/SdkEventQueue.h"

namespace engine {
namespace {

const AdError kNotInitialised{510, "The SDK is not initialised"};
const AdError kNothingLoaded{509, "No ads to show"};
// Shares code 520 with the default showError of a script, as kNothingLoaded shares 509 with the
// default loadError, so only the message tells such cases apart.
const AdError kScreenBusy{520, "Another ad is on screen"};

std::string Text(bool value) { return value ? "true" : "false"; }

// An adaptive 320 by 50 banner at the top gives "320x50 adaptive,TOP"; a fixed one leaves the word
// out.
std::string Text(const BannerSize& size, BannerPosition position) {
    std::string text = std::to_string(size.width) + "x" + std::to_string(size.height);
    if (size.adaptive) text += " adaptive";
    return text + (position == BannerPosition::TOP ? ",TOP" : ",BOTTOM");
}

}  // namespace

MediationSdk::MediationSdk(SdkEventQueue& queue, AdPresenter& presenter) : m_queue(queue), m_presenter(presenter) {}

void MediationSdk::Record(std::string name, std::string args) { m_calls.push_back({std::move(name), std::move(args)}); }

// Counts exact name matches over the whole history; m_calls is not trimmed, so compare counts
// before and after to measure one step.
int MediationSdk::CallCount(std::string_view name) const {
    int n = 0;
    for (const MediationCall& c : m_calls) n += c.name == name ? 1 : 0;
    return n;
}

void MediationSdk::Script(AdFormat format, AdRequestScript script) { m_scripts[format] = std::move(script); }

void MediationSdk::ScriptNext(AdFormat format, AdRequestScript script) { m_next[format].push_back(std::move(script)); }

// Picks the script for one request: the oldest queued one, else the standing one, else a default
// that fills after one second. With one no-fill script queued over a standing fill, the first
// request fails and the second fills. Automatic rewarded loads draw from the same queue.
AdRequestScript MediationSdk::Take(AdFormat format) {
    if (auto& next = m_next[format]; !next.empty()) {
        AdRequestScript script = std::move(next.front());
        next.pop_front();
        return script;
    }
    // The standing script is copied, not moved, because it has to serve later requests too.
    const auto it = m_scripts.find(format);
    return it == m_scripts.end() ? AdRequestScript{} : it->second;
}

AdInfo MediationSdk::Info(std::string_view adUnit, const AdRequestScript& script) {
    AdInfo info;
    // Each call takes a new number, so the ready report of an ad and its later show carry
    // different ids, for instance test-auction-1 and test-auction-2.
    info.auctionId = "test-auction-" + std::to_string(++m_auctions);
    info.adUnit = std::string(adUnit);
    info.adNetwork = "test_network";
    info.instanceName = "Test";
    info.country = "US";
    info.revenue = script.revenue;
    info.precision = "BID";
    return info;
}

void MediationSdk::ReportImpression(std::string_view adUnit, const AdRequestScript& script) {
    ImpressionData data;
    data.adUnit = std::string(adUnit);
    data.country = "US";
    data.adNetwork = "test_network";
    data.instanceName = "Test";
    data.revenue = script.revenue;
    data.precision = "BID";
    events.ImpressionSuccessEvent.Raise(data);
    events.ImpressionDataReadyEvent.Raise(data);
}

// ---- start-up and lifecycle ----

void MediationSdk::ValidateIntegration() { Record("ValidateIntegration"); }

std::string MediationSdk::PluginVersion() {
    Record("PluginVersion");
    return std::string(kPluginVersion);
}

void MediationSdk::SetPauseGame(bool pause) { Record("SetPauseGame", Text(pause)); }

void MediationSdk::SetConsent(bool consent) {
    Record("SetConsent", Text(consent));
    m_consent = consent;
}

void MediationSdk::Init(std::string_view appKey) {
    Record("Init");  // the key stays out of the record
    // Stored ahead of the guard, so a repeated Init still updates appKey() although it starts
    // nothing.
    m_appKey = std::string(appKey);
    if (m_initRequested) return;  // initialised once; a later call changes nothing
    m_initRequested = true;
    // The latency is read here, so SetInitLatency has no effect after the first Init. Offerwall
    // availability is read when the answer runs, so a change made in between is still reported.
    m_queue.Post(
        [this] {
            // Set before the events, so a handler of the completion event can already load ads.
            m_initialised = true;
            events.SdkInitializationCompletedEvent.Raise();
            events.OfferwallAvailableEvent.Raise(m_offerwallAvailable);
            AutoLoadRewarded();
        },
        m_initLatency);
}

void MediationSdk::OnApplicationPause(bool paused) {
    Record("OnApplicationPause", Text(paused));
    m_paused = paused;
}

// ---- rewarded videos ----

void MediationSdk::ReportRewardedAvailability(bool available, const AdRequestScript& script) {
    events.RewardedVideoAvailabilityChangedEvent.Raise(available);
    if (available)
        events.ReardedVideoOnAdAvailable.Raise(Info("rewarded_video", script));
    else
        events.ReardedVideoOnAdUnavailable.Raise();
}

// Keeps at most one rewarded video loading or loaded, which makes it harmless to call from several
// places. While either is true, the call returns without taking a script.
void MediationSdk::AutoLoadRewarded() {
    if (!m_initialised || m_rewardedLoading || m_rewarded) return;
    m_rewardedLoading = true;
    AdRequestScript script = Take(AdFormat::Rewarded);
    const double latency = script.latencySeconds;
    m_queue.Post(
        [this, script = std::move(script)] {
            // Cleared before the report, so a handler told that nothing filled can ask for another
            // load. An unfilled request is not retried from here; a later LoadRewardedVideo or a
            // show attempt starts the next one.
            m_rewardedLoading = false;
            if (script.fill) m_rewarded = script;
            ReportRewardedAvailability(script.fill, script);
        },
        latency);
}

void MediationSdk::LoadRewardedVideo() {
    Record("LoadRewardedVideo");
    AutoLoadRewarded();  // before start-up completes there is nothing to load with yet
}

// Polls are recorded too. The answer turns false as soon as a show is asked for, before the video
// is on screen.
bool MediationSdk::IsRewardedVideoAvailable() {
    Record("IsRewardedVideoAvailable");
    return m_initialised && m_rewarded.has_value();
}

void MediationSdk::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    if (!m_initialised || !m_rewarded) {
        // The error is chosen at the call, not at delivery: a show asked for before start-up
        // reports 510 even if start-up completes before the answer runs.
        m_queue.Post([this, error = m_initialised ? kNothingLoaded : kNotInitialised] {
            events.RewardedVideoAdShowFailedEvent.Raise(error);
            events.ReardedVideoOnAdShowFailedEvent.Raise(error, AdInfo{});
            // A failed show doubles as a request for a new video; before start-up the guard inside
            // makes this do nothing.
            AutoLoadRewarded();
        });
        return;
    }
    AdRequestScript script = std::move(*m_rewarded);
    // Moving the script out leaves the optional engaged, so it must be reset. Doing it now rather
    // than in the posted answer means a second show in the same frame gets 509 instead of
    // presenting the same video twice.
    m_rewarded.reset();
    m_queue.Post([this, script = std::move(script)] { PresentRewarded(script); });
}

void MediationSdk::PresentRewarded(const AdRequestScript& script) {
    const AdInfo info = Info("rewarded_video", script);
    // Captures by reference, which holds because it is called only before this method returns. The
    // video is already used up, so a failure reports it unavailable and loads the next.
    auto failed = [&](const AdError& error) {
        events.RewardedVideoAdShowFailedEvent.Raise(error);
        events.ReardedVideoOnAdShowFailedEvent.Raise(error, info);
        ReportRewardedAvailability(false, script);
        AutoLoadRewarded();
    };
    if (script.showFails) return failed(script.showError);
    FullScreenAd ad;
    ad.kind = FullScreenAdKind::Rewarded;
    ad.viewer = script.viewer;
    const AdPlacement placement;
    // Captures by value, unlike failed, because the presenter's callbacks run it after this method
    // has returned.
    auto reward = [this, placement, info] {
        events.RewardedVideoAdRewardedEvent.Raise(placement);
        events.ReardedVideoOnAdRewardedEvent.Raise(placement, info);
    };
    ad.onCountdownEnd = [this, reward, late = script.rewardAfterClose] {
        // Posting puts this in a later delivery pass, so the opening events below come first even
        // if the presenter calls back from inside Present.
        m_queue.Post([this, reward, late] {
            if (!late) reward();
            events.RewardedVideoAdEndedEvent.Raise();
        });
    };
    ad.onClosed = [this, reward, info, late = script.rewardAfterClose](bool watched) {
        m_queue.Post([this, reward, info, late, watched] {
            events.RewardedVideoAdClosedEvent.Raise();
            events.ReardedVideoOnAdClosedEvent.Raise(info);
            // A late reward needs a full watch. With rewardAfterClose set, a watched video reports
            // Ended, Closed, then Rewarded; one closed early gets no reward.
            if (watched && late) reward();
            AutoLoadRewarded();
        });
    };
    // A refusal means nothing was shown, so the opening events and the impression are raised only
    // past this line.
    if (!m_presenter.Present(std::move(ad))) return failed(kScreenBusy);
    events.RewardedVideoAdOpenedEvent.Raise();
    events.ReardedVideoOnAdOpenedEvent.Raise(info);
    events.RewardedVideoAdStartedEvent.Raise();
    ReportImpression("rewarded_video", script);
    // The video on screen no longer counts as available. The automatic reload waits for the close.
    ReportRewardedAvailability(false, script);
}

// ---- interstitials ----

void MediationSdk::LoadInterstitial() {
    Record("LoadInterstitial");
    if (!m_initialised) {
        m_queue.Post([this] {
            events.InterstitialAdLoadFailedEvent.Raise(kNotInitialised);
            events.InterstitialOnAdLoadFailed.Raise(kNotInitialised);
        });
        return;
    }
    // Repeated loads share one answer: two calls before it arrives give a single Ready or
    // LoadFailed and use one script.
    if (m_interstitialLoading) return;
    if (m_interstitial) {
        // An ad already held is reported again without taking a script or waiting out a latency.
        // The script is copied because a show may empty m_interstitial before this runs.
        m_queue.Post([this, script = *m_interstitial] {
            events.InterstitialAdReadyEvent.Raise();
            events.InterstitialOnAdReadyEvent.Raise(Info("interstitial", script));
        });
        return;
    }
    m_interstitialLoading = true;
    AdRequestScript script = Take(AdFormat::Interstitial);
    const double latency = script.latencySeconds;
    m_queue.Post(
        [this, script = std::move(script)] {
            // State is settled before the events, so a handler can show the ad on Ready or load
            // again on LoadFailed.
            m_interstitialLoading = false;
            if (script.fill) {
                m_interstitial = script;
                events.InterstitialAdReadyEvent.Raise();
                events.InterstitialOnAdReadyEvent.Raise(Info("interstitial", script));
            } else {
                events.InterstitialAdLoadFailedEvent.Raise(script.loadError);
                events.InterstitialOnAdLoadFailed.Raise(script.loadError);
            }
        },
        latency);
}

bool MediationSdk::IsInterstitialReady() {
    Record("IsInterstitialReady");
    return m_initialised && m_interstitial.has_value();
}

void MediationSdk::ShowInterstitial() {
    Record("ShowInterstitial");
    if (!m_initialised || !m_interstitial) {
        m_queue.Post([this, error = m_initialised ? kNothingLoaded : kNotInitialised] {
            events.InterstitialAdShowFailedEvent.Raise(error);
            events.InterstitialOnAdShowFailedEvent.Raise(error, AdInfo{});
        });
        return;
    }
    AdRequestScript script = std::move(*m_interstitial);
    // Used up at the call, whether or not the show succeeds. Unlike rewarded videos, nothing
    // reloads by itself, so the game must call LoadInterstitial again.
    m_interstitial.reset();
    m_queue.Post([this, script = std::move(script)] { PresentInterstitial(script); });
}

void MediationSdk::PresentInterstitial(const AdRequestScript& script) {
    const AdInfo info = Info("interstitial", script);
    auto failed = [&](const AdError& error) {
        events.InterstitialAdShowFailedEvent.Raise(error);
        events.InterstitialOnAdShowFailedEvent.Raise(error, info);
    };
    if (script.showFails) return failed(script.showError);
    FullScreenAd ad;
    ad.kind = FullScreenAdKind::Interstitial;
    ad.viewer = script.viewer;
    // The watched flag is ignored: an interstitial closes the same way either way.
    ad.onClosed = [this, info](bool) {
        m_queue.Post([this, info] {
            events.InterstitialAdClosedEvent.Raise();
            events.InterstitialOnAdClosedEvent.Raise(info);
        });
    };
    if (!m_presenter.Present(std::move(ad))) return failed(kScreenBusy);
    events.InterstitialAdOpenedEvent.Raise();
    events.InterstitialOnAdOpenedEvent.Raise(info);
    events.InterstitialAdShowSucceededEvent.Raise();
    events.InterstitialOnAdShowSucceededEvent.Raise(info);
    ReportImpression("interstitial", script);
}

// ---- offerwall ----

bool MediationSdk::IsOfferwallAvailable() {
    Record("IsOfferwallAvailable");
    return m_initialised && m_offerwallAvailable;
}

void MediationSdk::ShowOfferwall() {
    Record("ShowOfferwall");
    if (!m_initialised || !m_offerwallAvailable) {
        m_queue.Post([this, error = m_initialised ? kNothingLoaded : kNotInitialised] {
            events.OfferwallShowFailedEvent.Raise(error);
        });
        return;
    }
    // An offerwall has no load step, so its script is taken at the show, and its fill, latency and
    // revenue play no part.
    m_queue.Post([this, script = Take(AdFormat::Offerwall)] { PresentOfferwall(script); });
}

void MediationSdk::PresentOfferwall(const AdRequestScript& script) {
    if (script.showFails) return events.OfferwallShowFailedEvent.Raise(script.showError);
    FullScreenAd ad;
    ad.kind = FullScreenAdKind::Offerwall;
    ad.viewer = script.viewer;
    ad.onClosed = [this, credits = script.credits](bool) {
        m_queue.Post([this, credits] {
            // Credits are reported ahead of Closed, so a handler of Closed can count on them
            // having arrived.
            if (!credits.empty()) events.OfferwallAdCreditedEvent.Raise(credits);
            events.OfferwallClosedEvent.Raise();
        });
    };
    if (!m_presenter.Present(std::move(ad))) return events.OfferwallShowFailedEvent.Raise(kScreenBusy);
    events.OfferwallOpenedEvent.Raise();
}

// ---- the banner ----

void MediationSdk::LoadBanner(const BannerSize& size, BannerPosition position) {
    Record("LoadBanner", Text(size, position));
    m_presenter.HideBanner();  // the SDK keeps one banner: a new load replaces the old one
    // Ties the answer to this load. If load 4 is pending and another LoadBanner makes it 5, the
    // answer for 4 finds a mismatch and raises no event.
    const std::uint64_t generation = m_banner.generation + 1;
    m_banner = BannerState{size, position, true, false, true, generation};
    if (!m_initialised) {
        m_banner.loading = false;
        m_queue.Post([this] {
            events.BannerAdLoadFailedEvent.Raise(kNotInitialised);
            events.BannerOnAdLoadFailedEvent.Raise(kNotInitialised);
        });
        return;
    }
    // Taken at the call, so a load that is replaced before its answer has still used up its queued
    // script.
    AdRequestScript script = Take(AdFormat::Banner);
    const double latency = script.latencySeconds;
    m_queue.Post(
        [this, script = std::move(script), generation] {
            if (m_banner.generation != generation) return;  // destroyed or replaced meanwhile
            m_banner.loading = false;
            if (!script.fill) {
                events.BannerAdLoadFailedEvent.Raise(script.loadError);
                events.BannerOnAdLoadFailedEvent.Raise(script.loadError);
                return;
            }
            // Marked loaded even when hidden meanwhile, which lets a later DisplayBanner show it
            // without a new load.
            m_banner.loaded = true;
            const AdInfo info = Info("banner", script);
            events.BannerAdLoadedEvent.Raise();
            events.BannerOnAdLoadedEvent.Raise(info);
            if (!m_banner.visible) return;  // hidden while it loaded
            m_presenter.ShowBanner(m_banner.size, m_banner.position);
            events.BannerAdScreenPresentedEvent.Raise();
            events.BannerOnAdScreenPresentedEvent.Raise(info);
            ReportImpression("banner", script);
        },
        latency);
}

void MediationSdk::DisplayBanner() {
    Record("DisplayBanner");
    // During a load only the wish is noted; the load's answer reads visible and does the showing.
    if (m_banner.loading) {
        m_banner.visible = true;
        return;
    }
    // Without a loaded banner, or with one already showing, the call does nothing and raises no
    // event.
    if (!m_banner.loaded || m_banner.visible) return;
    m_banner.visible = true;
    // The banner appears at once, while the events wait for the queue. No impression is reported
    // on this path.
    m_presenter.ShowBanner(m_banner.size, m_banner.position);
    m_queue.Post([this, info = Info("banner", AdRequestScript{})] {
        events.BannerAdScreenPresentedEvent.Raise();
        events.BannerOnAdScreenPresentedEvent.Raise(info);
    });
}

// Keeps the generation, so a load under way still answers with Loaded but is not put on screen.
void MediationSdk::HideBanner() {
    Record("HideBanner");
    m_banner.visible = false;
    m_presenter.HideBanner();
}

void MediationSdk::DestroyBanner() {
    Record("DestroyBanner");
    // Moving the generation on, rather than resetting it to zero, is what makes a pending load's
    // answer stale.
    m_banner = BannerState{{}, BannerPosition::BOTTOM, false, false, false, m_banner.generation + 1};
    m_presenter.HideBanner();
}

}  // namespace engine
