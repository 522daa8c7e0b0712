// Queries: sphere overlap and its order, closest points and bounds, rays.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

using physics_test::PhysicsScene;
using Colliders = std::vector<engine::Collider*>;

// The query sphere has radius 2.2. It reaches the box's face at x = 2 and the spheres' near sides
// at 1.5 or closer, but not the one at x = 9. Triggers are listed like other colliders.
TEST(PhysicsQueries, OverlapSphereListsCollidersInTheOrderTheyFirstJoined) {
    PhysicsScene s;
    const int other = s.world.AddLayer("Other");
    // Made far to near, so that neither distance nor position can explain the order.
    auto* far = s.Make("Far", {2.5f, 0, 0})->AddComponent<engine::BoxCollider>();
    auto* zone = s.Make("Zone", {0, 0, 2})->AddComponent<engine::SphereCollider>();
    zone->SetIsTrigger(true);
    auto* mid = s.Make("Mid", {-1.5f, 0, 0})->AddComponent<engine::SphereCollider>();
    auto* away = s.Make("Away", {0, 0, -2})->AddComponent<engine::SphereCollider>();
    away->gameObject().SetLayer(other);
    auto* outside = s.Make("Outside", {9, 0, 0})->AddComponent<engine::SphereCollider>();
    auto* rolling = s.Ball("Rolling", {0, 0.5f, 0})->GetComponent<engine::SphereCollider>();
    s.Steps(1);

    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 2.2f), (Colliders{far, zone, mid, away, rolling}));
    // The static call has to answer from the simulation this scene installed, with the same order.
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 2.2f), (Colliders{far, zone, mid, away, rolling}));
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 2.2f, engine::Physics::LayerBit(other)), (Colliders{away}));
    // The inverted bit selects the layers other than this one, so just the sphere moved to it
    // drops out.
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 2.2f, ~engine::Physics::LayerBit(other)),
              (Colliders{far, zone, mid, rolling}));

    // Re-enabled colliders keep their place; disabled and destroyed ones are gone at once.
    far->SetEnabled(false);
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 2.2f), (Colliders{zone, mid, away, rolling}));
    far->SetEnabled(true);
    s.world.Destroy(&mid->gameObject());
    // No frame has run since Destroy, so the query itself has to leave out an object that is still
    // waiting to be removed.
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 2.2f), (Colliders{far, zone, away, rolling}));
    // Queries see transforms as they stand, between steps too.
    outside->transform().SetPosition({1, 0, 0});
    // The moved sphere comes before the ball although it has just come into range: it joined
    // earlier, and that place counts.
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 2.2f), (Colliders{far, zone, away, outside, rolling}));
}

// Each shape is asked for points outside and, except the capsule, inside it. The transforms are
// turned, scaled or offset, so an answer left in local space would miss.
TEST(PhysicsQueries, ClosestPointOnEachShape) {
    PhysicsScene s;
    engine::Object* crate = s.Make("Crate", {10, 0, 0});
    crate->transform().SetEulerAngles({0, 90, 0});  // local x now points along world -z
    // Scale applies before the turn, so the doubled local x becomes depth along world z.
    crate->transform().SetLocalScale({2, 1, 1});
    auto* box = crate->AddComponent<engine::BoxCollider>();  // world: 1 wide in x, 2 deep in z
    auto* ball = s.Make("Ball", {0, 10, 0})->AddComponent<engine::SphereCollider>();
    // The offset is scaled too: the centre lies at 10 + 1 * 3 = 13, not at 11.
    ball->SetCenter({0, 1, 0});
    ball->transform().SetLocalScale({1, 3, 2});  // radius 0.5 * 3, centre at y 13
    auto* pill = s.Make("Pill", {0, 0, 10})->AddComponent<engine::CapsuleCollider>();
    pill->SetDirection(0);  // 2 long along x: sphere centres at x = -0.5 and 0.5
    auto* hull = s.Make("Hull", {-10, 0, 0})->AddComponent<engine::MeshCollider>();  // the unit box

    const struct {
        const char* name;
        engine::Collider* collider;
        // Off the box's corner, each axis is clamped by itself: (12, 3, -3) becomes (10.5, 0.5,
        // -1).
        glm::vec3 query, expected;
    } cases[] = {
        {"box, beside the long side", box, {10, 0, 5}, {10, 0, 1}},
        {"box, off a corner", box, {12, 3, -3}, {10.5f, 0.5f, -1}},
        {"box, inside: the point itself", box, {10.2f, 0.1f, 0.8f}, {10.2f, 0.1f, 0.8f}},
        {"sphere, scaled by its largest axis", ball, {0, 20, 0}, {0, 14.5f, 0}},
        {"sphere, inside", ball, {0.5f, 13, 0}, {0.5f, 13, 0}},
        {"capsule, off its side", pill, {0.2f, 3, 10}, {0.2f, 0.5f, 10}},
        {"capsule, off its end", pill, {4, 0, 10}, {1, 0, 10}},
        {"hull, off a face", hull, {-10, 0, 4}, {-10, 0, 0.5f}},
        {"hull, off an edge", hull, {-8, 2, 0}, {-9.5f, 0.5f, 0}},
        {"hull, inside", hull, {-10.1f, 0.2f, 0}, {-10.1f, 0.2f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 got = c.collider->ClosestPoint(c.query);
        EXPECT_NEAR(glm::length(got - c.expected), 0, 2e-3f) << got.x << ", " << got.y << ", " << got.z;
    }

    // Extents are half sizes, and in world axes: the turned crate measures 1 by 1 by 2.
    const engine::Bounds b = box->bounds();
    EXPECT_NEAR(glm::length(b.extents - glm::vec3(0.5f, 0.5f, 1)), 0, 1e-5f);
    // Bounds follow the collider's own centre, not the object's position at y = 10.
    EXPECT_NEAR(glm::length(ball->bounds().center - glm::vec3(0, 13, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(pill->bounds().extents - glm::vec3(1, 0.5f, 0.5f)), 0, 1e-5f);
}

// A pane above the floor and a ball beside it give the rays something to hit, to skip by layer, to
// fall short of and to start inside.
TEST(PhysicsQueries, RaycastFindsTheNearestColliderOnItsLayers) {
    PhysicsScene s;
    const int glass = s.world.AddLayer("Glass");
    s.Floor();
    engine::Object* pane = s.Make("Pane", {0, 2, 0});
    pane->SetLayer(glass);
    pane->AddComponent<engine::BoxCollider>()->SetSize({2, 0.2f, 2});
    engine::Object* ball = s.Ball("Ball", {4, 0.5f, 0});
    s.Steps(1);

    // The direction has length 2 on purpose: the distance has to come out in world units, 7.9 down
    // to the pane's top at 2.1, and not as the multiple 3.95.
    auto hit = s.physics.Raycast({0, 10, 0}, {0, -2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), pane);
    EXPECT_NEAR(hit->distance, 10 - 2.1f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 2.1f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);

    // The mask is the fourth argument, so the length has to be given as well. Without the glass
    // layer the ray passes the pane and meets the floor.
    hit = s.physics.Raycast({0, 10, 0}, {0, -1, 0}, engine::PhysicsWorld::kNoLimit, ~engine::Physics::LayerBit(glass));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Floor");
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);

    // From y = 10 a length of 5 ends at y = 5, still above the pane.
    EXPECT_FALSE(s.physics.Raycast({0, 10, 0}, {0, -1, 0}, 5.0f));  // too short
    EXPECT_FALSE(s.physics.Raycast({0, 10, 0}, {0, 1, 0}));         // nothing above

    // At this height the ray passes between the floor's top at 0 and the pane's underside at 1.9,
    // and meets the ball's near side at 4 - 0.5 = 3.5.
    hit = s.physics.Raycast({0, 0.5f, 0}, {1, 0, 0});  // level with the ball's centre
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), ball);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);

    hit = s.physics.Raycast({4, 0.5f, 0}, {1, 0, 0});  // from inside the ball: it is not met
    EXPECT_FALSE(hit);
}

// Gravity set on the simulation has to show through the static call and drive the bodies: 50 steps
// at -2 add up to a velocity of -2. The first check also needs a new scene to start from the
// default, whatever earlier tests set.
TEST(PhysicsQueries, GravityIsTheSimulations) {
    PhysicsScene s;
    EXPECT_EQ(engine::Physics::gravity(), glm::vec3(0, -9.81f, 0));
    s.physics.SetGravity({0, -2, 0});
    EXPECT_EQ(engine::Physics::gravity(), glm::vec3(0, -2, 0));
    engine::Object* ball = s.Ball("Ball", {0, 0, 0});
    s.Seconds(1);
    EXPECT_NEAR(PhysicsScene::Body(ball).velocity().y, -2, 1e-3f);
}
