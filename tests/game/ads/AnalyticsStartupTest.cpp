/*
 * Runs the analytics start-up end to end, from a scene's event wiring to the events that come out.
 * The first test loads a scene in a GameWorld and steps it frame by frame, to see what is dropped
 * before the SDK is ready and what follows after. The other two drive app::Runtime from start to
 * shutdown and read back analytics.jsonl from its data directory. Each test works in its own
 * temporary directory, and a Runtime has to be destroyed before the file is read, as its teardown
 * sends the last event.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Runtime.h"
#include "engine/log/Log.h"
#include "game/ScreenNames.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/EventsManager.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "game/GameSetup.h"
#include "tests/game/ads/AnalyticsTestSupport.h"

namespace fs = std::filesystem;
using testing_support::GameWorld;

namespace {

// A launch scene wired the way the game's is: the analytics start-up's initialized event makes the
// event manager ready, then sends the device model and the first-open and version events.
constexpr const char* kLaunchScene = R"({"objects": [
  {"name": "EventsManager", "components": [{"type": "EventsManager", "gameversion": "1.0.7"}]},
  {"name": "AnalyticsManager", "components": [
    {"type": "AnalyticsManager"},
    {"type": "ZorvAnalysisManager", "analyticsType": "ANALYTICS_SDK",
     "OnAnalyticsInitialized": [
       {"target": "EventsManager", "component": "EventsManager", "method": "OnAnalyticsReady"},
       {"target": "AnalyticsManager", "component": "ZorvAnalysisManager", "method": "SendDevicModel"},
       {"target": "EventsManager", "component": "EventsManager", "method": "LogFirstOpenEvent"},
       {"target": "EventsManager", "component": "EventsManager", "method": "LogGameVersionOpenEvent"}]},
    {"type": "ZorvSessionTimeManager", "sessionTimeMethod": "Coroutine"}]}
]})";

// Scene directory on disk for one test. The root carries the running test's name, so tests of this
// suite don't share files. Two tests also put their data directory under it, so the destructor
// clears that too.
struct TempContent {
    TempContent() {
        // current_test_info() is null outside a running test, so this type can be built only while
        // a test runs.
        root = fs::temp_directory_path() /
               ("qm-analytics-start-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "content" / "scenes");
        std::ofstream(root / "content" / "scenes" / "Launch.json") << kLaunchScene;
        // A program starts only where its fallback scene can be played.
        std::ofstream(root / "content" / "scenes" / "level.json") << R"({"objects": []})";
    }
    ~TempContent() { fs::remove_all(root); }
    fs::path root;
};

}  // namespace

TEST(AnalyticsStartup, TheWiredLaunchSceneSendsDeviceFirstOpenAndVersionOnceTheSdkIsReady) {
    TempContent content;
    // Declared after content, so the world is destroyed before the scene files it was given are
    // removed.
    GameWorld g((content.root / "content").string());
    engine::Log::SetStderr(false);
    ASSERT_TRUE(g.scenes.LoadSceneNow(game::kLaunchScene).ok());
    auto* events = game::EventsManager::instance.Get();
    ASSERT_TRUE(events);
    EXPECT_TRUE(game::AnalyticsManager::instance.Get());

    g.Frames(1);  // the day count comes before the SDK is ready: dropped
    EXPECT_FALSE(events->isInitialized);
    EXPECT_TRUE(analytics_test::Events(g).empty());
    g.Frames(1);
    engine::Log::SetStderr(true);
    EXPECT_TRUE(events->isInitialized);
    // The order is that of the listeners in the scene's OnAnalyticsInitialized list.
    // OnAnalyticsReady stands first there, or the reports after it would be dropped. No
    // Day_Analysis appears: a report made too early is not kept for later.
    const std::vector<engine::AnalyticsEvent> expected = {
        {"sdk", "DeviceModel", {{"Name", "Desktop"}, {"isLowEnd", "False"}}},
        {"sdk", "Quagmora_FirstOpen", {}},
        {"sdk", "Quagmora_GameVersion", {{"Version", "1.0.7"}}},
    };
    EXPECT_EQ(analytics_test::Events(g), expected);

    // A report from the game now goes out.
    events->LogLevelEvents(game::EventsManager::LevelState::Level_Started);
    EXPECT_EQ(analytics_test::Events(g).back(),
              (engine::AnalyticsEvent{"sdk", "Levels", {{"Level_Started", "1"}}}));
}

TEST(AnalyticsStartup, AHeadlessRunFromAFreshDataDirectoryLeavesItsEventsInTheFile) {
    TempContent content;
    const fs::path data = content.root / "data";
    {
        engine::Log::SetStderr(false);
        // With a step of 1/60 s the loop below ends after 300 frames. The added 1/120 is half a
        // frame, so a sum that rounds to just under 5.0 doesn't cost a 301st.
        app::Runtime runtime({(content.root / "content").string(), data.string(), 1, 1.0 / 60});
        ASSERT_TRUE(runtime.Start(game::kLaunchScene).ok());
        while (runtime.runSeconds() + 1.0 / 120 < 5.0) runtime.Frame();
        runtime.Shutdown();
    }  // the session event goes out as the run's objects go
    engine::Log::SetStderr(true);

    std::ifstream in(data / "analytics.jsonl");
    ASSERT_TRUE(in) << "no analytics.jsonl in " << data;
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["backend"], "sdk");
        names.push_back(j["event"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"DeviceModel", "Quagmora_FirstOpen", "Quagmora_GameVersion",
                                               "User_Session"}));
}

TEST(AnalyticsStartup, TheGamesLaunchSceneSendsFirstOpenInTheFirstLaunchOfAnInstallOnly) {
    TempContent scratch;
    const fs::path data = scratch.root / "data";
    auto launch = [&] {
        engine::Log::SetStderr(false);
        {
            app::Runtime runtime({"", data.string(), 1, 1.0 / 60});  // the game's own content
            // EXPECT, not ASSERT: a fatal assertion returns without a value, which doesn't compile
            // in a lambda that returns a vector.
            EXPECT_TRUE(runtime.Start("Launch").ok());
            while (runtime.runSeconds() < 2.0) runtime.Frame();  // still in the launch scene
            runtime.Shutdown();
        }  // the session event goes out as the run's objects go
        engine::Log::SetStderr(true);
        game::ResetAllStatics();  // a new process
        std::vector<std::string> names;
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["event"]);
        // Only the event file goes. The rest of the data directory stays, so the second launch
        // finds the install date stored by the first, and its event list holds nothing of the
        // first run.
        fs::remove(data / "analytics.jsonl");
        return names;
    };
    EXPECT_EQ(launch(), (std::vector<std::string>{"DeviceModel", "Quagmora_FirstOpen", "Quagmora_GameVersion",
                                                  "User_Session"}));
    EXPECT_EQ(launch(), (std::vector<std::string>{"DeviceModel", "Quagmora_GameVersion", "User_Session"}));
}
