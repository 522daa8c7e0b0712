// Every playable level's boss falls to the ammunition a full clear of its arena gives: the player
// holds the first fire button, the boss walks into range, the rest fires by itself, and every shot
// lands before the boss can strike.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/game/boss/BossFightWorld.h"

namespace boss_test {
namespace {

using game::BossMananger;

TEST(LevelFights, AFullClearKillsTheBossOfEveryPlayableLevelBeforeItStrikes) {
    engine::Log::SetStderr(false);
    ProbeContent content;
    for (int level = 1; level <= 29; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        BossFightWorld fight(content);
        fight.CollectFullClear(level);
        int totalAmmo = 0;
        for (const game::weaponType w : fight.Registry().playerCollectedWeapons)
            totalAmmo += fight.Registry().State(w).totalAmmo;
        const std::vector<game::weaponType> weapons = fight.Registry().playerCollectedWeapons;

        engine::LogCapture log;
        fight.StartFight(level);
        BossMananger* boss = fight.Boss();
        ASSERT_NE(boss, nullptr);
        const float health = boss->bossHealth;
        ASSERT_GT(health, 0);

        fight.Run(2.1);  // the buttons show
        auto* first = fight.Registry().State(weapons.front()).weaponbutton.Get();
        ASSERT_NE(first, nullptr);
        fight.Press(*first);

        // Shots fired so far (the counters are reset at the death, so watch them on the way).
        int fired = 0;
        auto watch = [&] {
            int n = 0;
            for (const game::weaponType w : weapons) n += fight.Registry().State(w).ammoUsed;
            fired = std::max(fired, n);
            return BossMananger::Dead || boss->outcomeSettled();
        };
        ASSERT_TRUE(fight.RunUntil(watch, 400)) << "the fight never ended; " << fired << " of " << totalAmmo << " fired";
        fight.Release();
        // It died on its way, short of striking distance.
        EXPECT_GT(glm::distance(boss->transform().position(), fight.Find("Hole")->transform().position()),
                  boss->attackRange);

        EXPECT_TRUE(BossMananger::Dead) << fired << " of " << totalAmmo << " shots fired, health left "
                                        << boss->currentHealth << " of " << health;
        EXPECT_FALSE(log.Contains("Haptic on Attack"));
        EXPECT_LE(fired, totalAmmo);
        EXPECT_LE(boss->currentHealth, 0);
        fight.Run(3.1);
        EXPECT_EQ(PopUpProbe::opened, 1);
    }
    engine::Log::SetStderr(true);
}

}  // namespace
}  // namespace boss_test
