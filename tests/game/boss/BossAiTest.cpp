// The simple enemy in the demo scene: it walks to the swinging target, attacks it every frame
// once within range, and dies of the hits a held key sends it, for good.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/boss/BossAi.h"
#include "game/hole/ButtonAction.h"
#include "tests/support/GameWorld.h"

using game::BossAi;

namespace {

class BossAiScene : public ::testing::Test {
protected:
    void SetUp() override {
        const auto loaded = g.scenes.LoadSceneNow("ThrowingDemo");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        g.Frames(1);
        enemy = g.world->FindObjectOfType<BossAi>();
        ASSERT_NE(enemy, nullptr);
        animator = enemy->animator.Get();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(enemy->player.Get(), nullptr);
    }
    float Distance() const {
        return glm::distance(enemy->transform().position(), enemy->player.Get()->transform().position());
    }
    engine::InputQueue& Keys() { return g.world->Service<engine::Input>()->queue(); }

    testing_support::GameWorld g;
    BossAi* enemy = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(BossAiScene, WalksToThePlayerAttacksEveryFrameInRangeAndDiesOfTheHeldKeysHitsForGood) {
    // Walking: a step of moveSpeed x frame time towards the player.
    const float start = Distance();
    g.Frames(60);
    EXPECT_EQ(enemy->currentState, BossAi::EnemyState::Move);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    EXPECT_FALSE(animator->GetBool("IsAttacking"));
    EXPECT_NEAR(start - Distance(), enemy->moveSpeed * 59.0f / 60.0f, 0.45f);  // the target swings 0.4

    // Attacking: once within attackRange it stops and says so once a frame.
    for (int i = 0; i < 60 * 20 && enemy->currentState != BossAi::EnemyState::Attack; ++i) g.Frames(1);
    ASSERT_EQ(enemy->currentState, BossAi::EnemyState::Attack);
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    EXPECT_TRUE(animator->GetBool("IsAttacking"));
    {
        engine::LogCapture log;
        g.Frames(10);
        int attacking = 0;
        for (const auto& line : log.Lines()) attacking += line.text == "Attacking the player!";
        EXPECT_GE(attacking, 8);  // the swinging target may draw it out of range for a frame
        EXPECT_LE(attacking, 10);
    }

    // Held Space hits for 1 a frame: 100 frames kill it, with its health exactly 0.
    engine::LogCapture log;
    Keys().KeyDown("Space");
    g.Frames(99);
    EXPECT_EQ(enemy->currentHealth, 1);
    EXPECT_FALSE(enemy->dead());
    g.Frames(1);
    EXPECT_EQ(enemy->currentHealth, 0);
    EXPECT_TRUE(enemy->dead());
    EXPECT_TRUE(animator->GetBool("IsDead"));
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    EXPECT_FALSE(animator->GetBool("IsAttacking"));
    EXPECT_EQ(log.Count("Enemy died!"), 1);
    const engine::Collider* collider = enemy->gameObject().GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->enabled());

    // Dead for good: the key still held, the target still near, nothing more happens.
    log.Clear();
    const glm::vec3 where = enemy->transform().position();
    enemy->player.Get()->transform().SetPosition(where + glm::vec3(0, 0, -8));  // far: it would walk
    g.Frames(30);
    EXPECT_EQ(log.Count("Enemy died!"), 0);
    EXPECT_EQ(log.Count("Attacking the player!"), 0);
    EXPECT_EQ(enemy->currentHealth, 0);
    EXPECT_EQ(enemy->transform().position(), where);
}

TEST_F(BossAiScene, TheHeldKeyHitsOnlyWhileHeldAndFollowsARebinding) {
    engine::InputQueue& keys = Keys();
    keys.KeyDown("Space");
    g.Frames(5);
    EXPECT_EQ(enemy->currentHealth, 95);
    keys.KeyUp("Space");
    g.Frames(5);
    EXPECT_EQ(enemy->currentHealth, 95);
    // The player binds it to H instead.
    auto* controls = g.world->Find("Controls");
    ASSERT_NE(controls, nullptr);
    auto* action = controls->GetComponent<game::ButtonAction>();
    ASSERT_NE(action, nullptr);
    action->magnetButtonInput.ApplyBindingOverride(0, "Key/H");
    keys.KeyDown("Space");
    g.Frames(3);
    EXPECT_EQ(enemy->currentHealth, 95);
    keys.KeyUp("Space");
    keys.KeyDown("H");
    g.Frames(3);
    EXPECT_EQ(enemy->currentHealth, 92);
}

}  // namespace
