// Rigid bodies: gravity, landing, forces, drag, the kinematic switch, frozen axes, continuous
// detection, sleep, teleports and repeatability.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/physics/PhysicsScene.h"

using engine::ForceMode;
using engine::RigidbodyConstraints;
using physics_test::PhysicsScene;

// A ball of radius 0.5 dropped from y = 5 is checked in mid-air, then again once it has settled
// with its centre at 0.5. Both objects keep a log, because one impact has to reach the two sides
// with opposite normals.
TEST(Rigidbody, FallsUnderGravityAndComesToRestOnABoxFloor) {
    PhysicsScene s;
    engine::Object* floor = s.Floor();
    engine::Object* ball = s.Ball("Ball", {0, 5, 0});
    // Events() adds the log on first use, so it is called before the steps; a log added after the
    // landing would miss the enter.
    auto& ballLog = PhysicsScene::Events(ball);
    auto& floorLog = PhysicsScene::Events(floor);

    s.Seconds(0.5);  // free fall: 5 - g t^2 / 2, give or take the integration's step
    // 0.5 s is 25 steps. Velocity is updated before position, so the fall is 9.81 * 0.02 * 0.02 *
    // (25 * 26 / 2) = 1.275 instead of the exact 1.226, which the margin of 0.1 covers.
    EXPECT_NEAR(ball->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(PhysicsScene::Body(ball).velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_TRUE(ballLog.events.empty());

    s.Seconds(3);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-4f);
    EXPECT_LT(glm::length(PhysicsScene::Body(ball).velocity()), 0.05f);

    // Asserted, not expected: front() on an empty list below would be undefined behaviour.
    ASSERT_EQ(ballLog.Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(ballLog.Count("CollisionExit Floor"), 0);
    const engine::Collision& hit = ballLog.enters.front();
    EXPECT_EQ(hit.gameObject, floor);
    ASSERT_GE(hit.contactCount(), 1u);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.02f);
    // After falling 4.5 units the ball moves at about -9.4. Relative velocity is the other side's
    // minus the listener's own, so here it is positive.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the floor rushes up at the falling ball
    ASSERT_EQ(floorLog.Count("CollisionEnter Ball"), 1);
    EXPECT_NEAR(floorLog.enters.front().GetContact(0).normal.y, -1.0f, 1e-3f);
}

// One push of 10 along x, given between two steps, has to change the velocity by 0.1, 0.2, 5 or
// 10, depending on whether the mode uses the mass and the step length.
TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
    const struct {
        const char* name;
        ForceMode mode;
        float expectedDv;  // for a push of 10 on a body of mass 2, over one 0.02 s step
    } cases[] = {
        {"force: divided by mass, over the step", ForceMode::Force, 10.0f / 2 * 0.02f},
        {"acceleration: over the step, mass-free", ForceMode::Acceleration, 10.0f * 0.02f},
        {"impulse: at once, divided by mass", ForceMode::Impulse, 10.0f / 2},
        {"velocity change: at once, mass-free", ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        engine::Object* ball = s.Ball("Ball", {0, 0, 0});
        auto& rb = PhysicsScene::Body(ball);
        rb.SetUseGravity(false);
        rb.SetMass(2);
        rb.SetAngularDrag(0);
        s.Steps(1);
        rb.AddForce({10, 0, 0}, c.mode);
        s.Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f);
        s.Steps(1);  // forces last one step; the velocity stays
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f);
        // The push takes effect before the position is integrated, so both steps after it run at
        // full speed: for the velocity change, 10 * 0.02 * 2 = 0.4.
        EXPECT_NEAR(ball->transform().position().x, c.expectedDv * 0.02f * 2, 1e-4f);
    }
}

// Drag 5 over a 0.02 s step removes a tenth of the speed: 10, 9, 8.1. Exponential damping would
// give about 8.19, which the tolerance of 0.001 rejects, so the test pins the formula itself.
TEST(Rigidbody, DragShrinksVelocityByDragTimesStepEachStep) {
    PhysicsScene s;
    engine::Object* ball = s.Ball("Ball", {0, 0, 0});
    auto& rb = PhysicsScene::Body(ball);
    rb.SetUseGravity(false);
    rb.SetDrag(5);
    rb.SetVelocity({10, 0, 0});
    s.Steps(2);
    EXPECT_NEAR(rb.velocity().x, 10 * 0.9f * 0.9f, 1e-3f);
}

// One crate goes from kinematic to dynamic and back. Each switch has to take effect without
// rebuilding the body and without carrying motion over from the mode before.
TEST(Rigidbody, KinematicSwitchAtRunTime) {
    PhysicsScene s;
    s.Floor();
    engine::Object* box = s.Make("Crate", {0, 3, 0});
    box->AddComponent<engine::BoxCollider>();
    auto* rb = box->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);

    s.Seconds(1);  // kinematic: gravity doesn't move it, its transform does
    EXPECT_FLOAT_EQ(box->transform().position().y, 3.0f);
    box->transform().SetPosition({2, 4, 0});
    s.Steps(1);
    EXPECT_EQ(box->transform().position(), glm::vec3(2, 4, 0));
    EXPECT_EQ(rb->position(), glm::vec3(2, 4, 0));

    rb->SetIsKinematic(false);  // dynamic: it falls from where it stands, from rest
    s.Steps(1);
    // One step of gravity from rest gives -0.196. A speed worked out from the earlier jump to (2,
    // 4, 0) would show up here.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-3f);
    s.Seconds(2);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->transform().position().x, 2.0f, 0.01f);

    rb->SetIsKinematic(true);  // kinematic again: it stays and follows MovePosition
    // The target is reached in the next step, then held for 25 more; a body still treated as
    // dynamic would start to fall from y = 2.
    rb->MovePosition({-3, 2, 0});
    s.Steps(1);
    EXPECT_EQ(box->transform().position(), glm::vec3(-3, 2, 0));
    s.Seconds(0.5);
    EXPECT_EQ(box->transform().position(), glm::vec3(-3, 2, 0));
}

// The pusher's face starts at x = -1.5 and the ball's near side is at -0.5, so they meet after
// about 20 steps; the remaining 30 have to carry the ball along.
TEST(Rigidbody, KinematicBodyMovedByMovePositionPushesADynamicOne) {
    PhysicsScene s;
    s.Floor();
    engine::Object* ball = s.Ball("Ball", {0, 0.5f, 0});
    engine::Object* pusher = s.Make("Pusher", {-2, 0.5f, 0});
    pusher->AddComponent<engine::BoxCollider>();
    auto* rb = pusher->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    for (int i = 1; i <= 50; ++i) {
        // The target is computed from the start, not added to the last position, so rounding
        // doesn't build up before the exact comparison below. Steps of 0.05 amount to 2.5 units
        // per second.
        rb->MovePosition({-2 + i * 0.05f, 0.5f, 0});
        s.Steps(1);
    }
    EXPECT_EQ(pusher->transform().position(), glm::vec3(0.5f, 0.5f, 0));
    // With a radius of 0.5 the ball's centre belongs at 1.5 or beyond; 1.45 leaves room for slight
    // overlap.
    EXPECT_GT(ball->transform().position().x, 1.45f);  // ahead of the pusher's face, which ends at 1.0
}

// Five steps of gravity give 9.81 * 0.1 = 0.981, the downward speed expected wherever y is free.
// There is no floor, so a constraint is the one thing that can hold the ball.
TEST(Rigidbody, FrozenAxesDontMove) {
    const struct {
        const char* name;
        RigidbodyConstraints frozen;
        glm::vec3 velocity, angularVelocity;
        glm::vec3 expectedVelocity, expectedAngular;
    } cases[] = {
        {"frozen y holds against gravity", RigidbodyConstraints::FreezePositionY, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {"frozen x cuts a set velocity", RigidbodyConstraints::FreezePositionX, {3, 0, 2}, {0, 0, 0}, {0, -0.981f, 2}, {0, 0, 0}},
        {"frozen rotation cuts a spin", RigidbodyConstraints::FreezeRotation, {0, 0, 0}, {0, 5, 5}, {0, -0.981f, 0}, {0, 0, 0}},
        {"frozen z rotation keeps the others", RigidbodyConstraints::FreezeRotationZ, {0, 0, 0}, {0, 5, 5}, {0, -0.981f, 0}, {0, 5, 0}},
        {"everything frozen", RigidbodyConstraints::FreezeAll, {4, 4, 4}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        engine::Object* ball = s.Ball("Ball", {0, 10, 0});
        auto& rb = PhysicsScene::Body(ball);
        // Without this, angular drag could slow the spin of 5 that the z-rotation case expects to
        // keep.
        rb.SetAngularDrag(0);
        rb.SetConstraints(c.frozen);
        // The velocities are set after the constraints, so a frozen axis has to lose a speed that
        // was given to it explicitly.
        rb.SetVelocity(c.velocity);
        rb.SetAngularVelocity(c.angularVelocity);
        s.Steps(5);
        const glm::vec3 v = rb.velocity(), w = rb.angularVelocity();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v[i], c.expectedVelocity[i], 1e-3f) << "velocity axis " << i;
            EXPECT_NEAR(w[i], c.expectedAngular[i], 1e-3f) << "angular axis " << i;
        }
        const glm::vec3 p = ball->transform().position();
        // Tested as bits, so that FreezeAll is checked for both positions too.
        if (HasAny(c.frozen, RigidbodyConstraints::FreezePositionX)) {
            EXPECT_FLOAT_EQ(p.x, 0);
        }
        if (HasAny(c.frozen, RigidbodyConstraints::FreezePositionY)) {
            EXPECT_FLOAT_EQ(p.y, 10);
        }
        // Compared whole, not with HasAny: FreezeRotationZ shares a bit with FreezeRotation, yet
        // its ball turns about y and doesn't keep the identity rotation.
        if (c.frozen == RigidbodyConstraints::FreezeRotation || c.frozen == RigidbodyConstraints::FreezeAll) {
            EXPECT_EQ(ball->transform().rotation(), glm::quat(1, 0, 0, 0));
        }
    }
}

// The wall fills x from 4.95 to 5.05. At 3 units a step the bullet's centre is at 3, then at 6, so
// a test of end positions alone finds no overlap; the continuous modes have to check the path
// between.
TEST(Rigidbody, ContinuousDetectionStopsAFastSmallSphereAtAThinWall) {
    const struct {
        const char* name;
        engine::CollisionDetectionMode mode;
        bool passesThrough;
    } cases[] = {
        {"discrete: one step jumps the wall", engine::CollisionDetectionMode::Discrete, true},
        {"continuous", engine::CollisionDetectionMode::Continuous, false},
        {"continuous dynamic", engine::CollisionDetectionMode::ContinuousDynamic, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        engine::Object* wall = s.Make("Wall", {5, 0, 0});
        wall->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 4, 4});
        engine::Object* bullet = s.Ball("Bullet", {0, 0, 0}, 0.05f);
        auto& rb = PhysicsScene::Body(bullet);
        rb.SetUseGravity(false);
        rb.SetCollisionDetectionMode(c.mode);
        rb.SetVelocity({150, 0, 0});  // 3 units a step
        s.Steps(10);
        const float x = bullet->transform().position().x;
        if (c.passesThrough) {
            EXPECT_GT(x, 5.05f);
        } else {
            // Touching the wall puts the centre at 4.95 - 0.05 = 4.9. The limit is looser, but
            // still on the near side.
            EXPECT_LT(x, 4.95f + 1e-3f);
        }
    }
}

// Sleep has to stop gravity as well as motion, and end either by WakeUp or by a force.
TEST(Rigidbody, SleepsUntilWokenOrPushed) {
    PhysicsScene s;
    engine::Object* ball = s.Ball("Ball", {0, 5, 0});
    auto& rb = PhysicsScene::Body(ball);
    s.Steps(1);
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 5 - 9.81f * 0.02f * 0.02f);  // one step fell, then nothing
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
    s.Steps(5);
    // Five steps from rest fall about 0.059, well past this limit; a single step would reach no
    // lower than about 4.992.
    EXPECT_LT(ball->transform().position().y, 4.99f);
    rb.Sleep();
    rb.AddForce({0, 0, 1}, ForceMode::Impulse);
    // Checked before another step runs: the impulse itself has to wake the body.
    EXPECT_FALSE(rb.IsSleeping());
}

// After 5 steps the ball is at x = 0.1. The jump to 10 has to be taken over before the next step
// integrates, giving 10 + 1 * 0.02, and must not be read as a speed of 9.9 / 0.02.
TEST(Rigidbody, SettingTheTransformPlacesTheBodyAndKeepsItsVelocity) {
    PhysicsScene s;
    engine::Object* ball = s.Ball("Ball", {0, 0, 0});
    auto& rb = PhysicsScene::Body(ball);
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    s.Steps(5);
    ball->transform().SetPosition({10, 0, 0});
    s.Steps(1);
    EXPECT_NEAR(ball->transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
}

TEST(Rigidbody, ABodyWithoutCollidersStillFalls) {
    PhysicsScene s;
    s.Floor();
    engine::Object* o = s.Make("Ghost", {0, 1, 0});
    o->AddComponent<engine::Rigidbody>();
    s.Seconds(1);
    EXPECT_LT(o->transform().position().y, -3.0f);  // through the floor: it has nothing to collide with
}

// Thirty balls dropped in a staggered column collide in many ways, so a result that depended on
// addresses or leftover state would soon drift apart. Positions are compared exactly, without a
// tolerance.
TEST(Rigidbody, SameInputsGiveTheSameRun) {
    auto run = [] {
        PhysicsScene s;
        s.Floor();
        std::vector<engine::Object*> balls;
        for (int i = 0; i < 30; ++i)
            balls.push_back(s.Ball("Ball", {(i % 3) * 0.3f, 1 + i * 1.1f, (i % 5) * 0.2f}, 0.5f));
        s.Seconds(3);
        // Positions are copied out because the objects belong to the scene, which ends with this
        // call.
        std::vector<glm::vec3> out;
        for (auto* b : balls) out.push_back(b->transform().position());
        return out;
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "ball " << i;
}

// The cart has no collider of its own; the wheel, its child, carries it. With the wheel 0.5 below
// and resting at y = 0.5, the cart stands at 1.0.
TEST(Rigidbody, TakesItsPartsWhereTheyStandNow) {
    PhysicsScene s;
    s.Floor();
    engine::Object* cart = s.Make("Cart", {0, 3, 0});
    auto& rb = *cart->AddComponent<engine::Rigidbody>();
    // Keeps the cart upright above its wheel; if it tipped over, the heights below would no longer
    // add up.
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    engine::Object* wheel = s.Make("Wheel", {0, 2.5f, 0}, &cart->transform());
    wheel->AddComponent<engine::SphereCollider>();
    s.Seconds(2);
    ASSERT_NEAR(cart->transform().position().y, 1.0f, 0.02f);

    wheel->transform().SetLocalPosition({0, -0.8f, 0});  // the part reaches into the floor: it lifts the body
    s.Seconds(1);
    // The wheel's centre drops to 0.2, which is 0.3 too deep. Pushing it back to 0.5 puts the cart
    // at 0.5 + 0.8 = 1.3.
    EXPECT_NEAR(cart->transform().position().y, 1.3f, 0.03f);
    EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.03f);
}

// Destroying the body in mid-fall has to leave the collider in the simulation, fixed at the height
// it had reached.
TEST(Rigidbody, ColliderLeftWithoutItsBodyStaysAsAStaticCollider) {
    PhysicsScene s;
    engine::Object* crate = s.Make("Crate", {0, 3, 0});
    crate->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
    auto* rb = crate->AddComponent<engine::Rigidbody>();
    s.Steps(5);
    const float y = crate->transform().position().y;
    EXPECT_LT(y, 3.0f);
    s.world.Destroy(rb);
    // Destruction completes with the frame, so one is run before the collider is asked for its
    // body.
    s.Steps(1);
    EXPECT_EQ(crate->GetComponent<engine::Collider>()->attachedRigidbody(), nullptr);
    engine::Object* ball = s.Ball("Ball", {0, 6, 0});
    s.Seconds(2);
    EXPECT_FLOAT_EQ(crate->transform().position().y, y);  // static now: it stays
    // Half the crate's height plus the ball's radius: the collider still holds things up.
    EXPECT_NEAR(ball->transform().position().y, y + 0.5f + 0.5f, 0.02f);
}
