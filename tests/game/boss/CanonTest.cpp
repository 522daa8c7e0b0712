/*
 * Fires game::Canon in a small scene and checks where each shot appears, which way it faces and
 * how hard it is pushed. The fixture sets up a launcher with known numbers and then finds the
 * shots by object name. The launcher's posCounter selects the offset for a shot and carries over
 * to the next, so the tests depend on how many shots came before. Velocities are read only after a
 * physics step has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "ProjectileScene.h"
#include "game/boss/Canon.h"

namespace {

using projectiles_test::ProjectileScene;

struct CanonFixture : ::testing::Test {
    game::Canon& Launcher(const char* projectile) {
        engine::Object* o = scene.Make("Canon", {1, 2, 3});
        // With forward on +x, the launcher's own sideways axis lies along z. The offsets expected
        // on x below therefore show that they follow the world's axes and not the launcher's
        // rotation.
        o->transform().SetEulerAngles({0, 90, 0});  // forward +x
        auto* canon = o->AddComponent<game::Canon>();
        canon->m_projectile.path = projectile;
        canon->m_launchIntensity = 6;
        canon->distanceFactor = 0.5f;
        return *canon;
    }
    // The shots in the world, in creation order.
    std::vector<engine::Object*> Shots(const char* name) {
        // Callers compare shots by index, so this relies on Objects() listing them in the order
        // they were created.
        std::vector<engine::Object*> out;
        for (engine::Object* o : scene.world().Objects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
    ProjectileScene scene;
};

TEST_F(CanonFixture, FourShotsCycleTheOffsetsAndThenRepeat) {
    game::Canon& canon = Launcher("Shots/Ball");
    // The fifth shot shows the wrap: counters 0 to 3 give +x, -x, +y and -y at a distance of 0.5,
    // then +x comes round again.
    for (int i = 0; i < 5; ++i) canon.ShootProjectile();
    const std::vector<engine::Object*> shots = Shots("Ball");
    ASSERT_EQ(shots.size(), 5u);
    const glm::vec3 base(1, 2, 3);
    const glm::vec3 expected[] = {base + glm::vec3(0.5f, 0, 0), base - glm::vec3(0.5f, 0, 0),
                                  base + glm::vec3(0, 0.5f, 0), base - glm::vec3(0, 0.5f, 0),
                                  base + glm::vec3(0.5f, 0, 0)};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        EXPECT_LT(glm::distance(shots[i]->transform().position(), expected[i]), 1e-5);
        EXPECT_LT(glm::distance(shots[i]->transform().forward(), glm::vec3(1, 0, 0)), 1e-5);
    }
}

TEST_F(CanonFixture, ACounterOutOfRangeGivesNoOffsetAndStartsOver) {
    game::Canon& canon = Launcher("Shots/Ball");
    // 7 matches none of the four offsets. The shot is still made, exactly at the launcher, and the
    // counter returns to 0 so that the next shot takes the first offset.
    canon.posCounter = 7;
    canon.ShootProjectile();
    EXPECT_EQ(canon.posCounter, 0);
    EXPECT_LT(glm::distance(Shots("Ball").front()->transform().position(), glm::vec3(1, 2, 3)), 1e-5);
}

TEST_F(CanonFixture, TheLaunchImpulsePushesAlongTheLaunchersForwardAxis) {
    Launcher("Shots/Ball").ShootProjectile();
    Launcher("Shots/Disc").ShootProjectile();
    scene.Steps(1);
    auto* ball = Shots("Ball").front()->GetComponent<engine::Rigidbody>();
    EXPECT_LT(glm::distance(ball->velocity(), glm::vec3(3, 0, 0)), 1e-4) << "impulse 6 on a mass of 2";
    // A projectile with a 2D body is pushed in the plane only, never through its 3D body.
    EXPECT_EQ(Shots("Disc").front()->GetComponent<engine::Rigidbody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(CanonFixture, AShotWithoutABodyOrAssetIsNotPushedButTheCycleMovesOn) {
    game::Canon& canon = Launcher("Shots/Nothing");
    canon.ShootProjectile();
    EXPECT_EQ(Shots("Nothing").size(), 1u);
    canon.m_projectile.path.clear();
    canon.ShootProjectile();
    // Both calls advance the counter, 0 to 1 to 2, although the second had an empty path and
    // nothing to create.
    EXPECT_EQ(canon.posCounter, 2);
}

}  // namespace
