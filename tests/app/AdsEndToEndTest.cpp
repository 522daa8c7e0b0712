// Whole runs of the program with test ads: the multiplied claim paid or not by what the viewer
// does, and the interstitial after a win on a stored level that calls for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/support/RunQuagmora.h"

namespace fs = std::filesystem;

namespace {

fs::path TempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("qm-ads-e2e-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

int StoredInt(const fs::path& dir, const std::string& key, int fallback) {
    engine::KeyValueStore store;
    if (!store.Open((dir / "progress.sqlite").string())) return fallback;
    return store.GetInt(key, fallback);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AdsEndToEnd, TheMultipliedClaimPaysOnlyForAWatchedAd) {
    const struct {
        const char* mode;
        int coins;  // 500 to start with, 500 for the boss, and 1000 more for the doubled claim
    } cases[] = {{"watch", 2000}, {"skip", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const fs::path dir = TempDir(c.mode);
        const auto run = testing_support::RunQuagmora("--headless --autoplay --levels 1 --tap ClaimCoins --ads " +
                                                      std::string(c.mode) + " --seed 1 --data-dir " + dir.string());
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Level 1: won"), std::string::npos) << run.output;
        EXPECT_EQ(StoredInt(dir, "PlayerCoins", -1), c.coins);
        fs::remove_all(dir);
    }
}

TEST(AdsEndToEnd, AWinOnStoredLevelSixSendsTheInterstitialEvent) {
    const fs::path dir = TempDir("level6");
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open((dir / "progress.sqlite").string()));
        store.SetInt("Quagmora_Level", 6);
        ASSERT_TRUE(store.Save());
    }
    const auto run = testing_support::RunQuagmora("--headless --autoplay --levels 1 --seed 1 --data-dir " + dir.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Level 6: won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("-------- Interstitial Ad Closed --------"), std::string::npos);
    EXPECT_NE(ReadAll(dir / "analytics.jsonl").find(R"("event": "ad_interstitial")"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
