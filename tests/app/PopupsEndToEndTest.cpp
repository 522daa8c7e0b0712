// Whole runs of the program that reach a small popup through the player's taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/store/KeyValueStore.h"
#include "tests/support/RunQuagmora.h"

namespace fs = std::filesystem;

namespace {

TEST(PopupsEndToEnd, TheSettingsSoundSwitchTappedFromTheMenuIsStored) {
    const fs::path dir = fs::temp_directory_path() / ("qm-popups-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open((dir / "progress.sqlite").string()));
        // The menu bars show only past the tutorial, so the stored level is 4 and not a fresh 1.
        store.SetInt("Quagmora_Level", 4);
        ASSERT_TRUE(store.Save());
    }
    // The order of the taps matters: the settings popup has to be open before its sound switch can
    // be pressed.
    const auto run = testing_support::RunQuagmora(
        "--headless --autoplay --levels 1 --tap SettingsBtnClicked --tap SoundButtonClicked --seed 1 --data-dir " +
        dir.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Level 4:"), std::string::npos) << run.output;
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((dir / "progress.sqlite").string()));
    // The one tap stores 0. The fallback -1 can't be mistaken for that, so it shows a key that was
    // never written.
    EXPECT_EQ(store.GetInt("GameSound", -1), 0);
    EXPECT_EQ(store.GetInt("GameMusic", -1), -1) << "only the tapped switch is written";
    fs::remove_all(dir);
}

}  // namespace
