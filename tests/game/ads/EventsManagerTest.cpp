/*
 * Checks what the event manager sends, drops and stores, by reading the world's analytics log, its
 * key-value store and captured log lines. A report reaches the SDK only after OnAnalyticsReady.
 * The first frame reads the install date, counts the days and starts the session clock, so a test
 * that needs a stored date sets it before that frame; destroying a ready manager sends the session
 * length. One table of reports, each with its expected event, serves both the normal and the
 * failing send.
 */
#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/ads/EventsManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"
#include "tests/game/ads/AnalyticsTestSupport.h"

using analytics_test::DaysAgo;
using analytics_test::Events;
using engine::AnalyticsEvent;
using game::EventsManager;
using testing_support::GameWorld;

namespace {

// The world owns the manager; the pointer is borrowed. When a live manager already exists, the new
// one destroys itself while it is being added, so the result must not be kept.
EventsManager* AddManager(GameWorld& g, const char* name = "EventsManager") {
    return g.world->CreateObject(name)->AddComponent<EventsManager>();
}

// Keeps expected log lines off stderr while capturing them. The destructor turns stderr on rather
// than restoring an earlier setting, so an inner QuietLog would end the silence of an outer one.
struct QuietLog {
    QuietLog() { engine::Log::SetStderr(false); }
    ~QuietLog() { engine::Log::SetStderr(true); }
    engine::LogCapture capture;
};

using LS = EventsManager::LevelState;
using RT = EventsManager::RewardTypes;
using MS = EventsManager::MenuState;
using UT = EventsManager::UpgradesType;

struct Report {
    const char* label;
    std::function<void(EventsManager&)> send;
    AnalyticsEvent expected;
};

// Every report the game makes, with the event it must become. The stored level is 7.
std::vector<Report> AllReports() {
    // The value types are part of the check: levels, days and session length go out as text,
    // upgrade and shop numbers as integers. In the reward rows the menu state is the parameter's
    // name and the reward its value, so Magnet with Clicked gives {"Clicked", "Magnet"}. The
    // version row relies on gameversion being set to "2.4.1" by the test.
    return {
        {"level started", [](EventsManager& m) { m.LogLevelEvents(LS::Level_Started); }, {"sdk", "Levels", {{"Level_Started", "7"}}}},
        {"level mid", [](EventsManager& m) { m.LogLevelEvents(LS::Level_Mid); }, {"sdk", "Levels", {{"Level_Mid", "7"}}}},
        {"attempts carry the level, not the attempts",
         [](EventsManager& m) { m.LogLevelEvents(LS::Level_Attempts); },
         {"sdk", "Levels", {{"Level_Attempts", "7"}}}},
        {"level win", [](EventsManager& m) { m.LogLevelEvents(LS::Level_Win); }, {"sdk", "Levels", {{"Level_Win", "7"}}}},
        {"level lose", [](EventsManager& m) { m.LogLevelEvents(LS::Level_Lose); }, {"sdk", "Levels", {{"Level_Lose", "7"}}}},
        {"level revived", [](EventsManager& m) { m.LogLevelEvents(LS::Level_Revived); }, {"sdk", "Levels", {{"Level_Revived", "7"}}}},
        {"level completed", [](EventsManager& m) { m.LogLevelEvents(LS::Level_Completed); }, {"sdk", "Levels", {{"Level_Completed", "7"}}}},
        {"time upgrade, an integer", [](EventsManager& m) { m.LogUpgradeEvents(UT::Time, 2); }, {"sdk", "Upgrades", {{"Time", 2}}}},
        {"power upgrade", [](EventsManager& m) { m.LogUpgradeEvents(UT::Power, 5); }, {"sdk", "Upgrades", {{"Power", 5}}}},
        {"rewarded magnet clicked", [](EventsManager& m) { m.LogRewardedEvents(RT::Magnet, MS::Clicked); },
         {"sdk", "Rewarded_Items", {{"Clicked", "Magnet"}}}},
        {"rewarded skin success", [](EventsManager& m) { m.LogRewardedEvents(RT::Skin, MS::Success); },
         {"sdk", "Rewarded_Items", {{"Success", "Skin"}}}},
        {"rewarded coin clicked", [](EventsManager& m) { m.LogRewardedEvents(RT::Coin, MS::Clicked); },
         {"sdk", "Rewarded_Items", {{"Clicked", "Coin"}}}},
        {"shop skin", [](EventsManager& m) { m.LogShopSkinEvents(4); }, {"sdk", "Shop", {{"Skins", 4}}}},
        {"shop weapon", [](EventsManager& m) { m.LogShopWeaponEvents(2); }, {"sdk", "Shop", {{"Weapons", 2}}}},
        {"first open", [](EventsManager& m) { m.LogFirstOpenEvent(); }, {"sdk", "Quagmora_FirstOpen", {}}},
        {"game version", [](EventsManager& m) { m.LogGameVersionOpenEvent(); }, {"sdk", "Quagmora_GameVersion", {{"Version", "2.4.1"}}}},
        {"day count", [](EventsManager& m) { m.SendDayAnalysisEvent(5); }, {"sdk", "Day_Analysis", {{"Days", "5"}}}},
        {"session length", [](EventsManager& m) { m.SendUserSessionEvent(12.5f); },
         {"sdk", "User_Session", {{"SessionPlayed", "12.5"}}}},
    };
}

}  // namespace

TEST(EventsManager, ReportsBeforeReadyAreDroppedAndAfterItSentExactly) {
    GameWorld g;
    g.store.SetInt("Quagmora_Level", 7);
    // Not equal to the level, so a Level_Attempts report that carried the attempts would show 3
    // and fail.
    g.store.SetInt("Quagmora_AttemptsTaken", 3);
    EventsManager* m = AddManager(g);
    m->gameversion = "2.4.1";
    g.Frames(2);
    auto& log = g.analytics->log;
    log.Clear();

    const auto reports = AllReports();
    for (const Report& r : reports) {
        SCOPED_TRACE(r.label);
        r.send(*m);
        EXPECT_TRUE(log.events().empty()) << "sent before ready";
    }

    m->OnAnalyticsReady();
    // The list can run just once per manager in the ready state, because its first-open row sends
    // a single time. The dropped call in the loop above doesn't use that up.
    for (const Report& r : reports) {
        SCOPED_TRACE(r.label);
        log.Clear();
        r.send(*m);
        ASSERT_EQ(log.events().size(), 1u);
        EXPECT_EQ(log.events()[0], r.expected);
    }

    // The menu, boss and claim senders send nothing, ready or not.
    log.Clear();
    m->LogMenusEvents(EventsManager::MenuTypes::ShopMenu, MS::Shown);
    m->LogBossKilledEvents();
    m->LogClaimSkinRWEvents(3);
    EXPECT_TRUE(log.events().empty());
}

// A failure has to end in the manager: no exception reaches the game, one Info line names the
// event, and nothing enters the analytics log. No level is stored here, since only the event names
// are compared.
TEST(EventsManager, AFailingSendIsLoggedAndDroppedForEveryEvent) {
    GameWorld g;
    EventsManager* m = AddManager(g);
    m->gameversion = "2.4.1";
    g.Frames(1);
    m->OnAnalyticsReady();
    g.analytics->log.Clear();
    g.analytics->sdk.SetSendFailure("network down");

    for (const Report& r : AllReports()) {
        SCOPED_TRACE(r.label);
        // A new capture for each report, so the count of 1 and front() speak of this send alone.
        QuietLog quiet;
        EXPECT_NO_THROW(r.send(*m));
        const std::string line = "EventsManager: logging the event \"" + r.expected.name + "\" failed: network down";
        ASSERT_EQ(quiet.capture.Count(line), 1);
        EXPECT_EQ(quiet.capture.Lines().front().level, engine::LogLevel::Info);
    }
    EXPECT_TRUE(g.analytics->log.events().empty());
    g.analytics->sdk.SetSendFailure("");
}

// Instance() gives callers a usable object even when no manager exists: a placeholder that isn't
// ready, so its reports are dropped. The same one is returned until a real manager is added, after
// which a kept reference to it would miss the real one.
TEST(EventsManager, WithoutAManagerThePlaceholderSendsNothing) {
    GameWorld g;
    EventsManager& placeholder = EventsManager::Instance();
    EXPECT_FALSE(game::IsLive(&placeholder));
    EXPECT_FALSE(placeholder.isInitialized);
    placeholder.LogLevelEvents(LS::Level_Attempts);
    placeholder.LogLevelEvents(LS::Level_Lose);
    EXPECT_TRUE(Events(g).empty());
    EXPECT_EQ(&EventsManager::Instance(), &placeholder);

    // A real manager replaces it.
    EventsManager* m = AddManager(g);
    EXPECT_EQ(&EventsManager::Instance(), m);
}

TEST(EventsManager, ASecondCopyDestroysItselfAndTheSurvivorKeepsItsReadyFlagAcrossScenes) {
    GameWorld g;
    EventsManager* first = AddManager(g, "First");
    first->OnAnalyticsReady();
    EventsManager* second = AddManager(g, "Second");
    engine::Ref<engine::Object> secondObject = second->gameObject().ref();
    EXPECT_FALSE(secondObject.Get());
    EXPECT_EQ(EventsManager::instance.Get(), first);
    EXPECT_TRUE(first->gameObject().keepAcrossScenes());

    // Held as a Ref, not a pointer: had the scene switch destroyed the manager, the check would
    // read null instead of a dangling address.
    engine::Ref<EventsManager> survivor(first);
    g.Frames(1);
    g.world->DestroySceneObjects();  // what a scene switch does
    ASSERT_TRUE(survivor.Get());
    EXPECT_TRUE(survivor->isInitialized);
    EXPECT_EQ(&EventsManager::Instance(), survivor.Get());
}

// With no date stored, today is written and no day count is logged. A later launch on the same day
// also counts 0 but does log Days:0.
TEST(EventsManager, FirstStartStoresTodayAndCountsZero) {
    GameWorld g;
    QuietLog quiet;
    EventsManager* m = AddManager(g);
    g.Frames(1);
    EXPECT_EQ(m->daysSinceInstallation, 0);
    EXPECT_EQ(g.store.GetString("InstallDate"), DaysAgo(0));
    EXPECT_EQ(quiet.capture.Count("Days:"), 0);
    EXPECT_FALSE(quiet.capture.ContainsError("InstallDate"));
}

// What counts is whether the key was there, not its age or whether it can be read: "last tuesday"
// still marks a later launch.
TEST(EventsManager, FirstOpenGoesOutOnlyInTheLaunchThatFoundNoInstallDateAndOnlyOnce) {
    const struct {
        const char* label;
        std::function<void(engine::KeyValueStore&)> store;
        int sent;
    } cases[] = {
        {"the first launch of an install", [](auto&) {}, 1},
        {"a later launch the same day", [](auto& s) { s.SetString("InstallDate", DaysAgo(0)); }, 0},
        {"a later launch", [](auto& s) { s.SetString("InstallDate", DaysAgo(12)); }, 0},
        {"a later launch with an unreadable date", [](auto& s) { s.SetString("InstallDate", "last tuesday"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameWorld g;
        QuietLog quiet;
        c.store(g.store);
        EventsManager* m = AddManager(g);
        g.Frames(1);
        m->LogFirstOpenEvent();  // before the SDK is ready: dropped, but what the launch found is kept
        g.Frames(3);
        // The day count was dropped in the frames above, so from here the log can hold first-open
        // events only and its size is their number.
        m->OnAnalyticsReady();
        m->LogFirstOpenEvent();
        m->LogFirstOpenEvent();  // wired twice, or called again later in the run
        EXPECT_EQ(static_cast<int>(Events(g).size()), c.sent);
        if (c.sent) {
            EXPECT_EQ(Events(g)[0], (AnalyticsEvent{"sdk", "Quagmora_FirstOpen", {}}));
        }
    }
}

// DaysAgo steps back in calendar days, so month ends and leap days come out right: one day before
// 2024-03-01 is 2024-02-29.
TEST(EventsManager, AStoredInstallDateCountsWholeDaysSinceIt) {
    for (const int days : {0, 1, 3, 400}) {
        SCOPED_TRACE(days);
        GameWorld g;
        QuietLog quiet;
        g.store.SetString("InstallDate", DaysAgo(days));
        EventsManager* m = AddManager(g);
        g.Frames(1);
        EXPECT_EQ(m->daysSinceInstallation, days);
        EXPECT_EQ(quiet.capture.Count("Days:" + std::to_string(days)), 1);
        // The stored date has to stay as it was; written anew as today, it would make the next
        // launch count from 0 again.
        EXPECT_EQ(g.store.GetString("InstallDate"), DaysAgo(days)) << "rewritten";
    }
}

TEST(EventsManager, AnUnreadableInstallDateIsLoggedRewrittenAsTodayAndCountsZero) {
    // The rows break the YYYY-MM-DD form in different ways. 2023-02-29 fits the pattern but 2023
    // is no leap year, and 2024-+1-05 has the right length but a sign where a digit belongs. A
    // number under the key reads as an empty text, which the error line shows as two quotes.
    const struct {
        const char* label;
        std::function<void(engine::KeyValueStore&)> store;
        const char* shown;  // what the error line quotes
    } cases[] = {
        {"words", [](auto& s) { s.SetString("InstallDate", "last tuesday"); }, "last tuesday"},
        {"another pattern", [](auto& s) { s.SetString("InstallDate", "2024/01/05"); }, "2024/01/05"},
        {"no such month", [](auto& s) { s.SetString("InstallDate", "2024-13-01"); }, "2024-13-01"},
        {"no such day", [](auto& s) { s.SetString("InstallDate", "2023-02-29"); }, "2023-02-29"},
        {"short year", [](auto& s) { s.SetString("InstallDate", "24-01-05"); }, "24-01-05"},
        {"signed parts", [](auto& s) { s.SetString("InstallDate", "2024-+1-05"); }, "2024-+1-05"},
        {"empty", [](auto& s) { s.SetString("InstallDate", ""); }, "\"\""},
        {"a number, not a text", [](auto& s) { s.SetInt("InstallDate", 20240105); }, "\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameWorld g;
        QuietLog quiet;
        c.store(g.store);
        EventsManager* m = AddManager(g);
        m->OnAnalyticsReady();  // ready before the first frame: the day event goes out
        g.Frames(1);

        EXPECT_EQ(m->daysSinceInstallation, 0);
        EXPECT_EQ(g.store.GetString("InstallDate"), DaysAgo(0));
        EXPECT_TRUE(quiet.capture.ContainsError("\"InstallDate\""));
        EXPECT_TRUE(quiet.capture.ContainsError(c.shown));
        ASSERT_EQ(Events(g).size(), 1u);
        EXPECT_EQ(Events(g)[0], (AnalyticsEvent{"sdk", "Day_Analysis", {{"Days", "0"}}}));
        // The bad date must not cut the first frame short: the session clock still starts.
        EXPECT_FLOAT_EQ(m->sessionStartTime, static_cast<float>(g.world->time().time()));
        EXPECT_GT(m->sessionStartTime, 0.0f);
    }
}

// Game time advances by 2 s and then 1 s; the 5 s at time scale 0 add nothing, so about 3 of the 8
// seconds are sent.
TEST(EventsManager, TheSessionLengthIsSentAtDestructionInGameTimeWithoutPauses) {
    GameWorld g;
    EventsManager* m = AddManager(g);
    g.Frames(1);  // the session starts here
    m->OnAnalyticsReady();
    g.Run(2.0);
    g.world->time().SetTimeScale(0);
    g.Run(5.0);  // paused: not counted
    g.world->time().SetTimeScale(1);
    g.Run(1.0);
    g.analytics->log.Clear();
    g.world->Destroy(&m->gameObject());
    g.Frames(1);

    ASSERT_EQ(Events(g).size(), 1u);
    const AnalyticsEvent& e = Events(g)[0];
    EXPECT_EQ(e.name, "User_Session");
    ASSERT_EQ(e.params.size(), 1u);
    EXPECT_EQ(e.params[0].name, "SessionPlayed");
    const auto* text = std::get_if<std::string>(&e.params[0].value);
    ASSERT_TRUE(text);
    float seconds = 0;
    // from_chars takes a point as the decimal mark whatever the locale. A text such as "3,02"
    // would stop at the comma, give 3 and pass the range check, which is why the comma is looked
    // for separately.
    std::from_chars(text->data(), text->data() + text->size(), seconds);
    EXPECT_NEAR(seconds, 3.0f, 0.05f);
    EXPECT_EQ(text->find(','), std::string::npos);
}
