// Whole headless runs of the upgrade and boost buttons as the level scene binds them: on stored
// level 2 before its tutorial, the three upgrades tapped in the order the tutorial allows, each paid
// with coins, without the phase being started; on a later level, each boost through a watched ad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/store/KeyValueStore.h"
#include "tests/support/RunQuagmora.h"

namespace fs = std::filesystem;

namespace {

fs::path DataDir(const std::string& name, int level, bool tutorialDone, int coins) {
    const fs::path dir = fs::temp_directory_path() / ("qm-upgrades-e2e-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open((dir / "progress.sqlite").string()));
    store.SetInt("Quagmora_Level", level);
    store.SetInt("PlayerCoins", coins);
    if (tutorialDone) store.SetInt("FirstTime", 1);
    EXPECT_TRUE(store.Save());
    return dir;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(UpgradesEndToEnd, TheTutorialsThreeTapsBuyEachUpgradeOnceAndFinishIt) {
    const fs::path dir = DataDir("tutorial", 2, false, 10000);
    const auto run = testing_support::RunQuagmora(
        "--headless --seconds 6 --tap IncreaseTime --tap IncreaseHoleSize --tap IncreasePower --seed 1 --data-dir " +
        dir.string());
    ASSERT_EQ(run.status, 0) << run.output;

    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((dir / "progress.sqlite").string()));
    EXPECT_EQ(store.GetInt("Quagmora_TimerUpgrade", -1), 2);
    EXPECT_EQ(store.GetInt("Quagmora_SizeUpgrade", -1), 2);
    EXPECT_EQ(store.GetInt("Quagmora_PowerUpgrade", -1), 2);
    EXPECT_EQ(store.GetInt("FirstTime", -1), 1);
    EXPECT_EQ(store.GetInt("PlayerCoins", -1), 10000 - 750);
    fs::remove_all(dir);
}

TEST(UpgradesEndToEnd, EachBoostButtonIsGrantedByAWatchedAd) {
    // Each tap waits for the previous ad to end and the next to load; the magnet goes last, as
    // its wider pull may swallow the level before the phase starts.
    const fs::path dir = DataDir("boosts", 4, true, 500);
    const auto run = testing_support::RunQuagmora(
        "--headless --seconds 32 --tap IncreaseeTimeSideButton --tap IncreaseSpeed@12 --tap IncreaseMagnet@22 "
        "--seed 1 --data-dir " + dir.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string events = ReadAll(dir / "analytics.jsonl");
    for (const char* kind : {"Time", "Speed", "Magnet"}) {
        SCOPED_TRACE(kind);
        EXPECT_NE(events.find(std::string(R"([["Success", ")") + kind + R"("]])"), std::string::npos) << events;
    }
    fs::remove_all(dir);
}

}  // namespace
