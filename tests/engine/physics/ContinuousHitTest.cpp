// Fast small bodies against thin walls with continuous detection: a missile that touches a wall,
// however thin and however slightly, is told of the hit, and none passes through unreported.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsScene.h"
#include "engine/physics/CapsuleCollider.h"

using physics_test::PhysicsScene;

namespace {

constexpr float kSpeed = 18.0f;      // a missile's speed: 0.36 units a step
constexpr float kRadius = 0.1f;      // the missile's capsule, as scaled on its object
constexpr float kHalfWidth = 1.0f;   // the wall's half width across the path

// A capsule missile flying along +z from z = 0 at lateral offset x, as the game's projectiles are
// built (collider scaled by its object, gravity off, continuous dynamic detection).
engine::Object* Missile(PhysicsScene& s, float x) {
    engine::Object* o = s.Make("Missile", {x, 0, 0});
    o->transform().SetLocalScale(glm::vec3(0.5f));
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(2 * kRadius);
    capsule->SetHeight(0.8f);
    capsule->SetDirection(2);
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    rb->SetVelocity({0, 0, kSpeed});
    return o;
}

}  // namespace

TEST(ContinuousHits, EveryMissileThatTouchesAThinWallIsReportedAndNoneTunnels) {
    const float thicknesses[] = {1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f};
    // How deep the missile's side reaches past the wall's edge, as a part of its radius: from
    // square on (the whole width) to a bare graze.
    const float overlaps[] = {11.0f, 2.0f, 1.0f, 0.8f, 0.5f, 0.3f, 0.2f, 0.1f, 0.05f, 0.02f};
    // Where along the step the missile meets the wall's face varies with the wall's depth.
    const float depths[] = {5.0f, 5.09f, 5.18f, 5.27f};
    for (const float thickness : thicknesses)
        for (const float overlap : overlaps)
            for (const float depth : depths) {
                const float x = kHalfWidth + kRadius - overlap * kRadius;
                SCOPED_TRACE("thickness " + std::to_string(thickness) + ", offset " + std::to_string(x) + ", wall at " +
                             std::to_string(depth));
                PhysicsScene s;
                engine::Object* wall = s.Make("Wall", {0, 0, depth});
                wall->AddComponent<engine::BoxCollider>()->SetSize({2 * kHalfWidth, 2, thickness});
                engine::Object* missile = Missile(s, x);
                auto& log = PhysicsScene::Events(missile);
                const float farFace = depth + thickness / 2;
                bool through = false;  // came out past the far face before any report
                for (int step = 0; step < 50 && log.enters.empty(); ++step) {
                    s.Steps(1);
                    through = through || (log.enters.empty() && missile->transform().position().z - kRadius > farFace);
                }
                EXPECT_EQ(log.Count("CollisionEnter Wall"), 1);
                EXPECT_FALSE(through);
            }
}

TEST(ContinuousHits, AMissileThatPassesBesideAWallIsNotStopped) {
    PhysicsScene s;
    engine::Object* wall = s.Make("Wall", {0, 0, 5});
    wall->AddComponent<engine::BoxCollider>()->SetSize({2 * kHalfWidth, 2, 0.02f});
    engine::Object* missile = Missile(s, kHalfWidth + kRadius * 1.05f);
    auto& log = PhysicsScene::Events(missile);
    s.Seconds(1);
    EXPECT_TRUE(log.events.empty());
    EXPECT_GT(missile->transform().position().z, 10.0f);
    EXPECT_NEAR(missile->transform().position().x, kHalfWidth + kRadius * 1.05f, 1e-4f);
}
