// Whole runs of the program on chosen days of the player's clock: the reward calendar pays a card
// once, whatever the day it is pressed again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/store/KeyValueStore.h"
#include "tests/support/RunQuagmora.h"

namespace fs = std::filesystem;

namespace {

int StoredInt(const fs::path& dir, const std::string& key, int fallback) {
    engine::KeyValueStore store;
    if (!store.Open((dir / "progress.sqlite").string())) return fallback;
    return store.GetInt(key, fallback);
}

TEST(MenusEndToEnd, TheCalendarPaysCardOneOnceAcrossTwoDays) {
    const fs::path dir = fs::temp_directory_path() / ("qm-menus-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open((dir / "progress.sqlite").string()));
        store.SetInt("Quagmora_Level", 4);  // past the tutorial, where the menu bars show
        ASSERT_TRUE(store.Save());
    }
    const std::string taps = " --tap ShopBtnClicked --tap 'OnRewardButtonClicked(0)' --data-dir " + dir.string();

    const auto first = testing_support::RunQuagmora("--headless --seconds 8 --now '2027-01-05 10:00:00'" + taps);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(StoredInt(dir, "ClaimedReward_0", 0), 1);
    const int coins = StoredInt(dir, "PlayerCoins", -1);
    EXPECT_EQ(coins, 500 + 250);

    // The next day the claimed card can't be pressed: the tap never happens and nothing is paid.
    const auto second = testing_support::RunQuagmora("--headless --seconds 8 --now '2027-01-06 10:00:00'" + taps);
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("OnRewardButtonClicked(0): never tapped"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("Claim your reward: Gems 0"), std::string::npos) << second.output;
    EXPECT_EQ(StoredInt(dir, "PlayerCoins", -1), coins);
    EXPECT_EQ(StoredInt(dir, "LastClaimedReward", -1), 1);
    fs::remove_all(dir);
}

}  // namespace
