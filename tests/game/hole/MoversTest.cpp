/*
 * Checks two components that carry objects toward a target: one steps the transform directly while
 * its flag is set, the other pushes a physics body with a force. The first needs no physics, so
 * its test runs in a bare world; the second installs physics and then plays the part of whatever
 * frees the body.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/hole/MoveAndEnable.h"
#include "game/hole/TargetAttraction.h"
#include "tests/support/GameWorld.h"

namespace {

TEST(MoveAndEnable, StepsTowardTheTargetAlongItsOwnAxesWhileMoving) {
    testing_support::GameWorld gw;
    engine::World& world = *gw.world;
    engine::Object* target = world.CreateObject("Target");
    target->transform().SetPosition({10, 0, 0});
    const struct {
        const char* name;
        float yaw;
        bool moving;
    } cases[] = {{"unturned: straight at the target", 0, true}, {"turned: along its own axes", 90, true},
                 {"not moving", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* mover = world.CreateObject("Mover");
        mover->transform().SetEulerAngles({0, c.yaw, 0});
        auto* move = mover->AddComponent<game::MoveAndEnable>();
        move->target = target->ref();
        move->isMoving = c.moving;
        gw.Frames(1, 0.1);
        // One frame of 0.1 s moves 0.5 units, a speed of 5. The world direction to the target is
        // applied in the mover's own frame, so a mover turned by 90 degrees heads off sideways
        // instead of reaching the target.
        const glm::vec3 expected = c.moving ? mover->transform().rotation() * glm::vec3(0.5f, 0, 0) : glm::vec3(0.0f);
        const glm::vec3 moved = mover->transform().position();
        EXPECT_NEAR(glm::distance(moved, expected), 0.0f, 1e-5f);
        world.Destroy(mover);
        gw.Frames(1, 0.1);
    }
}

TEST(TargetAttraction, HoldsItsBodyKinematicAndPullsOnlyOnceSomethingFreesIt) {
    testing_support::GameWorld gw;
    engine::World& world = *gw.world;
    engine::RegisterPhysicsComponents(world.registry());
    engine::InstallPhysics(world);
    engine::Object* hole = world.CreateObject("Hole");
    hole->transform().SetPosition({0, 0, 20});
    engine::Object* pickup = world.CreateObject("Pickup");
    auto* body = pickup->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    pickup->AddComponent<engine::SphereCollider>();
    auto* pull = pickup->AddComponent<game::TargetAttraction>();
    pull->blackHole = hole->ref();

    // Nothing here made the body kinematic, so finding it so shows that the component did.
    gw.Frames(5, 0.02);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(pickup->transform().position(), glm::vec3(0.0f));

    body->SetIsKinematic(false);
    // Two frames pass before v0 is read, so the gain covers steps in which the pull is already
    // running.
    gw.Frames(2, 0.02);
    const float v0 = body->velocity().z;
    gw.Frames(10, 0.02);
    // 10 x 0.02 of force each step, on a mass of 1, for 10 steps of 0.02 s.
    EXPECT_NEAR(body->velocity().z - v0, 10 * (10 * 0.02f) * 0.02f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f);
}

}  // namespace
