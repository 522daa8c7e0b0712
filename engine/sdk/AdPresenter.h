#pragma once
// AdPresenter: what the player sees of the SDK stand-ins' ads, headless as in the window. A
// full-screen ad (rewarded, interstitial, offerwall, app-open) is up for its length on the run's
// real-time clock: rewarded 5 s (its countdown ending is the reward; a close before that is a
// skip), the others 2 s before Close is usable. While it is up every finger is swallowed (the
// AdFingerGate, installed before Input, hands them here) and scaled game time is held; the scale
// it found comes back on close. It reports focus lost (World::SetFocus(false), so components
// hear OnApplicationFocus) when it opens; on close it lets the SDK post its close events first,
// then posts focus regained behind them on the SdkEventQueue.
// The game never calls it: the mediation and app-open stand-ins present through it. Front ends,
// the scripted player and the tap driver read it (showing(), closeUsable(), closeButton()) and
// the window draws its overlay layer "ads": a full-screen panel "Test ad" and the kind, a
// countdown and a Close button; the banner as a labelled strip at the top or bottom.
// Who closes an ad is its AdViewer: Watch closes when Close becomes usable (rewarded: at 5 s),
// Skip closes at 1 s (not before Close is usable), Player waits for a tap on Close.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/base/System.h"
#include "engine/sdk/MediationRecords.h"
#include "engine/ui/Rect.h"

namespace engine {

class World;
class SdkEventQueue;
struct InputEvent;

enum class AdViewer { Watch, Skip, Player };
enum class FullScreenAdKind { Rewarded, Interstitial, Offerwall, AppOpen };
std::string_view ToString(FullScreenAdKind kind);  // "Rewarded", "Interstitial", "Offerwall", "App open"

// One full-screen ad to present. The callbacks run inside the presenter's frame work, never inside
// Present(); the stand-in posts its events from them.
struct FullScreenAd {
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    AdViewer viewer = AdViewer::Watch;
    std::function<void()> onCountdownEnd;          // rewarded: the viewer earned the reward
    std::function<void(bool watched)> onClosed;    // watched: the countdown had ended
};

class AdPresenter final : public System {
public:
    static constexpr double kRewardedSeconds = 5.0;
    static constexpr double kInterstitialSeconds = 2.0;  // also offerwall and app-open
    static constexpr double kSkipSeconds = 1.0;
    static constexpr std::string_view kOverlayLayer = "ads";

    // The world's clock, focus and overlay, and the queue for focus regained; both outlive this.
    AdPresenter(World& world, SdkEventQueue& queue);
    ~AdPresenter() override;

    // Puts the ad up now: focus lost, game time held. One at a time: while one is up, the new one
    // is refused and false returned (the stand-in reports a show failure).
    bool Present(FullScreenAd ad);
    // The banner strip, standard (320x50) or custom size, at the top or bottom; one at a time.
    void ShowBanner(const BannerSize& size, BannerPosition position);
    void HideBanner();

    bool showing() const { return m_ad.has_value(); }
    std::optional<FullScreenAdKind> kind() const;
    std::optional<AdViewer> viewer() const;
    double secondsUp() const;          // real seconds since it opened; 0 when none is up
    double secondsLeft() const;        // of its countdown; 0 when none is up
    bool closeUsable() const;
    // The Close button in screen pixels (origin lower left), where a finger closes the ad once
    // usable; an empty rect when none is up.
    Rect closeButton() const;
    bool bannerShowing() const { return m_banner.has_value(); }
    // The banner strip in screen pixels; an empty rect when none shows.
    Rect bannerArea() const;

    // Where the gate hands each swallowed finger event.
    void OnSwallowedFinger(const InputEvent& event);

    void BeforeFrame() override;  // the viewer's choices and the countdown
    void Render() override;       // refills the overlay layer

private:
    struct Up {
        FullScreenAd ad;
        double openedAt = 0;
        double foundScale = 1;
        bool countdownDone = false;
        int closeFinger = -1;      // a finger that went down on Close
    };
    struct Banner {
        BannerSize size;
        BannerPosition position;
    };
    void Close();
    double Length() const;
    glm::vec2 Screen() const;

    World& m_world;
    SdkEventQueue& m_queue;
    std::optional<Up> m_ad;
    std::optional<Banner> m_banner;
};

}  // namespace engine
