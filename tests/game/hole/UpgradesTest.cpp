// The upgrade and boost buttons of the hole phase against the real ads layer: coin and ad prices
// and faces, what each purchase sends, the stored levels re-applied at the next phase start, the
// boosts once per scene load, and the level-2 tutorial over the three upgrade buttons.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/sdk/AdStandIns.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/EventsManager.h"
#include "game/boss/BossMananger.h"
#include "game/hole/UpgradePrice.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/game/hole/HoleTestContent.h"

using game::GameConstants;
using game::HoleManager;

namespace {

// An upgrade button as the game's scene has it: a canvas group, the loading state, both faces
// (the coin face with its price), the level label and the loading indicator.
std::string UpgradeButton(const std::string& name, const std::string& handler) {
    // The loading component refers to its objects by full path, so the button has to be a direct
    // child of Canvas.
    const std::string path = "Canvas/" + name;
    // The child names matter: the scene fields patched in SetUp point at Level, WithCoin,
    // WithCoin/Price and WithAd below each button. The handler must name a method of HoleManager
    // on the object Hole.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Button", "onClick": [{"target": "Hole", "component": "HoleManager", "method": ")" + handler + R"("}]},
        {"type": "CanvasGroup"},
        {"type": "QM_RWLoadingManager", "rwLoading": ")" + path + R"(/Loading", "buttonGroup": ")" + path + R"(",
         "shouldCheckForReward": false}],
      "children": [{"name": "Level", "components": [{"type": "Text"}]},
                   {"name": "WithCoin", "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
                   {"name": "WithAd", "active": false},
                   {"name": "Loading", "active": false}]})";
}

// A boost has no price, level or faces. Its canvas group is what shows it as spent, through the
// alpha.
std::string BoostButton(const std::string& name, const std::string& handler) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Button", "onClick": [{"target": "Hole", "component": "HoleManager", "method": ")" + handler + R"("}]},
        {"type": "CanvasGroup"}]})";
}

// Replaces the first match. A missing text fails with the wanted string, since otherwise the scene
// would silently stay unpatched; the assertion leaves this function but not its caller.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

enum class Pay { Coins, Ad };

// Patches the small hole scene with complete buttons, then adds an ads object and an event sender
// that outlive scene loads. Tests set the stored coins and levels, load a level so that the hole
// reads them, tap, and compare the store, the hole and the events sent.
class Upgrades : public hole_tests::HoleSceneTest {
protected:
    void SetUp() override {
        HoleSceneTest::SetUp();
        std::string scene = content.levelScene();
        // The searched texts have to match the base scene character for character, including
        // spaces and trailing commas.
        Replace(scene, R"("timeButton": "Canvas/TimeButton",)", R"("timeButton": "Canvas/TimeButton",
            "timeWithAd": "Canvas/TimeButton/WithAd", "timeWithCoin": "Canvas/TimeButton/WithCoin",
            "timerLevelText": "Canvas/TimeButton/Level", "timerCoinsText": "Canvas/TimeButton/WithCoin/Price",
            "sizeWithAd": "Canvas/SizeButton/WithAd", "sizeWithCoin": "Canvas/SizeButton/WithCoin",
            "sizeLevelText": "Canvas/SizeButton/Level", "sizeCoinsText": "Canvas/SizeButton/WithCoin/Price",
            "powerWithAd": "Canvas/PowerButton/WithAd", "powerWithCoin": "Canvas/PowerButton/WithCoin",
            "powerLevelText": "Canvas/PowerButton/Level", "powerCoinsText": "Canvas/PowerButton/WithCoin/Price",
            "powerPartcile": "Canvas/PowerParticle", "magnetPartcile": "Canvas/MagnetParticle",
            "timeEffect": "Canvas/TimeEffect", "speedButton": "Canvas/SpeedButton",
            "magnetButton": "Canvas/MagnetButton", "timeButtonSide": "Canvas/TimeSideButton",)");
        Replace(scene, R"({"name": "TimeButton", "active": true, "components": [{"type": "Button"}]},)",
                UpgradeButton("TimeButton", "IncreaseTime") + ",");
        Replace(scene, R"({"name": "SizeButton", "active": true, "components": [{"type": "Button"}]},)",
                UpgradeButton("SizeButton", "IncreaseHoleSize") + ",");
        Replace(scene, R"({"name": "PowerButton", "active": true, "components": [{"type": "Button"}]},)",
                UpgradeButton("PowerButton", "IncreasePower") + "," + BoostButton("SpeedButton", "IncreaseSpeed") + "," +
                    BoostButton("MagnetButton", "IncreaseMagnet") + "," +
                    BoostButton("TimeSideButton", "IncreaseeTimeSideButton") + "," +
                    R"({"name": "TimeEffect", "active": false},
                       {"name": "PowerParticle", "components": [{"type": "ParticleEffect"}]},
                       {"name": "MagnetParticle", "active": false, "components": [{"type": "ParticleEffect"}]},)");
        Replace(scene, R"({"name": "Hint1"}, {"name": "Hint2"})",
                R"({"name": "Hint1", "active": false}, {"name": "Hint2", "active": false})");
        // Written before any LoadLevel of the tests, so that each load reads the patched scene.
        content.Write("scenes/level.json", scene);

        ads = ads_test::AddAdsObject(*g.world, {.analytics = false});
        // LoadLevel replaces the scene's objects; without this the ads object would go with them,
        // and a loaded ad or pending reward would be lost.
        g.world->KeepAcrossScenes(ads.ads.Get());
        engine::Object* events = g.world->CreateObject("Events");
        events->AddComponent<game::EventsManager>()->OnAnalyticsReady();
        g.world->KeepAcrossScenes(events);
        // Called from SetUp and not from a constructor, so the override in Boost takes effect.
        Viewer(FirstViewer());
    }
    virtual engine::AdViewer FirstViewer() const { return engine::AdViewer::Watch; }

    // What every rewarded request does from now on; the next ad has loaded when this returns.
    void Viewer(engine::AdViewer viewer) {
        // The script governs requests made from now on, so time has to pass for an ad requested
        // under it to load.
        Script(viewer);
        Run(2.0);
    }
    // Changes the answer to later requests without waiting, so an ad that has already loaded keeps
    // the behaviour it was requested with.
    void Script(engine::AdViewer viewer) {
        engine::AdRequestScript script;
        script.viewer = viewer;
        g.ads->mediation.Script(engine::AdFormat::Rewarded, script);
    }
    void Tap(const std::string& button) {
        engine::Button* b = Get<engine::Button>("Canvas/" + button);
        ASSERT_NE(b, nullptr) << button;
        b->Click();
    }
    // A tap and, when it asks for an ad, the ad to its end.
    void TapAndWait(const std::string& button) {
        Tap(button);
        // Long enough for an ad to play and its reward to arrive; after a coin purchase it is idle
        // time.
        Run(8.0);
    }
    // A button can be blocked on its own or through its canvas group, so both are checked; a
    // button without a group counts by its own flag.
    bool Usable(const std::string& button) const {
        const auto* group = Get<engine::CanvasGroup>("Canvas/" + button);
        return Get<engine::Button>("Canvas/" + button)->interactable && (!group || group->interactable);
    }
    // The upgrade and rewarded events sent so far, as "Upgrades/Time" or "Rewarded_Items/Clicked".
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        // Events without parameters are skipped, so reading the first one is valid. The order of
        // sending is kept, and tests compare it.
        for (const auto& e : g.analytics->log.events())
            if ((e.name == "Upgrades" || e.name == "Rewarded_Items") && !e.params.empty())
                out.push_back(e.name + "/" + e.params[0].name);
        return out;
    }
    // Reads the first record, the gun, at its first weapon level. The registry outlives scene
    // loads, and so does a raised damage.
    float GunDamage() const { return registry->gameWeapons[0].weaponLevelPrefab[0].damage; }

    ads_test::AdsObject ads;
};

TEST_F(Upgrades, PricesFollowTheStoredLevelAndHoldAtTheLargestIntFromLevelThirtyFive) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        int level;
        int price;
    } table[] = {{1, 250}, {2, 400}, {3, 640}, {5, 1638}, {9, 10737}, {34, 1361129467}, {35, kMax}, {60, kMax}};
    // Each level costs 1.6 times the one before: 250, 400, 640, and 1638 from 1638.4 at level 5.
    // Level 34 still fits an int; level 35 would be about 2.18 billion, above the limit of
    // 2147483647, so the price stays at that limit.
    for (const auto& row : table) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(game::UpgradePrice(row.level), row.price);
    }

    // Shown on the buttons: a price no balance reaches sends the size button to its ad face.
    GameConstants::AddCoins(1000000);
    GameConstants::SetTimerUpgradeLevel(5);
    GameConstants::SetSizeUpgradeLevel(35);
    LoadLevel(3);
    EXPECT_EQ(TextOf("Canvas/TimeButton/Level"), "Time Lv. 5");
    // The price text begins with a space, which is part of the expected string.
    EXPECT_EQ(TextOf("Canvas/TimeButton/WithCoin/Price"), " 1638");
    EXPECT_EQ(TextOf("Canvas/SizeButton/WithCoin/Price"), " 2147483647");
    EXPECT_TRUE(Shown("Canvas/TimeButton/WithCoin"));
    EXPECT_FALSE(Shown("Canvas/TimeButton/WithAd"));
    EXPECT_TRUE(Shown("Canvas/SizeButton/WithAd"));
    EXPECT_FALSE(Shown("Canvas/SizeButton/WithCoin"));
}

TEST_F(Upgrades, EachUpgradeIsPaidWithCoinsOrAnAdAndOnlyTheAdSendsRewardedEvents) {
    const struct {
        const char* name;
        const char* button;
        int coins;
        float timeLeft;
        Pay pay;
        const char* kind;  // the Upgrades event's parameter
    } cases[] = {
        {"time, 40 s left", "TimeButton", 10000, 40, Pay::Coins, "Time"},
        {"time, 50 s left: an ad though coins suffice", "TimeButton", 10000, 50, Pay::Ad, "Time"},
        {"time, too few coins", "TimeButton", 100, 10, Pay::Ad, "Time"},
        {"size with coins", "SizeButton", 10000, 20, Pay::Coins, "Size"},
        {"size, too few coins", "SizeButton", 100, 20, Pay::Ad, "Size"},
        {"power with coins", "PowerButton", 10000, 20, Pay::Coins, "Power"},
        {"power, too few coins", "PowerButton", 100, 20, Pay::Ad, "Power"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the balance directly, because AddCoins would add to what the previous case left.
        GameConstants::Store().SetInt(GameConstants::coinsCurrency, c.coins);
        // Level 1 fixes the price at 250, between the two balances used: 10000 can pay it and 100
        // cannot.
        GameConstants::SetTimerUpgradeLevel(1);
        GameConstants::SetSizeUpgradeLevel(1);
        GameConstants::SetPowerUpgradeLevel(1);
        Run(2.0);  // the next ad loads
        LoadLevel(3);
        HoleManager::currentTime = c.timeLeft;
        // One frame lets the time button take the new time into account before its face is read.
        Frame();
        const bool adFace = Shown(std::string("Canvas/") + c.button + "/WithAd");
        EXPECT_EQ(adFace, c.pay == Pay::Ad);
        const float damage = GunDamage();
        // Drops the events of loading and of earlier cases, leaving those of this tap.
        g.analytics->log.Clear();

        TapAndWait(c.button);

        // An ad purchase leaves the balance alone, even in the case where the coins would have
        // sufficed.
        EXPECT_EQ(GameConstants::GetCoins(), c.pay == Pay::Coins ? c.coins - 250 : c.coins);
        const std::string upgrade = std::string("Upgrades/") + c.kind;
        // The order is checked too: the click, the ad's success, and then the upgrade it grants.
        // Coins send the upgrade alone.
        const std::vector<std::string> expected = c.pay == Pay::Coins
            ? std::vector<std::string>{upgrade}
            : std::vector<std::string>{"Rewarded_Items/Clicked", "Rewarded_Items/Success", upgrade};
        EXPECT_EQ(Sent(), expected);
        const std::string kind = c.kind;
        if (kind == "Time") {
            EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 2);
            // One level is worth one second. The eight seconds waited after the tap take nothing
            // off the clock, or this equality would fail.
            EXPECT_FLOAT_EQ(HoleManager::currentTime, c.timeLeft + 1);
            EXPECT_EQ(TextOf("Canvas/TimerCanvas/Timer"), "00:" + std::to_string(static_cast<int>(c.timeLeft) + 1));
            EXPECT_FALSE(Shown("Canvas/TimeEffect"));  // 0.4 s after the grant
        } else if (kind == "Size") {
            EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 2);
            EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.3f);
        } else {
            EXPECT_EQ(GameConstants::GetPowerUpgradeLevel(), 2);
            EXPECT_FLOAT_EQ(GunDamage(), damage + 0.5f);
        }
        // The button already shows the price of level 2.
        EXPECT_EQ(TextOf(std::string("Canvas/") + c.button + "/WithCoin/Price"), " 400");
    }
}

TEST_F(Upgrades, PowerIsPaidWithCoinsEvenWhileItsButtonShowsTheAdFace) {
    // A damage of 50 makes the power button show its ad face, yet the tap itself looks at the
    // balance: 10000 - 250 leaves 9750, the damage rises past 50, and no ad is shown.
    registry->gameWeapons[0].weaponLevelPrefab[0].damage = 50;  // every weapon of the level at the cap
    GameConstants::Store().SetInt(GameConstants::coinsCurrency, 10000);
    LoadLevel(3);
    ASSERT_TRUE(Shown("Canvas/PowerButton/WithAd"));
    ASSERT_FALSE(Shown("Canvas/PowerButton/WithCoin"));
    g.analytics->log.Clear();
    TapAndWait("PowerButton");
    EXPECT_EQ(GameConstants::GetCoins(), 9750);
    EXPECT_FLOAT_EQ(GunDamage(), 50.5f);
    EXPECT_EQ(GameConstants::GetPowerUpgradeLevel(), 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"Upgrades/Power"});
    EXPECT_FALSE(g.ads->presenter.showing());
}

TEST_F(Upgrades, AnAdAnsweredAfterItsSceneWasReloadedGrantsNothing) {
    // Without coins the size button has to ask for an ad, which gives the reload something to
    // interrupt.
    GameConstants::Store().SetInt(GameConstants::coinsCurrency, 0);
    LoadLevel(3);
    Tap("SizeButton");
    LoadLevel(3);  // the asking hole is gone before the reward arrives
    Run(8.0);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 1);
    EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.0f);
}

TEST_F(Upgrades, StoredLevelsAreReappliedAtTheNextPhaseStartOnTopOfEarlierDamage) {
    GameConstants::SetisPlayedFisrtTime(1);  // past the tutorial, whose steps lock the buttons on any level
    // Covers the 650 for two time levels (250 + 400) and the 250 each for size and power.
    GameConstants::Store().SetInt(GameConstants::coinsCurrency, 100000);
    LoadLevel(3);
    TapAndWait("TimeButton");
    TapAndWait("TimeButton");
    TapAndWait("SizeButton");
    TapAndWait("PowerButton");
    ASSERT_EQ(GameConstants::GetTimerUpgradeLevel(), 3);
    ASSERT_EQ(GameConstants::GetSizeUpgradeLevel(), 2);
    ASSERT_EQ(GameConstants::GetPowerUpgradeLevel(), 2);
    // The gun starts at 10, and the power purchase adds 0.5.
    ASSERT_FLOAT_EQ(GunDamage(), 10.5f);

    // A lost fight leaves the levels stored; the next phase start applies them again.
    game::BossMananger::Dead = false;
    // Counted before the reload, so that a size event sent by the re-application would show up as
    // a difference.
    const int sizeUpgradeEvents = [&] {
        int n = 0;
        for (const std::string& e : Sent()) n += e == "Upgrades/Size";
        return n;
    }();
    LoadLevel(3);
    // A phase starts with 20 s, and stored level 3 stands for two steps of one second.
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 22.0f);
    EXPECT_EQ(TextOf("Canvas/TimerCanvas/Timer"), "00:22");
    EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.3f);  // one size step, silent
    EXPECT_FLOAT_EQ(Hole().targetScale.z, 1.3f);
    // A bought step starts the pop; the re-applied one sets the goal scale without it.
    EXPECT_FALSE(Hole().playStartAnim);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 2);
    int sizeEventsNow = 0;
    for (const std::string& e : Sent()) sizeEventsNow += e == "Upgrades/Size";
    EXPECT_EQ(sizeEventsNow, sizeUpgradeEvents);
    // The registry kept the 10.5 from before the reload, and the phase start adds the stored step
    // on top of it.
    EXPECT_FLOAT_EQ(GunDamage(), 11.0f);  // the purchase's 0.5 and the re-application's 0.5

    // After a won fight the levels start from 1 again; one bought since is re-applied on a retry.
    game::BossMananger::Dead = true;
    // The stored levels are set back by hand here, as no fight is played.
    GameConstants::SetTimerUpgradeLevel(1);
    GameConstants::SetSizeUpgradeLevel(1);
    GameConstants::SetPowerUpgradeLevel(1);
    LoadLevel(4);
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 20.0f);
    TapAndWait("TimeButton");
    LoadLevel(4);
    // Level 2 was bought after the reset, so the retry adds its single step to the 20 s.
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 21.0f);

    // A stored level at the largest int is applied in one go, not step by step.
    GameConstants::SetTimerUpgradeLevel(std::numeric_limits<int>::max());
    LoadLevel(4);
    // The largest int stands for 2147483646 steps above level 1; a loop over them would hold up
    // the load.
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 20.0f + 2147483646.0f);
}

// Runs the boost test once per button name. The first ad is loaded with a viewer who skips it, so
// the test begins with a refusal.
class Boost : public Upgrades, public ::testing::WithParamInterface<const char*> {
protected:
    engine::AdViewer FirstViewer() const override { return engine::AdViewer::Skip; }
};

TEST_P(Boost, WorksOncePerSceneLoadAndASkippedAdSpendsNothing) {
    const std::string button = GetParam();
    LoadLevel(3);
    auto* agent = Get<engine::NavMeshAgent>("Hole");
    const float speed = agent->speed;
    const glm::vec3 magnet = Find("Hole/Magnet")->transform().localScale();
    const float time = HoleManager::currentTime;

    Tap(button);  // the loaded ad is skipped; the one loaded after it is watched
    // Set after the tap, so the ad already loaded is still skipped and the next one requested is
    // watched.
    Script(engine::AdViewer::Watch);
    Run(8.0);
    // A skipped ad must leave the boost available and the speed, magnet and clock as they were.
    EXPECT_TRUE(Usable(button));
    EXPECT_FLOAT_EQ(agent->speed, speed);
    EXPECT_EQ(Find("Hole/Magnet")->transform().localScale(), magnet);
    EXPECT_FLOAT_EQ(HoleManager::currentTime, time);

    TapAndWait(button);
    if (button == "SpeedButton") {
        EXPECT_FLOAT_EQ(agent->speed, speed * 1.5f);
    }
    if (button == "MagnetButton") {
        // Two amounts are added: 1 on each axis and a further 0.1 on x and z, which makes (1.1, 1,
        // 1.1) in all.
        EXPECT_EQ(Find("Hole/Magnet")->transform().localScale(), magnet + glm::vec3(1.0f) + glm::vec3(0.1f, 0, 0.1f));
        EXPECT_TRUE(Shown("Canvas/MagnetParticle"));
    }
    if (button == "TimeSideButton") {
        // The side button adds five seconds without raising the stored time level, so nothing is
        // re-applied later. Its effect is still shown here, whereas the time upgrade's is hidden
        // again after the same wait.
        EXPECT_FLOAT_EQ(HoleManager::currentTime, time + 5);
        EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 1);
        EXPECT_TRUE(Shown("Canvas/TimeEffect"));
    }
    EXPECT_FALSE(Usable(button));
    EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("Canvas/" + button)->alpha, 0.5f);
    // An unchanged count after the next tap shows that not even the click event goes out for a
    // spent boost.
    const auto sent = Sent().size();
    TapAndWait(button);  // spent for this load
    EXPECT_EQ(Sent().size(), sent);

    LoadLevel(3);  // a new scene load brings the boost back
    EXPECT_TRUE(Usable(button));
}

INSTANTIATE_TEST_SUITE_P(Upgrades, Boost, ::testing::Values("SpeedButton", "MagnetButton", "TimeSideButton"));

TEST_F(Upgrades, TheLevelTwoTutorialLeadsThroughTimeSizeAndPowerOnceFromAFreshInstall) {
    GameConstants::Store().SetInt(GameConstants::coinsCurrency, 10000);
    // The tutorial depends on this stored flag being 0; its last step sets it to 1.
    ASSERT_EQ(GameConstants::GetisPlayedFisrtTime(), 0);
    LoadLevel(2);
    // Joins the visible hints into a string, so that one comparison proves which hint is shown and
    // that the others are hidden. The next helper does the same for the usable buttons.
    const auto shown = [&] {
        return std::string(Shown("Canvas/Tutorial2/Hint0") ? "0" : "") + (Shown("Canvas/Tutorial2/Hint1") ? "1" : "") +
               (Shown("Canvas/Tutorial2/Hint2") ? "2" : "");
    };
    const auto usable = [&] {
        return std::string(Usable("TimeButton") ? "t" : "") + (Usable("SizeButton") ? "s" : "") +
               (Usable("PowerButton") ? "p" : "");
    };
    EXPECT_TRUE(Shown("Canvas/Tutorial2"));
    EXPECT_EQ(shown(), "0");
    // One button is usable at a time, which forces the order time, size, power.
    EXPECT_EQ(usable(), "t");
    EXPECT_FALSE(Shown("Canvas/LeftBar"));

    TapAndWait("TimeButton");
    // A completed purchase moves the tutorial on, handing over to the next hint and button.
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(usable(), "s");
    TapAndWait("SizeButton");
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(usable(), "p");
    TapAndWait("PowerButton");
    EXPECT_FALSE(Shown("Canvas/Tutorial2"));
    EXPECT_EQ(usable(), "tsp");
    EXPECT_TRUE(Shown("Canvas/LeftBar"));
    EXPECT_TRUE(Shown("Canvas/RightBar"));
    EXPECT_EQ(GameConstants::GetisPlayedFisrtTime(), 1);
    // Three upgrades at the level 1 price of 250.
    EXPECT_EQ(GameConstants::GetCoins(), 10000 - 750);  // each tap bought its upgrade
    EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 2);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 2);
    EXPECT_EQ(GameConstants::GetPowerUpgradeLevel(), 2);

    // Done once: level 2 again shows no tutorial. The power button's end step still runs on any
    // level, showing the side bars again.
    LoadLevel(2);
    EXPECT_FALSE(Shown("Canvas/Tutorial2"));
    EXPECT_EQ(usable(), "tsp");
    LoadLevel(4);
    // Hidden by hand, so that seeing it again proves that the power button's end step ran outside
    // the tutorial level.
    Find("Canvas/LeftBar")->SetActive(false);
    TapAndWait("PowerButton");
    EXPECT_TRUE(Shown("Canvas/LeftBar"));
    EXPECT_EQ(GameConstants::GetisPlayedFisrtTime(), 1);
}

}  // namespace
