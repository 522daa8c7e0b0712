/*
 * Plays out app-open ad loads and shows from scripted settings. Load() settles the outcome at once
 * but delivers it through the queue; Show() uses the ad up at once, and the queued step then asks
 * the shared presenter for the screen.
 */
#include "engine/sdk/AppOpenSdk.h"

#include <utility>

#include "engine/sdk/SdkEventQueue.h"

namespace engine {

AppOpenSdk::AppOpenSdk(SdkEventQueue& queue, AdPresenter& presenter) : m_queue(queue), m_presenter(presenter) {}

void AppOpenSdk::Load(std::string_view adUnitId, const AdRequest& /*request*/, LoadCallback completion) {
    m_loads.emplace_back(adUnitId);
    LoadScript script = m_script;
    // A queued script is used up even by a load without a completion, which makes no ad and takes
    // no serial.
    if (!m_next.empty()) {
        script = m_next.front();
        m_next.erase(m_next.begin());
    }
    if (!completion) return;
    std::shared_ptr<AppOpenAd> ad;
    if (script.fill) ad = std::make_shared<AppOpenAd>(std::string(adUnitId), ++m_serials);
    if (ad) ad->m_viewer = script.viewer;
    m_queue.Post(
        [completion = std::move(completion), ad = std::move(ad), error = script.error]() mutable {
            if (ad)
                completion(std::move(ad), std::nullopt);
            else
                completion(nullptr, error);
        },
        script.latencySeconds);
}

void AppOpenSdk::Show(const std::shared_ptr<AppOpenAd>& ad) {
    // Code 4 means no ad was given, 1 that it was already shown.
    if (!ad || ad->m_shown) {
        m_queue.Post([this, error = AdError{ad ? 1 : 4, ad ? "The ad was already shown" : "No ad to show"}] {
            AdShowFailedEvent.Raise(error);
        });
        return;
    }
    // Marked before the outcome is known, so a show that fails or finds the screen taken still
    // spends the ad.
    ad->m_shown = true;
    if (m_showFails) {
        m_queue.Post([this] { AdShowFailedEvent.Raise(AdError{5, "Show failed"}); });
        return;
    }
    m_queue.Post([this, viewer = ad->m_viewer] {
        FullScreenAd full;
        full.kind = FullScreenAdKind::AppOpen;
        full.viewer = viewer;
        // Closing is posted again, so listeners hear of it from the queue and not from inside the
        // presenter's callback.
        full.onClosed = [this](bool) { m_queue.Post([this] { AdClosedEvent.Raise(); }); };
        if (!m_presenter.Present(std::move(full))) {
            AdShowFailedEvent.Raise(AdError{2, "Another ad is on screen"});
            return;
        }
        ++m_shows;
        AdOpenedEvent.Raise();
    });
}

}  // namespace engine
