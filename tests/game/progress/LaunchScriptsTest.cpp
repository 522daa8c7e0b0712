/*
 * Runs the small scripts of the launch and menu scenes: delayed scene loaders, the splash flag,
 * the gameplay music and the frame-rate readout. Most of them are driven from a scene file written
 * for the test, after which Run or Frames moves time forward and the active scene or a field is
 * checked. Game time and real time are told apart by setting the time scale to 0, which stops the
 * first but not the second.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/progress/FPSScript.h"
#include "game/progress/LoadSceneAfterDelay.h"
#include "game/progress/LoadSceneManager.h"
#include "game/progress/MenuSceneLauncher.h"
#include "game/progress/SoundManager.h"
#include "game/progress/SplashScreenManager.h"
#include "tests/support/GameWorld.h"

namespace {

class LaunchScriptsTest : public ::testing::Test {
protected:
    LaunchScriptsTest() {
        content.Write("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
    }
    // Scene A holds one loader, set as given, and a splash script.
    void StartSceneA(const std::string& loader) {
        // The loader text is spliced in as a component object and a comma follows it, so it must
        // be a complete JSON object and not empty.
        content.Write("scenes/A.json", R"({"objects": [{"name": "Launch", "components": [)" + loader +
                                           R"(, {"type": "SplashScreenManager"}]}]})");
        // The world is built after both scene files are written, hence the pointer. As it is
        // declared after content, it is also destroyed before the temporary folder.
        game = std::make_unique<testing_support::GameWorld>(content.dir());
        ASSERT_TRUE(game->scenes.LoadSceneNow("A"));
    }
    const std::string& scene() const { return game->scenes.activeSceneName(); }

    services_test::TempContent content;
    std::unique_ptr<testing_support::GameWorld> game;
};

TEST_F(LaunchScriptsTest, LoadersHaveTheirDesignerDefaults) {
    const game::LoadSceneManager manager;
    EXPECT_EQ(manager.delay, 3.0f);
    EXPECT_EQ(manager.sceneName, "MainMenu");
    const game::LoadSceneAfterDelay afterDelay;
    EXPECT_EQ(afterDelay.delay, 3.0f);
    EXPECT_EQ(afterDelay.sceneName, "");
    EXPECT_TRUE(afterDelay.timeScaleDependant);
}

TEST_F(LaunchScriptsTest, InRealTimeTheSceneChangesWhileTheGameIsPaused) {
    StartSceneA(R"({"type": "LoadSceneAfterDelay", "delay": 1, "sceneName": "B", "timeScaleDependant": false})");
    game->world->time().SetTimeScale(0);
    // Run moves real time on even at scale 0. 0.9 s falls short of the 1 s delay and 1.1 s is past
    // it; the two scenes counted below are A and B.
    game->Run(0.9);
    EXPECT_EQ(scene(), "A");
    game->Run(0.2);
    EXPECT_EQ(scene(), "B");
    EXPECT_EQ(game->scenes.scenesLoaded(), 2);
}

TEST_F(LaunchScriptsTest, InGameTimeTheSceneWaitsForTheGameClock) {
    StartSceneA(R"({"type": "LoadSceneAfterDelay", "delay": 1, "sceneName": "B"})");
    game->world->time().SetTimeScale(0);
    // The five paused seconds add nothing to the delay: once the clock runs, 0.9 s is still too
    // early and 1.1 s is enough.
    game->Run(5);
    EXPECT_EQ(scene(), "A");
    game->world->time().SetTimeScale(1);
    game->Run(0.9);
    EXPECT_EQ(scene(), "A");
    game->Run(0.2);
    EXPECT_EQ(scene(), "B");
}

TEST_F(LaunchScriptsTest, LoadSceneManagerChangesOnceAfterItsDelayInGameTime) {
    StartSceneA(R"({"type": "LoadSceneManager", "delay": 2, "sceneName": "B"})");
    game->Run(1.9);
    EXPECT_EQ(scene(), "A");
    game->Run(0.2);
    EXPECT_EQ(scene(), "B");
    // Going well past the delay shows that the load is not repeated: the count stays at A plus B.
    game->Run(3);
    EXPECT_EQ(game->scenes.scenesLoaded(), 2);
}

TEST_F(LaunchScriptsTest, SplashScreenSetsTheLaunchFlagAgainWhenItStarts) {
    StartSceneA(R"({"type": "ResourcesTextureOptimization"})");
    EXPECT_TRUE(game::SplashScreenManager::isFromStart);  // from the start of the process
    game::SplashScreenManager::isFromStart = false;       // a hole phase started
    game->Frames(1);
    EXPECT_TRUE(game::SplashScreenManager::isFromStart);
}

TEST_F(LaunchScriptsTest, MenuSceneLauncherStartsTheGameplayMusicWhenThereIsASoundManager) {
    content.Write("SFX/finalbgforgameplay.wav", "");
    StartSceneA(R"({"type": "MenuSceneLauncher"})");
    game->Frames(1);  // no sound manager: nothing happens

    auto* sound = game->world->CreateObject("Sound")->AddComponent<game::SoundManager>();
    // The launcher in the scene has already had its start, so a new one is needed to find the
    // sound manager. It sets the music on its first frame, not on creation.
    game->world->CreateObject("Launcher")->AddComponent<game::MenuSceneLauncher>();
    EXPECT_EQ(sound->backGroundMusic, nullptr);
    game->Frames(1);
    ASSERT_NE(sound->backGroundMusic, nullptr);
    EXPECT_EQ(sound->backGroundMusic->path, "SFX/finalbgforgameplay");
}

TEST_F(LaunchScriptsTest, FpsReadoutConvergesAtSixtyFramesASecond) {
    StartSceneA(R"({"type": "ResourcesTextureOptimization"})");
    engine::Object* readout = game->world->CreateObject("Readout");
    auto* label = readout->AddComponent<engine::Text>();
    auto* fps = readout->AddComponent<game::FPSScript>();
    // The measured time is smoothed and needs many frames to settle at 1/60 s = 16.67 ms, shown as
    // 16.7. The tolerance below, 0.01 ms, is too small to change that digit.
    game->Frames(200);
    EXPECT_EQ(game->platform.targetFrameRate, 60);
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 1e-5f);
    EXPECT_EQ(label->text(), "16.7 ms (60 fps)");

    // The readout measures real frames, whatever the game clock does.
    game->world->time().SetTimeScale(0);
    game->Frames(200, 1.0 / 30);
    EXPECT_EQ(label->text(), "33.3 ms (30 fps)");
}

TEST_F(LaunchScriptsTest, FpsScriptWithoutALabelStillMeasures) {
    StartSceneA(R"({"type": "FPSScript"})");
    game->Frames(100);
    auto* fps = game->world->FindObjectOfType<game::FPSScript>();
    ASSERT_NE(fps, nullptr);
    EXPECT_FALSE(fps->text.Get());
    // After 100 frames of about 16.7 ms the smoothed value must have passed 10 ms, though there is
    // no label to show it.
    EXPECT_GT(fps->deltaTime, 0.01f);
}

}  // namespace
