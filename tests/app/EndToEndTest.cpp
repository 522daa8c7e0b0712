// Whole runs through the real launch scene, played by the scripted player.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Runtime.h"
#include "app/ScriptedPlayer.h"
#include "engine/log/Log.h"
#include "game/GameSetup.h"
#include "game/ScreenNames.h"
#include "game/progress/GameConstants.h"
#include "game/progress/WeaponManager.h"

namespace fs = std::filesystem;

namespace {

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        game::ResetAllStatics();
        m_dir = fs::temp_directory_path() /
                ("qm-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        engine::Log::SetStderr(false);
    }
    void TearDown() override {
        if (m_runtime && m_player) m_runtime->world().RemoveSystem(m_player.get());
        m_runtime.reset();
        m_player.reset();
        engine::Log::SetStderr(true);
        game::ResetAllStatics();
        fs::remove_all(m_dir);
    }

    // A fresh store, optionally seeded before the launch scene starts.
    void Start(const std::function<void(engine::KeyValueStore&)>& seed = {}) {
        m_runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", m_dir.string(), 1, 1.0 / 60});
        ASSERT_TRUE(m_runtime->Start(app::Runtime::kLaunchScene).ok());
        if (seed) seed(m_runtime->store());
        m_player = std::make_unique<app::ScriptedPlayer>(m_runtime->world());
        m_runtime->world().AddSystem(m_player.get());
    }

    // Runs until pred holds or the run's clock passes the limit; true when pred held.
    bool RunUntil(const std::function<bool()>& pred, double limitSeconds) {
        while (m_runtime->runSeconds() < limitSeconds) {
            m_runtime->Frame();
            if (pred()) return true;
        }
        return false;
    }
    std::string Scene() { return m_runtime->scenes().activeSceneName(); }

    fs::path m_dir;
    std::unique_ptr<app::Runtime> m_runtime;
    std::unique_ptr<app::ScriptedPlayer> m_player;
};

}  // namespace

TEST_F(EndToEnd, FreshStoreClearsLevelOneAndReachesTheBossWithTheCollectedWeapons) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Scene() == game::kBossScene; }, 120)) << "stuck in " << Scene();
    game::WeaponManager& registry = game::WeaponManager::Instance();
    ASSERT_EQ(registry.playerCollectedWeapons.size(), 1u);
    EXPECT_EQ(registry.playerCollectedWeapons[0], game::weaponType::Gun);
    EXPECT_EQ(registry.State(game::weaponType::Gun).totalAmmo, 24);  // every pickup of level 1
}

TEST_F(EndToEnd, ATimedLevelThatRunsOutIsDeclinedAndStillReachesTheBoss) {
    // Level 2 is timed; this player starts it and then stops, so the countdown runs out.
    Start([](engine::KeyValueStore& s) { s.SetInt("Quagmora_Level", 2); });
    m_player->SetIdleAfterStart(true);
    bool offered = false;
    double offeredAt = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!offered && m_runtime->world().Find(game::kRevivePopUp)) {
                offered = true;
                offeredAt = m_runtime->runSeconds();
            }
            return Scene() == game::kBossScene;
        },
        120))
        << "stuck in " << Scene();
    EXPECT_TRUE(offered);
    // The launch scene's 3 s, the 20 s countdown, then the player's no-thanks and the boss scene.
    EXPECT_GT(offeredAt, 23.0);
    EXPECT_LT(offeredAt, 25.0);
    EXPECT_LT(game::WeaponManager::Instance().playerCollectedWeapons.size(), 2u);
}

TEST_F(EndToEnd, LevelsOneAndTwoAreWonAndTheRunComesBackToTheNextLevelWithTheCoinsPaid) {
    Start();
    std::vector<app::LevelResult> results;
    m_player->OnLevelDone([&](const app::LevelResult& r) { results.push_back(r); });

    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }, 200)) << m_player->Describe();
    EXPECT_EQ(Scene(), game::kLevelScene);
    EXPECT_EQ(results[0].level, 1);
    EXPECT_TRUE(results[0].won);
    EXPECT_EQ(m_runtime->store().GetInt("Quagmora_Level"), 2);
    EXPECT_GT(game::GameConstants::GetCoins(), 500);  // the boss's whole health paid out
    EXPECT_TRUE(game::WeaponManager::Instance().playerCollectedWeapons.empty());

    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 400)) << m_player->Describe();
    EXPECT_EQ(results[1].level, 2);
    EXPECT_TRUE(results[1].won);
    EXPECT_EQ(m_runtime->store().GetInt("Quagmora_Level"), 3);
    EXPECT_GT(results[1].coins, results[0].coins);
}
