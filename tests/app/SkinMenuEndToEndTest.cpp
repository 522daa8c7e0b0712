// Whole runs of the program that open a menu from the main menu with --tap and use it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/support/RunQuagmora.h"

namespace fs = std::filesystem;

namespace {

// A data directory whose store holds level 4 and 100 gems, as a player's might.
fs::path StoredLevelFourWithGems(const std::string& name) {
    // The process id keeps test processes running side by side apart, and clearing the directory
    // drops what an earlier one with the same id left.
    fs::path d = fs::temp_directory_path() / ("qm-menus-e2e-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open((d / "progress.sqlite").string()));
    store.SetInt("Quagmora_Level", 4);
    store.SetInt("PlayeGems", 100);
    EXPECT_TRUE(store.Save());
    return d;
}

// The fallback stands for a store that won't open as well as for a missing key, so callers pass a
// value their check would reject, such as -1 where 3 is expected.
int StoredInt(const fs::path& dir, const std::string& key, int fallback) {
    engine::KeyValueStore store;
    if (!store.Open((dir / "progress.sqlite").string())) return fallback;
    return store.GetInt(key, fallback);
}

TEST(MenusEndToEnd, ASkinBoughtInTheSkinMenuIsUnlockedSelectedAndPaidFor) {
    // Both runs share these options and the seed, so they differ only in the taps.
    const std::string run = "--headless --autoplay --levels 1 --seed 1 --data-dir ";
    const fs::path plain = StoredLevelFourWithGems("plain");
    const auto without = testing_support::RunQuagmora(run + plain.string());
    ASSERT_EQ(without.status, 0) << without.output;

    const fs::path bought = StoredLevelFourWithGems("bought");
    const auto with = testing_support::RunQuagmora(run + bought.string() +
                                                   " --tap SkinBtnClicked --tap \"ShowClicekdBtnSkin(3)\"");
    ASSERT_EQ(with.status, 0) << with.output;
    EXPECT_NE(with.output.find("Level 4: won"), std::string::npos) << with.output;
    EXPECT_EQ(StoredInt(bought, "PlayerSkin_3", 0), 1);
    EXPECT_EQ(StoredInt(bought, "Quagmora_PlayerSkin", -1), 3);
    // Comparing the two runs cancels out gems earned in the level: if it gave 20, the stores would
    // hold 120 and 70, still 50 apart.
    EXPECT_EQ(StoredInt(plain, "PlayeGems", -1) - StoredInt(bought, "PlayeGems", -1), 50) << "skin 3's price";
    fs::remove_all(plain);
    fs::remove_all(bought);
}

}  // namespace
