// The level start-up of the hole scene and the scene hub.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/ScreenNames.h"
#include "game/hole/GameManagers.h"
#include "game/hole/LevelManager.h"
#include "game/progress/ServiceRegistration.h"
#include "tests/game/hole/HoleTestContent.h"

using game::GameConstants;
using game::GameManagers;

namespace {

// Runs the start-up through the real scene load, so what is checked is the order in which the
// scene's parts act and not just the loader.
class LevelStartUp : public hole_tests::HoleSceneTest {
protected:
    // Reads the instance field and not Instance(), so a scene without a loader gives null here, as
    // does a loader that has no arena.
    engine::Object* Arena() const {
        const game::LevelManager* loader = game::LevelManager::instance.Get();
        return loader ? loader->CurrentLevel() : nullptr;
    }
};

TEST_F(LevelStartUp, LevelOneOpensTheTutorialPopupBeforeTheArenaAndLaterLevelsOpenNone) {
    engine::LogCapture log;
    LoadLevel(1, /*firstFrame=*/false);
    EXPECT_TRUE(log.Contains("Handler level"));
    ASSERT_NE(Popup(), nullptr);
    ASSERT_NE(Arena(), nullptr);
    EXPECT_EQ(Popup()->name(), "CanvasTutorial");
    // A lower creation index means created earlier, so this proves the popup was opened before the
    // arena was loaded.
    EXPECT_LT(Popup()->creationIndex(), Arena()->creationIndex());

    LoadLevel(2, false);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_NE(Arena(), nullptr);
    EXPECT_EQ(Arena()->name(), "Level 2");
}

TEST_F(LevelStartUp, TheLevelsCountAndBossHealthReachTheHoleBeforeItsFirstFrame) {
    // The 12 has to arrive as the hole's object count and the 40 as the boss health. Two different
    // numbers make a swap visible, and the progress slider must take the 40 as its maximum.
    content.WriteArena(4, 12, 40, 2);
    LoadLevel(4, false);
    EXPECT_FLOAT_EQ(Hole().NumberOfObjectsThisLevel(), 12.0f);
    EXPECT_FLOAT_EQ(Hole().BossHeathThisLevel(), 40.0f);
    EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/Progress")->maxValue(), 40.0f);
    EXPECT_EQ(TextOf("Canvas/LevelText"), "LEVEL 4");
    EXPECT_EQ(TextOf("Canvas/SliderLevelName"), "4");
    EXPECT_EQ(registry->weaponsInLevel.size(), 1u);
}

TEST_F(LevelStartUp, AStoredLevelOfThirtyPlaysLevelThreeAndSaysSo) {
    LoadLevel(30, false);
    ASSERT_NE(Arena(), nullptr);
    EXPECT_EQ(Arena()->name(), "Level 3");
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 3);
    // The labels must show the level that is played, so they have to be filled after the stored 30
    // has been rewritten to 3.
    EXPECT_EQ(TextOf("Canvas/LevelText"), "LEVEL 3");
    EXPECT_EQ(TextOf("Canvas/SliderLevelName"), "3");
}

TEST_F(LevelStartUp, AStoredLevelBelowOnePlaysLevelOneWithItsTutorialStoresItAndSaysSo) {
    // Only damaged progress holds such a number; it once loaded "Levels/Level 0" and stalled.
    for (const int stored : {0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        engine::LogCapture log;
        LoadLevel(stored, false);
        ASSERT_NE(Arena(), nullptr);
        EXPECT_EQ(Arena()->name(), "Level 1");
        EXPECT_EQ(GameConstants::GetCurrentLevel(), 1);
        // The message names the number as it was found, for example "level -1", although 1 is
        // stored by the time it is checked.
        EXPECT_TRUE(log.ContainsError("level " + std::to_string(stored) + " (stored under \"Quagmora_Level\") is below 1"));
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->name(), "CanvasTutorial");
        EXPECT_EQ(TextOf("Canvas/LevelText"), "LEVEL 1");
        EXPECT_FLOAT_EQ(Hole().NumberOfObjectsThisLevel(), 3.0f);
    }
}

TEST_F(LevelStartUp, WithoutALevelLoaderOnlyTheTutorialOpens) {
    ASSERT_TRUE(content.WriteLevelVariant("no loader", R"({"type": "LevelManager"},)", ""));
    LoadLevel(1, false, "no loader");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->name(), "CanvasTutorial");
    EXPECT_FALSE(game::IsLive(&game::LevelManager::Instance()));
    // The count reaches the hole by way of the loaded arena, so with no loader it stays at 0.
    EXPECT_EQ(Hole().NumberOfObjectsThisLevel(), 0.0f);
    EXPECT_EQ(TextOf("Canvas/LevelText"), "");
    EXPECT_TRUE(registry->weaponsInLevel.empty());
}

TEST_F(LevelStartUp, WithoutAMenuLoaderTheLevelStillLoads) {
    ASSERT_TRUE(content.WriteLevelVariant("no menus", R"({"type": "MenuManager"}, )", ""));
    // Level 1 is chosen because it is the level that opens a popup: the missing menu loader must
    // not stop the arena load that follows.
    LoadLevel(1, false, "no menus");
    EXPECT_EQ(game::MenuManager::instance.Get(), nullptr);
    ASSERT_NE(Arena(), nullptr);
    EXPECT_EQ(TextOf("Canvas/LevelText"), "LEVEL 1");
    EXPECT_FLOAT_EQ(Hole().NumberOfObjectsThisLevel(), 3.0f);
}

TEST_F(LevelStartUp, TheHubReachesTheHoleAndASecondHubRemovesItself) {
    LoadLevel(3);
    GameManagers& hub = GameManagers::Instance();
    ASSERT_TRUE(game::IsLive(&hub));
    EXPECT_EQ(hub.holeScript.Get(), &Hole());

    GameConstants::SetCurrentSkin(2);
    // Skin 2 is stored first, since ApplySkin takes no argument and uses the stored choice.
    hub.ApplySkin();
    EXPECT_EQ(Get<engine::Image>("Hole/Visual/Skin")->sprite.path, "Sprites/Skins/Skin 2");
    hub.UpdateButtons();  // nothing to refresh yet, but it must reach the hole safely

    engine::Object* second = g.world->CreateObject("Second hub");
    second->AddComponent<GameManagers>();
    // The second hub removes its whole object while the component is being added, and the first
    // one stays the instance.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(&GameManagers::Instance(), &hub);

    // Outside the scene the hub is gone, and Instance() yields one that is not alive.
    ASSERT_TRUE(g.scenes.LoadSceneNow(game::kBossScene).ok());
    // A new reference is taken because the old hub went with its scene and must not be used any
    // more.
    GameManagers& after = GameManagers::Instance();
    EXPECT_FALSE(game::IsLive(&after));
    // These two calls have no check of their own; the test passes if they return when no hub is
    // alive.
    after.UpdateButtons();
    after.ApplySkin();
}

}  // namespace
