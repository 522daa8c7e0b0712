// The scripted player presses what a finger could press, when a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdStandIns.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ScreenNames.h"
#include "game/boss/GunEvent.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

namespace {

// One finger landing as the input service reported it, timed in unscaled seconds. Keeping the
// landings themselves also shows presses that hit nothing, which a look at the popup or the button
// alone would miss.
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
    // Every case builds its own world, player and popup, so a press or a closed popup in one case
    // can't leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameWorld g;
        engine::Log::SetStderr(false);
        app::ScriptedPlayer player(*g.world);
        g.world->AddSystem(&player);
        std::vector<Down> downs;
        auto* input = g.world->Service<engine::Input>();
        // The listener writes into downs and reads the world's clock by reference, so both have to
        // outlive the frames run below.
        input->OnFingerDown(
            [&](const engine::Touch& t) { downs.push_back({g.world->time().unscaledTime(), t.fingerId, t.position}); });

        engine::Object* popup = g.assets.Instantiate("PopUps/CanvasTutorial");
        ASSERT_NE(popup, nullptr);
        const double openedAt = g.world->time().unscaledTime();
        engine::Object* button = &popup->transform().Find("Panel")->Find("ContinueButton")->gameObject();
        // The button stays visible and interactable; only touches pass it by. The player therefore
        // goes on aiming at it, and nothing it does can close the popup.
        if (c.hiddenFromTouches) button->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        // Read before any frame runs: once the press works the popup is destroyed, and there is no
        // rectangle left to compare with.
        const auto rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect);

        std::optional<double> closedAt;
        // The reference turns null when the popup is destroyed, where the plain pointer would be
        // left dangling. That is how the loop notices that the button was pressed.
        const engine::Ref<engine::Object> alive(popup);
        // Ends in the frame the popup goes. The untouchable button never closes it, so that case
        // runs all 180 frames and gives the player time for repeated tries.
        for (int frame = 0; frame < 180 && !closedAt; ++frame) {
            g.Frames(1);
            if (!alive.Get()) closedAt = g.world->time().unscaledTime();
        }
        // The world holds only a pointer to the player, a local that is destroyed before the world
        // is, so it has to be taken out first.
        g.world->RemoveSystem(&player);
        engine::Log::SetStderr(true);

        ASSERT_FALSE(downs.empty()) << "the player never touched the screen";
        // The two bounds pin the first press to the pause itself: not sooner than a player could
        // read the popup, and at most a tenth of a second late.
        EXPECT_GE(downs.front().at - openedAt, app::ScriptedPlayer::kPressPause);
        EXPECT_LT(downs.front().at - openedAt, app::ScriptedPlayer::kPressPause + 0.1);
        if (c.hiddenFromTouches) {
            EXPECT_FALSE(closedAt);
            EXPECT_GT(downs.size(), 2u);  // it kept trying, a pause apart
            EXPECT_GE(downs[1].at - downs[0].at, app::ScriptedPlayer::kPressPause);
            continue;
        }
        ASSERT_TRUE(closedAt);
        // A single landing closed the popup, so none was wasted before it on a place that takes no
        // press.
        EXPECT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs.front().position, rect->center());
    }
}

TEST(ScriptedPlayer, PressesNothingUnderAnAdAndClosesOnlyAnAdLeftToThePlayerOnceItHasRunOut) {
    using K = engine::FullScreenAdKind;
    using V = engine::AdViewer;
    // An ad left to the player gets 0.6 s beyond the moment Close becomes usable, for the player
    // to notice and press it. A rewarded ad closed at 5.3 s passes; 4.9 s would be too early and
    // 5.7 s too late. The ad the run closes gets only 0.1 s, as nobody has to press anything.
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
        // A popup with a working button lies under the ad all the time, so a press that went
        // through the ad would destroy it and show up in the loop.
        engine::Object* popup = g.assets.Instantiate("PopUps/CanvasTutorial");
        ASSERT_NE(popup, nullptr);
        const engine::Ref<engine::Object> alive(popup);
        engine::FullScreenAd ad;
        ad.kind = c.kind;
        ad.viewer = c.viewer;
        std::optional<bool> watched;
        // Set before Present, because the ad is moved into the presenter and can't be changed here
        // afterwards.
        ad.onClosed = [&](bool w) { watched = w; };
        const double openedAt = g.world->time().unscaledTime();
        ASSERT_TRUE(g.ads->presenter.Present(std::move(ad)));
        std::optional<double> closedAt;
        for (int frame = 0; frame < 600 && !closedAt; ++frame) {
            g.Frames(1);
            if (!g.ads->presenter.showing()) closedAt = g.world->time().unscaledTime() - openedAt;
            // Checked in each frame, the one in which the ad closes included, so a press that
            // closes the ad may not reach the popup as well.
            EXPECT_TRUE(alive.Get()) << "a popup under the ad was pressed";
        }
        ASSERT_TRUE(closedAt);
        EXPECT_GE(*closedAt, c.closedFrom);
        EXPECT_LE(*closedAt, c.closedBy);
        // Fails both when the callback reported false and when it never ran, since the optional is
        // then still empty.
        EXPECT_EQ(watched, true);
        // With the ad gone the player has one second to wait out its pause and press the popup's
        // button.
        g.Run(1.0);
        EXPECT_FALSE(alive.Get()) << "the popup is answered once the ad is gone";
        g.world->RemoveSystem(&player);
        engine::Log::SetStderr(true);
    }
}

// The player keeps the fire buttons it found and looks only into new objects: a button made or
// shown later, or one that goes, must still change where its fingers are.
TEST(ScriptedPlayer, HoldsEveryFireButtonThatShowsAsButtonsComeAndGo) {
    testing_support::GameWorld g;
    engine::Log::SetStderr(false);
    app::ScriptedPlayer player(*g.world);
    g.world->AddSystem(&player);
    std::vector<Down> downs;
    g.world->Service<engine::Input>()->OnFingerDown(
        [&](const engine::Touch& t) { downs.push_back({g.world->time().unscaledTime(), t.fingerId, t.position}); });
    // Two weapons caught, as the hole phase hands them over.
    if (!game::IsLive(game::WeaponManager::instance.Get())) g.assets.Instantiate("Services/WeaponManager");
    ASSERT_TRUE(game::IsLive(game::WeaponManager::instance.Get()));
    game::WeaponManager& registry = *game::WeaponManager::instance.Get();
    // The loop below takes the first two entries by index.
    ASSERT_GE(registry.gameWeapons.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const game::weaponType type = registry.gameWeapons[i].type;
        registry.weaponsInLevel.push_back(type);
        registry.playerCollectedWeapons.push_back(type);
        registry.State(type).isCollected = true;
        registry.State(type).totalAmmo = 1000;
    }
    // Loaded after the registry is filled, so the boss scene starts with both weapons already
    // collected.
    g.scenes.LoadScene(game::kBossScene);

    // After each step: the fingers that went down (none when nothing had to change), finger n on
    // the centre of the n-th button that shows.
    const auto fingersAfter = [&](const char* step) -> std::size_t {
        SCOPED_TRACE(step);
        // Only landings caused by this step count; fingers that simply stay down from an earlier
        // step send no new event.
        downs.clear();
        g.Run(0.5);
        if (downs.empty()) return 0;
        std::vector<glm::vec2> centres;
        // Buttons without a screen rectangle are left out, so the centres are those of the buttons
        // that show, in the world's order, which the finger numbers have to follow.
        for (game::GunEvent* b : g.world->FindObjectsOfType<game::GunEvent>())
            if (const auto rect = b->gameObject().GetComponent<engine::RectTransform>()->ScreenRect()) centres.push_back(rect->center());
        // By finger: a finger lifted and put down again reaches the game a frame after a new one.
        std::stable_sort(downs.begin(), downs.end(), [](const Down& a, const Down& b) { return a.finger < b.finger; });
        // Landings recorded for fingers 2, 0, 1 are now in the order 0, 1, 2. Comparing whole
        // lists catches a missing press, an extra one and a wrong place alike.
        std::vector<glm::vec2> pressed;
        for (const Down& d : downs) pressed.push_back(d.position);
        EXPECT_EQ(pressed, centres);
        return pressed.size();
    };
    g.Run(3.0);  // the fight's buttons show a moment after it starts
    // The list is taken once, and its size is the base for every count below. Starting from two
    // buttons the steps must give 0, 3, 2 and 1: on a change all fingers go down anew, not just
    // the one concerned.
    std::vector<game::GunEvent*> buttons = g.world->FindObjectsOfType<game::GunEvent>();
    ASSERT_FALSE(buttons.empty());
    engine::Transform* container = buttons.front()->transform().parent();
    ASSERT_NE(container, nullptr);

    engine::Object* late = g.assets.Instantiate("UI/WeaponButton", container);
    ASSERT_NE(late, nullptr);
    // Hidden before another frame runs, so the player never sees it showing until the next step.
    late->SetActive(false);
    EXPECT_EQ(fingersAfter("a new button that is hidden"), 0u);
    late->SetActive(true);
    EXPECT_EQ(fingersAfter("the new button shows"), buttons.size() + 1);
    // The first button goes, so the others move down to lower finger numbers. From here on its
    // pointer in the list is stale and only the size is used.
    g.world->Destroy(&buttons.front()->gameObject());
    EXPECT_EQ(fingersAfter("a button goes"), buttons.size());
    late->SetActive(false);
    EXPECT_EQ(fingersAfter("the new button hides"), buttons.size() - 1);
    g.world->RemoveSystem(&player);
    engine::Log::SetStderr(true);
}

}  // namespace
