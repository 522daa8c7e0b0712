#pragma once
// AppOpenSdk: the app-open ad SDK stand-in. The game's back end makes a default request, loads an
// ad for a unit id with it and a completion, and later shows the ad it was handed. The completion
// runs from the frame's SdkEventQueue after the load's latency, never inside Load(), with either
// the loaded ad or an error. An ad shows once: it goes up through the AdPresenter as "App open",
// and a second show of the same ad is refused with AdShowFailedEvent. Reach it as a world service.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/MediationRecords.h"
#include "engine/sdk/SdkEvent.h"

namespace engine {

class SdkEventQueue;

// A request's targeting; the default one is all the game makes.
struct AdRequest {
    std::vector<std::string> keywords;
};

// One loaded app-open ad.
class AppOpenAd {
public:
    AppOpenAd(std::string adUnitId, int serial) : m_adUnitId(std::move(adUnitId)), m_serial(serial) {}
    const std::string& adUnitId() const { return m_adUnitId; }
    int serial() const { return m_serial; }  // 1 for the first ad loaded, then 2, 3...
    bool shown() const { return m_shown; }

private:
    friend class AppOpenSdk;
    std::string m_adUnitId;
    int m_serial;
    bool m_shown = false;
    AdViewer m_viewer = AdViewer::Watch;
};

class AppOpenSdk {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

    struct LoadScript {
        bool fill = true;
        double latencySeconds = 1.0;
        AdError error{3, "No fill"};
        AdViewer viewer = AdViewer::Watch;
    };

    AppOpenSdk(SdkEventQueue& queue, AdPresenter& presenter);

    AdRequest CreateDefaultRequest() const { return {}; }
    void Load(std::string_view adUnitId, const AdRequest& request, LoadCallback completion);
    // Puts the ad up; an empty or already shown ad raises AdShowFailedEvent instead.
    void Show(const std::shared_ptr<AppOpenAd>& ad);

    SdkEvent<> AdOpenedEvent;
    SdkEvent<> AdClosedEvent;
    SdkEvent<const AdError&> AdShowFailedEvent;

    // Scripting: every load from now on, or the next one only (queued).
    void Script(LoadScript script) { m_script = script; }
    void ScriptNext(LoadScript script) { m_next.push_back(script); }
    // Every show fails with AdShowFailedEvent (the ad still counts as used).
    void SetShowFails(bool fails) { m_showFails = fails; }

    // What it was asked.
    const std::vector<std::string>& loads() const { return m_loads; }  // unit ids, in order
    int shows() const { return m_shows; }                               // ads put up

private:
    SdkEventQueue& m_queue;
    AdPresenter& m_presenter;
    LoadScript m_script;
    std::vector<LoadScript> m_next;
    std::vector<std::string> m_loads;
    int m_shows = 0;
    bool m_showFails = false;
    int m_serials = 0;
};

}  // namespace engine
