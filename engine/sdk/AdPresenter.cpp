/*
 * Runs one full-screen ad at a time, held in m_ad from Present to Close, and draws it and the
 * banner into one overlay layer. BeforeFrame ends the countdown and closes the ad for the Watch
 * and Skip viewers; a tap that arrives through OnSwallowedFinger can close it for any viewer.
 * Button and banner are laid out once in overlay units, which Render draws as they are and
 * closeButton and bannerArea scale to pixels, so what is seen and what is hit stay together.
 */
#include "engine/sdk/AdPresenter.h"

#include <cmath>
#include <utility>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdFingerGate.h"
#include "engine/sdk/SdkEventQueue.h"
#include "engine/ui/RenderOverlay.h"

namespace engine {
namespace {

// Banner sizes are density-independent points of a 540-wide phone screen.
constexpr float kBannerReferenceWidth = 540.0f;

const Color kPanel{0.08f, 0.09f, 0.12f, 1.0f};
const Color kTitle{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSubtitle{0.75f, 0.8f, 0.9f, 1.0f};
const Color kCloseReady{0.9f, 0.9f, 0.92f, 1.0f};
const Color kCloseWaiting{0.4f, 0.4f, 0.45f, 1.0f};
const Color kCloseText{0.1f, 0.1f, 0.12f, 1.0f};
const Color kBannerStrip{0.95f, 0.8f, 0.25f, 1.0f};
const Color kBannerText{0.15f, 0.12f, 0.05f, 1.0f};

// The Close button in overlay units: the upper right corner of the panel.
Rect CloseInUnits(glm::vec2 size) { return {size.x - 260.0f, size.y - 180.0f, 220.0f, 110.0f}; }

Rect BannerInUnits(const BannerSize& banner, BannerPosition position, glm::vec2 size) {
    const float scale = RenderOverlay::kReferenceWidth / kBannerReferenceWidth;
    const float w = float(banner.width) * scale, h = float(banner.height) * scale;
    // The origin is at the lower left, so a top banner starts its own height below the upper edge
    // and a bottom one at 0.
    const float y = position == BannerPosition::TOP ? size.y - h : 0.0f;
    return {(size.x - w) * 0.5f, y, w, h};
}

}  // namespace

std::string_view ToString(FullScreenAdKind kind) {
    switch (kind) {
        case FullScreenAdKind::Rewarded: return "Rewarded";
        case FullScreenAdKind::Interstitial: return "Interstitial";
        case FullScreenAdKind::Offerwall: return "Offerwall";
        case FullScreenAdKind::AppOpen: return "App open";
    }
    return "Ad";
}

AdPresenter::AdPresenter(World& world, SdkEventQueue& queue) : m_world(world), m_queue(queue) {}

AdPresenter::~AdPresenter() = default;

bool AdPresenter::Present(FullScreenAd ad) {
    if (m_ad) return false;
    Time& time = m_world.time();
    // The old scale has to be read before the next line sets it to 0, or Close would bring back 0.
    // The opening time is unscaled because scaled time stands still while the ad is up.
    m_ad = Up{std::move(ad), time.unscaledTime(), time.timeScale()};
    time.SetTimeScale(0);
    // Fingers already down are cancelled through the queue, since the gate lets cancels pass but
    // will swallow their later ups; without this the game would never see those touches end.
    // Touches already ended or cancelled need nothing.
    if (Input* input = m_world.Service<Input>())
        for (const Touch& t : input->touches())
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) input->queue().FingerCancel(t.fingerId);
    if (AdFingerGate* gate = m_world.Service<AdFingerGate>())
        gate->SetReceiver([this](const InputEvent& e) { OnSwallowedFinger(e); });
    m_world.SetFocus(false);
    return true;
}

void AdPresenter::ShowBanner(const BannerSize& size, BannerPosition position) { m_banner = Banner{size, position}; }

void AdPresenter::HideBanner() { m_banner.reset(); }

std::optional<FullScreenAdKind> AdPresenter::kind() const {
    if (!m_ad) return std::nullopt;
    return m_ad->ad.kind;
}

std::optional<AdViewer> AdPresenter::viewer() const {
    if (!m_ad) return std::nullopt;
    return m_ad->ad.viewer;
}

// Gives the 2 s length when no ad is up too, so callers check m_ad first.
double AdPresenter::Length() const {
    return m_ad && m_ad->ad.kind == FullScreenAdKind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
}

double AdPresenter::secondsUp() const { return m_ad ? m_world.time().unscaledTime() - m_ad->openedAt : 0.0; }

double AdPresenter::secondsLeft() const {
    if (!m_ad) return 0.0;
    const double left = Length() - secondsUp();
    return left > 0 ? left : 0.0;
}

bool AdPresenter::closeUsable() const {
    if (!m_ad) return false;
    // A rewarded ad may be closed at once, giving up its reward; the others make the viewer wait.
    return m_ad->ad.kind == FullScreenAdKind::Rewarded || secondsUp() >= Length() - 1e-9;
}

// Without a Platform service a 540x960 screen is assumed, for drawing and hit testing alike.
glm::vec2 AdPresenter::Screen() const {
    const Platform* platform = m_world.Service<Platform>();
    return platform ? glm::vec2(float(platform->screenWidth), float(platform->screenHeight)) : glm::vec2(540.0f, 960.0f);
}

Rect AdPresenter::closeButton() const {
    if (!m_ad) return {};
    const glm::vec2 screen = Screen();
    const float perUnit = screen.x / RenderOverlay::kReferenceWidth;
    const Rect r = CloseInUnits(RenderOverlay::Size(screen));
    return {r.x * perUnit, r.y * perUnit, r.width * perUnit, r.height * perUnit};
}

Rect AdPresenter::bannerArea() const {
    if (!m_banner) return {};
    const glm::vec2 screen = Screen();
    const float perUnit = screen.x / RenderOverlay::kReferenceWidth;
    const Rect r = BannerInUnits(m_banner->size, m_banner->position, RenderOverlay::Size(screen));
    // The overlay's reference width cancels out: a 320x50 banner on a screen 1080 pixels wide
    // comes to 640x100 pixels.
    return {r.x * perUnit, r.y * perUnit, r.width * perUnit, r.height * perUnit};
}

void AdPresenter::OnSwallowedFinger(const InputEvent& event) {
    if (!m_ad) return;
    const Rect close = closeButton();
    if (event.kind == InputEvent::Kind::FingerDown) {
        // Only a finger that both goes down and comes up on the button closes the ad. The latest
        // down decides: one outside the button sets -1, which also drops an earlier finger's
        // claim.
        m_ad->closeFinger = close.Contains(event.position) ? event.id : -1;
    } else if (event.kind == InputEvent::Kind::FingerUp && event.id == m_ad->closeFinger) {
        m_ad->closeFinger = -1;
        // Usability is tested on release, not on press: an interstitial pressed at 1.9 s and
        // released at 2.1 s closes, while one released at 1.8 s stays up and needs a new press.
        if (close.Contains(event.position) && closeUsable()) Close();
    }
}

void AdPresenter::BeforeFrame() {
    if (!m_ad) return;
    const double up = secondsUp();
    // The 1e-9 absorbs rounding in the clock subtraction, so a frame landing on the full length
    // isn't taken as just short of it. The flag makes onCountdownEnd run once per ad.
    if (!m_ad->countdownDone && up >= Length() - 1e-9) {
        m_ad->countdownDone = true;
        if (m_ad->ad.onCountdownEnd) m_ad->ad.onCountdownEnd();
        // The callback is the presenting code's own, so m_ad is checked again before it is used
        // below.
        if (!m_ad) return;
    }
    switch (m_ad->ad.viewer) {
        case AdViewer::Watch:
            if (m_ad->countdownDone) Close();
            break;
        case AdViewer::Skip:
            // A skipped rewarded ad closes at 1 s, with its countdown unfinished, so onClosed gets
            // false. An interstitial isn't closable until 2 s, so there Skip ends up closing when
            // Watch does.
            if (up >= kSkipSeconds - 1e-9 && closeUsable()) Close();
            break;
        case AdViewer::Player:
            break;
    }
}

void AdPresenter::Close() {
    if (!m_ad) return;
    // The ad is moved out and m_ad emptied before any callback runs: inside onClosed, showing() is
    // already false and a nested Close does nothing, while the local copy keeps the callbacks
    // alive.
    Up closing = std::move(*m_ad);
    m_ad.reset();
    m_world.time().SetTimeScale(closing.foundScale);
    if (AdFingerGate* gate = m_world.Service<AdFingerGate>()) gate->SetReceiver({});
    // The SDK's close events go on the queue first; focus comes back behind them.
    if (closing.ad.onClosed) closing.ad.onClosed(closing.countdownDone);
    // The posted function holds the world rather than this presenter, so it doesn't need the
    // presenter when the queue runs it.
    World& world = m_world;
    m_queue.Post([&world] { world.SetFocus(true); });
}

void AdPresenter::Render() {
    RenderOverlay* overlay = m_world.Service<RenderOverlay>();
    if (!overlay) return;
    if (!m_ad && !m_banner) {
        overlay->RemoveLayer(kOverlayLayer);
        return;
    }
    RenderOverlay::Layer& layer = overlay->layer(kOverlayLayer);
    layer.order = 1000;  // over every other panel
    // The layer is refilled from nothing at each call; without the clear, rects and texts would
    // pile up frame after frame.
    layer.Clear();
    const glm::vec2 size = RenderOverlay::Size(Screen());
    if (m_banner) {
        const Rect strip = BannerInUnits(m_banner->size, m_banner->position, size);
        layer.AddRect(strip, kBannerStrip);
        const std::string label = "Test ad - banner " + std::to_string(m_banner->size.width) + "x" +
                                  std::to_string(m_banner->size.height);
        layer.AddText(strip, label, strip.height * 0.4f, kBannerText, TextAnchor::MiddleCenter, true);
    }
    if (!m_ad) return;
    layer.AddRect({0, 0, size.x, size.y}, kPanel);
    layer.AddText({0, size.y * 0.55f, size.x, 200.0f}, "Test ad", 150.0f, kTitle, TextAnchor::MiddleCenter, true);
    layer.AddText({0, size.y * 0.55f - 140.0f, size.x, 120.0f}, std::string(ToString(m_ad->ad.kind)), 80.0f, kSubtitle);
    // Rounded up, so 1.2 s left reads 2 and 0 appears only once the countdown is over. The small
    // subtraction keeps a hair over 3 s from reading 4.
    const int left = int(std::ceil(secondsLeft() - 1e-9));
    std::string countdown;
    if (m_ad->ad.kind == FullScreenAdKind::Rewarded)
        countdown = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    else if (left > 0)
        countdown = "Close in " + std::to_string(left) + " s";
    // Empty for the other kinds once their time is up; the Close button's lighter colour then
    // tells the viewer.
    if (!countdown.empty())
        layer.AddText({0, size.y * 0.4f, size.x, 120.0f}, countdown, 70.0f, kSubtitle);
    const Rect close = CloseInUnits(size);
    layer.AddRect(close, closeUsable() ? kCloseReady : kCloseWaiting);
    layer.AddText(close, "Close", 56.0f, kCloseText, TextAnchor::MiddleCenter, true);
}

}  // namespace engine
