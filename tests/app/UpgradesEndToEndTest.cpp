// A whole headless run on stored level 2 before its tutorial: the three upgrade buttons tapped in
// the order the tutorial allows, each paid with coins, without the phase being started.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/store/KeyValueStore.h"
#include "tests/support/RunQuagmora.h"

namespace fs = std::filesystem;

namespace {

TEST(UpgradesEndToEnd, TheTutorialsThreeTapsBuyEachUpgradeOnceAndFinishIt) {
    const fs::path dir = fs::temp_directory_path() / ("qm-upgrades-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open((dir / "progress.sqlite").string()));
        store.SetInt("Quagmora_Level", 2);
        store.SetInt("PlayerCoins", 10000);
        ASSERT_TRUE(store.Save());
    }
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

}  // namespace
