// The scripted player presses what a finger could press, when a player would.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdStandIns.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameWorld.h"

namespace {

struct Down {
    double at;
    int finger;
    glm::vec2 position;
};

TEST(ScriptedPlayer, TapsAPopupButtonAtItsCentreAfterAPauseAndOnlyWhereAFingerReachesIt) {
    const struct {
        const char* name;
        bool hiddenFromTouches;
    } cases[] = {
        {"a button a finger reaches is tapped once the popup has been read", false},
        {"a button that takes no touches is never pressed, however often it is tapped", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameWorld g;
        engine::Log::SetStderr(false);
        app::ScriptedPlayer player(*g.world);
        g.world->AddSystem(&player);
        std::vector<Down> downs;
        auto* input = g.world->Service<engine::Input>();
        input->OnFingerDown(
            [&](const engine::Touch& t) { downs.push_back({g.world->time().unscaledTime(), t.fingerId, t.position}); });

        engine::Object* popup = g.assets.Instantiate("PopUps/CanvasTutorial");
        ASSERT_NE(popup, nullptr);
        const double openedAt = g.world->time().unscaledTime();
        engine::Object* button = &popup->transform().Find("Panel")->Find("ContinueButton")->gameObject();
        if (c.hiddenFromTouches) button->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        const auto rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect);

        std::optional<double> closedAt;
        const engine::Ref<engine::Object> alive(popup);
        for (int frame = 0; frame < 180 && !closedAt; ++frame) {
            g.Frames(1);
            if (!alive.Get()) closedAt = g.world->time().unscaledTime();
        }
        g.world->RemoveSystem(&player);
        engine::Log::SetStderr(true);

        ASSERT_FALSE(downs.empty()) << "the player never touched the screen";
        EXPECT_GE(downs.front().at - openedAt, app::ScriptedPlayer::kPressPause);
        EXPECT_LT(downs.front().at - openedAt, app::ScriptedPlayer::kPressPause + 0.1);
        if (c.hiddenFromTouches) {
            EXPECT_FALSE(closedAt);
            EXPECT_GT(downs.size(), 2u);  // it kept trying, a pause apart
            EXPECT_GE(downs[1].at - downs[0].at, app::ScriptedPlayer::kPressPause);
            continue;
        }
        ASSERT_TRUE(closedAt);
        EXPECT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs.front().position, rect->center());
    }
}

TEST(ScriptedPlayer, PressesNothingUnderAnAdAndClosesOnlyAnAdLeftToThePlayerOnceItHasRunOut) {
    using K = engine::FullScreenAdKind;
    using V = engine::AdViewer;
    const struct {
        const char* name;
        K kind;
        V viewer;
        double closedFrom, closedBy;  // seconds after it opened
    } cases[] = {
        {"an interstitial left to the player: Close once usable", K::Interstitial, V::Player, 2.0, 2.0 + 0.6},
        {"a rewarded ad left to the player: Close once its reward came", K::Rewarded, V::Player, 5.0, 5.0 + 0.6},
        {"an ad the run closes: no Close pressed", K::Interstitial, V::Watch, 2.0, 2.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameWorld g;
        engine::Log::SetStderr(false);
        app::ScriptedPlayer player(*g.world);
        g.world->AddSystem(&player);
        engine::Object* popup = g.assets.Instantiate("PopUps/CanvasTutorial");
        ASSERT_NE(popup, nullptr);
        const engine::Ref<engine::Object> alive(popup);
        engine::FullScreenAd ad;
        ad.kind = c.kind;
        ad.viewer = c.viewer;
        std::optional<bool> watched;
        ad.onClosed = [&](bool w) { watched = w; };
        const double openedAt = g.world->time().unscaledTime();
        ASSERT_TRUE(g.ads->presenter.Present(std::move(ad)));
        std::optional<double> closedAt;
        for (int frame = 0; frame < 600 && !closedAt; ++frame) {
            g.Frames(1);
            if (!g.ads->presenter.showing()) closedAt = g.world->time().unscaledTime() - openedAt;
            EXPECT_TRUE(alive.Get()) << "a popup under the ad was pressed";
        }
        ASSERT_TRUE(closedAt);
        EXPECT_GE(*closedAt, c.closedFrom);
        EXPECT_LE(*closedAt, c.closedBy);
        EXPECT_EQ(watched, true);
        g.Run(1.0);
        EXPECT_FALSE(alive.Get()) << "the popup is answered once the ad is gone";
        g.world->RemoveSystem(&player);
        engine::Log::SetStderr(true);
    }
}

}  // namespace
