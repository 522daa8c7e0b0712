/*
 * Tests the full-screen ad panel and the banner by stepping a test world and tapping at screen
 * positions. The ad's two callbacks write into a small record, which shows whether the countdown
 * finished and how each close was counted. The viewer setting either leaves closing to taps or has
 * the ad close by itself, and the tests cover input, game time, focus and the drawn texts along
 * the way.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/sdk/AdTestWorld.h"

namespace {

using testing_ads::AdTestWorld;
using testing_ads::Log;

struct Presented {
    bool countdownEnded = false;
    std::vector<bool> closes;  // watched, per close
};

// The callbacks capture the record by reference, so it must still exist whenever one of them
// fires.
engine::FullScreenAd Ad(engine::FullScreenAdKind kind, engine::AdViewer viewer, Presented& p) {
    engine::FullScreenAd ad;
    ad.kind = kind;
    ad.viewer = viewer;
    ad.onCountdownEnd = [&p] { p.countdownEnded = true; };
    ad.onClosed = [&p](bool watched) { p.closes.push_back(watched); };
    return ad;
}

// Queues down and up together and delivers both in one frame. Every tap therefore also moves time
// on by 0.05 s, which counts toward an ad's timers.
void Tap(AdTestWorld& w, glm::vec2 at, int finger = 3) {
    w.input->queue().FingerDown(finger, at);
    w.input->queue().FingerUp(finger, at);
    w.world->Frame(0.05);
}

}  // namespace

TEST(AdPresenter, SwallowsEveryFingerAndHoldsGameTimeUntilClosed) {
    AdTestWorld w;
    int downs = 0;
    w.input->OnFingerDown([&](const engine::Touch&) { ++downs; });
    // A scale other than the usual 1 shows that closing restores the earlier value and doesn't
    // just reset it.
    w.world->time().SetTimeScale(0.5);
    Presented p;
    ASSERT_TRUE(w.presenter().Present(Ad(engine::FullScreenAdKind::Interstitial, engine::AdViewer::Player, p)));
    EXPECT_EQ(w.Take(), (Log{"focus lost"}));
    EXPECT_DOUBLE_EQ(w.world->time().timeScale(), 0.0);
    // The refused ad shares the same record, so the single close expected below also shows that
    // its callback never ran.
    EXPECT_FALSE(w.presenter().Present(Ad(engine::FullScreenAdKind::Rewarded, engine::AdViewer::Watch, p)))
        << "one ad at a time";

    const double gameTime = w.world->time().time();
    Tap(w, {100, 100});
    // Only about 0.1 s has passed after this second tap, so Close ignores it. The run of 2.0 s
    // below takes the ad past the limit.
    Tap(w, w.presenter().closeButton().center());  // not usable before 2 s
    EXPECT_TRUE(w.presenter().showing());
    w.Run(2.0);
    EXPECT_TRUE(w.presenter().closeUsable());
    EXPECT_TRUE(w.presenter().showing()) << "the player closes it";
    EXPECT_DOUBLE_EQ(w.world->time().time(), gameTime);

    // A finger that goes down off Close and comes up on it does not close it.
    w.input->queue().FingerDown(4, {100, 100});
    w.input->queue().FingerUp(4, w.presenter().closeButton().center());
    w.world->Frame(0.05);
    EXPECT_TRUE(w.presenter().showing());

    Tap(w, w.presenter().closeButton().center());
    EXPECT_FALSE(w.presenter().showing());
    EXPECT_EQ(p.closes, (std::vector<bool>{true}));
    EXPECT_DOUBLE_EQ(w.world->time().timeScale(), 0.5) << "the scale it found";
    // Still zero after four taps' worth of touches, including the one that closed the ad, so that
    // finger doesn't leak into the game.
    EXPECT_EQ(downs, 0);
    // The regained focus is looked for one frame after the close, unlike the loss, which is logged
    // as soon as Present returns.
    w.world->Frame(0.05);
    EXPECT_EQ(w.Take(), (Log{"focus regained"}));

    Tap(w, {100, 100});
    EXPECT_EQ(downs, 1) << "fingers reach the game again";
}

TEST(AdPresenter, TheViewerDecidesWhenItCloses) {
    using K = engine::FullScreenAdKind;
    using V = engine::AdViewer;
    const struct {
        const char* name;
        K kind;
        V viewer;
        double closesAt;  // seconds up
        bool watched;
    } cases[] = {
        {"rewarded watched", K::Rewarded, V::Watch, 5.0, true},
        {"rewarded skipped at 1 s", K::Rewarded, V::Skip, 1.0, false},
        {"interstitial watched", K::Interstitial, V::Watch, 2.0, true},
        {"interstitial skipped once Close is usable", K::Interstitial, V::Skip, 2.0, true},
        {"app-open watched", K::AppOpen, V::Watch, 2.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestWorld w;
        Presented p;
        w.presenter().Present(Ad(c.kind, c.viewer, p));
        // Brackets the closing time: at 5.0 s the ad must be up after 4.9 s and gone after 5.05 s.
        w.Run(c.closesAt - 0.1);
        EXPECT_TRUE(w.presenter().showing());
        w.Run(0.15);
        EXPECT_FALSE(w.presenter().showing());
        // The countdown callback must fire exactly in the cases that count as watched; a rewarded
        // ad skipped at 1 s never reaches it.
        EXPECT_EQ(p.countdownEnded, c.watched);
        EXPECT_EQ(p.closes, (std::vector<bool>{c.watched}));
    }
}

TEST(AdPresenter, ARewardedCloseBeforeTheCountdownEndsIsASkip) {
    AdTestWorld w;
    Presented p;
    w.presenter().Present(Ad(engine::FullScreenAdKind::Rewarded, engine::AdViewer::Player, p));
    w.Run(1.0);
    // Unlike an interstitial, a rewarded ad can be closed early, at the price of the reward. With
    // 5 s in total, 1 s up leaves 4, and the tolerance is slightly more than one 0.05 s frame.
    EXPECT_TRUE(w.presenter().closeUsable());
    EXPECT_NEAR(w.presenter().secondsLeft(), 4.0, 0.06);
    Tap(w, w.presenter().closeButton().center());
    EXPECT_FALSE(p.countdownEnded);
    EXPECT_EQ(p.closes, (std::vector<bool>{false}));
}

TEST(AdPresenter, DrawsThePanelAndTheBannerInItsOverlayLayer) {
    AdTestWorld w;
    w.presenter().ShowBanner(engine::BannerSize::Standard(), engine::BannerPosition::TOP);
    w.world->Frame(0.05);
    // Collects the text items of the ad layer in drawing order, so the comparisons also fix that
    // the banner comes before the panel.
    const auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& item : w.overlay.layer(engine::AdPresenter::kOverlayLayer).items())
            if (item.kind == engine::RenderOverlay::Item::Kind::Text) out.push_back(item.text);
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"Test ad - banner 320x50"}));
    Presented p;
    w.presenter().Present(Ad(engine::FullScreenAdKind::Rewarded, engine::AdViewer::Player, p));
    w.Run(0.5);
    // After 0.5 s there are 4.5 s left, and the label still shows 5.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Test ad - banner 320x50", "Test ad", "Rewarded", "Reward in 5 s", "Close"}));
    w.presenter().HideBanner();
    Tap(w, w.presenter().closeButton().center());
    w.world->Frame(0.05);
    // With banner and panel both gone, the layer itself must be absent from the overlay, not
    // merely empty.
    EXPECT_EQ(w.overlay.layers().count(engine::AdPresenter::kOverlayLayer), 0u);
}
