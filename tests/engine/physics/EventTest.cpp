// Trigger and collision callbacks: who is told, with what, when; layers and the collision
// matrix; colliders that are disabled or destroyed.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/physics/PhysicsScene.h"

using physics_test::ContactLog;
using physics_test::PhysicsScene;
using Events = std::vector<std::string>;

namespace {

// A sphere that flies along +x through a trigger box at x = 0, without gravity.
struct FlyThrough : PhysicsScene {
    engine::Object* gate = nullptr;
    engine::Object* ball = nullptr;
    FlyThrough() {
        gate = Make("Gate", {0, 0, 0});
        gate->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        ball = Ball("Ball", {-3, 0, 0}, 0.25f);
        Body(ball).SetUseGravity(false);
        Body(ball).SetVelocity({5, 0, 0});
    }
};

// Destroys its own object when it first collides.
class SelfDestruct : public engine::Component, public engine::ICollisionEnterHandler {
    QM_COMPONENT(SelfDestruct)
public:
    void OnCollisionEnter(const engine::Collision&) override { world().Destroy(&gameObject()); }
};

// Counts the stays it is told into a count that outlives it.
class StayCounter : public engine::Component, public engine::ITriggerStayHandler {
    QM_COMPONENT(StayCounter)
public:
    int* stays = nullptr;
    void OnTriggerStay(engine::Collider&) override { ++*stays; }
};

}  // namespace

TEST(PhysicsEvents, AHandlerThatJoinsOrLeavesDuringAContactIsToldFromThenOn) {
    FlyThrough s;
    int first = 0, second = 0;
    s.gate->AddComponent<StayCounter>()->stays = &first;
    s.Seconds(0.6);  // well inside the gate
    ASSERT_GT(first, 0);
    const int firstBefore = first;
    s.world.Destroy(s.gate->GetComponent<StayCounter>());
    s.gate->AddComponent<StayCounter>()->stays = &second;
    s.Seconds(1);
    EXPECT_EQ(first, firstBefore);  // its memory is gone too: telling it would be a use-after-free
    EXPECT_NEAR(firstBefore + second, 14, 2);  // every stay of the passage, told to one or the other
}

TEST(PhysicsEvents, TriggerEntersStaysAndExitsAsASpherePassesThrough) {
    FlyThrough s;
    auto& gate = PhysicsScene::Events(s.gate);
    auto& ball = PhysicsScene::Events(s.ball);
    s.Seconds(0.4);  // still 0.75 away from the gate's face
    EXPECT_TRUE(gate.events.empty());
    s.Seconds(1.2);
    EXPECT_EQ(gate.Folded(), (Events{"TriggerEnter Ball", "TriggerStay Ball", "TriggerExit Ball"}));
    EXPECT_EQ(ball.Folded(), (Events{"TriggerEnter Gate", "TriggerStay Gate", "TriggerExit Gate"}));
    // In for the 1.5 units from first touch to last: 0.3 s, give or take a step at each end.
    EXPECT_NEAR(gate.Count("TriggerStay Ball"), 14, 2);
    EXPECT_NEAR(s.ball->transform().position().x, -3 + 5 * 1.6f, 1e-3f);  // a trigger doesn't push
    EXPECT_TRUE(ball.enters.empty());
}

TEST(PhysicsEvents, TriggersReportOnlyPairsWithARigidBody) {
    const struct {
        const char* name;
        bool body, kinematic;
        bool reported;
    } cases[] = {
        {"static collider: no body on either side", false, false, false},
        {"kinematic body counts", true, true, true},
        {"dynamic body", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        engine::Object* zone = s.Make("Zone", {0, 0, 0});
        zone->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        engine::Object* crate = s.Make("Crate", {5, 0, 0});
        crate->AddComponent<engine::BoxCollider>();
        if (c.body) {
            auto* rb = crate->AddComponent<engine::Rigidbody>();
            rb->SetUseGravity(false);
            rb->SetIsKinematic(c.kinematic);
        }
        auto& log = PhysicsScene::Events(zone);
        s.Steps(2);
        zone->transform().SetPosition({4.5f, 0, 0});  // the trigger moves onto the crate
        s.Steps(2);
        EXPECT_EQ(log.Count("TriggerEnter Crate"), c.reported ? 1 : 0);
    }
}

TEST(PhysicsEvents, ProjectileHitGivesContactPointNormalAndTheHitHierarchy) {
    PhysicsScene s;
    engine::Object* boss = s.Make("Boss", {0, 0, 10});
    engine::Object* armour = s.Make("Armour", {0, 0, 5}, &boss->transform());
    armour->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});  // front face at z = 4.5
    engine::Object* shot = s.Ball("Shot", {0, 0, 0}, 0.2f);
    PhysicsScene::Body(shot).SetUseGravity(false);
    PhysicsScene::Body(shot).SetVelocity({0, 0, 10});
    auto& shotLog = PhysicsScene::Events(shot);
    auto& armourLog = PhysicsScene::Events(armour);

    s.Seconds(1);
    ASSERT_EQ(shotLog.Count("CollisionEnter Armour"), 1);
    const engine::Collision& hit = shotLog.enters.front();
    EXPECT_EQ(hit.collider, armour->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(hit.gameObject, armour);
    EXPECT_EQ(hit.transform, &armour->transform());
    EXPECT_EQ(hit.root, boss);
    EXPECT_NEAR(hit.relativeVelocity.z, -10, 0.01f);
    ASSERT_GE(hit.contactCount(), 1u);
    EXPECT_NEAR(hit.GetContact(0).point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hit.GetContact(0).point.x, 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(hit.GetContact(0).normal - glm::vec3(0, 0, -1)), 0, 1e-3f);

    ASSERT_EQ(armourLog.Count("CollisionEnter Shot"), 1);
    const engine::Collision& felt = armourLog.enters.front();
    EXPECT_EQ(felt.root, shot);
    EXPECT_NEAR(glm::length(felt.GetContact(0).normal - glm::vec3(0, 0, 1)), 0, 1e-3f);
    EXPECT_LT(felt.GetContact(0).separation, 0.0f);  // the step found the shot already inside
    EXPECT_NEAR(felt.relativeVelocity.z, 10, 0.01f);
}

TEST(PhysicsEvents, CallbacksReachTheColliderObjectAndTheBodyObject) {
    PhysicsScene s;
    s.Floor();
    engine::Object* cart = s.Make("Cart", {0, 3, 0});
    cart->AddComponent<engine::Rigidbody>();
    engine::Object* wheel = s.Make("Wheel", {0, 2.5f, 0}, &cart->transform());
    wheel->AddComponent<engine::SphereCollider>();
    auto& cartLog = PhysicsScene::Events(cart);
    auto& wheelLog = PhysicsScene::Events(wheel);
    s.Seconds(2);
    EXPECT_EQ(cartLog.Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(wheelLog.Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(wheel->GetComponent<engine::SphereCollider>()->attachedRigidbody(), &PhysicsScene::Body(cart));
    EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.02f);  // the child's sphere carried the body
}

TEST(PhysicsEvents, NoCollLayerFallsThroughTheFloorWhileATriggerBelowStillSeesIt) {
    PhysicsScene s;
    const int noColl = s.world.AddLayer("noColl");
    const int hole = s.world.AddLayer("Hole");
    s.physics.SetLayerCollision("Default", "noColl", false);
    EXPECT_FALSE(s.physics.GetLayerCollision(0, noColl));
    EXPECT_FALSE(s.physics.GetLayerCollision(noColl, 0));  // the matrix is symmetric
    EXPECT_TRUE(s.physics.GetLayerCollision(hole, noColl));

    s.Floor();
    engine::Object* pit = s.Make("Pit", {0, -2, 0});
    pit->SetLayer(hole);
    pit->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::Object* pickup = s.Ball("Pickup", {0, 2, 0});
    pickup->SetLayer(noColl);
    engine::Object* stone = s.Ball("Stone", {3, 2, 0});  // on Default: it lands
    auto& pitLog = PhysicsScene::Events(pit);
    auto& pickupLog = PhysicsScene::Events(pickup);

    s.Seconds(1);
    EXPECT_LT(pickup->transform().position().y, -1.0f);
    EXPECT_NEAR(stone->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(pitLog.Count("TriggerEnter Pickup"), 1);
    EXPECT_EQ(pitLog.Count("TriggerEnter Stone"), 0);
    EXPECT_EQ(pickupLog.Count("CollisionEnter Floor"), 0);
}

TEST(PhysicsEvents, SwitchingLayerAtRunTimeDropsABodyThroughTheFloor) {
    PhysicsScene s;
    const int noColl = s.world.AddLayer("noColl");
    s.physics.SetLayerCollision(0, noColl, false);
    s.Floor();
    engine::Object* pickup = s.Ball("Pickup", {0, 0.5f, 0});
    auto& log = PhysicsScene::Events(pickup);
    s.Seconds(1);
    EXPECT_NEAR(pickup->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log.Count("CollisionExit Floor"), 0);

    pickup->SetLayer(noColl);
    s.Seconds(1);
    EXPECT_LT(pickup->transform().position().y, -2.0f);
    EXPECT_EQ(log.Folded(), (Events{"CollisionEnter Floor", "CollisionStay Floor", "CollisionExit Floor"}));
}

TEST(PhysicsEvents, ADisabledColliderGetsNoCallbacksAndLeavesWithoutAnExit) {
    FlyThrough s;
    auto* gateCollider = s.gate->GetComponent<engine::BoxCollider>();
    auto& gate = PhysicsScene::Events(s.gate);
    auto& ball = PhysicsScene::Events(s.ball);
    gateCollider->SetEnabled(false);
    s.Seconds(1.6);  // the ball flies through where the gate is
    EXPECT_TRUE(gate.events.empty());
    EXPECT_TRUE(ball.events.empty());

    // Back again: disabling it while the ball is inside ends the pair silently on both sides.
    gateCollider->SetEnabled(true);
    PhysicsScene::Body(s.ball).SetVelocity({-5, 0, 0});
    s.Seconds(1);  // from x = 5 back to 0: inside since x = 0.75
    ASSERT_EQ(gate.Folded(), (Events{"TriggerEnter Ball", "TriggerStay Ball"}));
    gateCollider->SetEnabled(false);
    s.Seconds(1);
    EXPECT_EQ(gate.Count("TriggerExit Ball"), 0);
    EXPECT_EQ(ball.Count("TriggerExit Gate"), 0);
    EXPECT_LT(s.ball->transform().position().x, -1.0f);  // it flew on past the gate
}

TEST(PhysicsEvents, ADeactivatedObjectLeavesAndRejoinsWithAFreshEnter) {
    FlyThrough s;
    auto& gate = PhysicsScene::Events(s.gate);
    s.Seconds(0.6);  // the ball is inside
    ASSERT_EQ(gate.Count("TriggerEnter Ball"), 1);
    s.ball->SetActive(false);
    s.Steps(3);
    EXPECT_EQ(gate.Count("TriggerExit Ball"), 0);
    const std::vector<engine::Collider*> only{s.gate->GetComponent<engine::Collider>()};
    EXPECT_EQ(s.physics.OverlapSphere(s.ball->transform().position(), 0.1f), only);
    s.ball->SetActive(true);
    s.Steps(1);
    EXPECT_EQ(gate.Count("TriggerEnter Ball"), 2);
}

TEST(PhysicsEvents, AnObjectDestroyedInACallbackIsInNoCallbackOrQueryAfterThat) {
    PhysicsScene s;
    engine::Object* shot = s.Ball("Shot", {0, 0, 0}, 0.2f);  // first registered: told first
    shot->AddComponent<SelfDestruct>();
    engine::Object* wall = s.Make("Wall", {0, 0, 3});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
    auto& shotLog = PhysicsScene::Events(shot);
    auto& wallLog = PhysicsScene::Events(wall);
    PhysicsScene::Body(shot).SetUseGravity(false);
    PhysicsScene::Body(shot).SetVelocity({0, 0, 10});

    // Stop the frame right after the step whose callback destroyed it.
    bool hit = false;
    for (int i = 0; i < 50 && !hit; ++i) {
        s.physics.Step(engine::Time::kFixedDeltaTime);
        hit = !shot->IsAlive();
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(shotLog.events, (Events{}));  // its own object is gone: later components aren't told
    EXPECT_TRUE(wallLog.events.empty());     // the other side isn't told of a destroyed object
    const std::vector<engine::Collider*> only{wall->GetComponent<engine::Collider>()};
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 2.4f}, 1.0f), only);
    s.physics.Step(engine::Time::kFixedDeltaTime);
    s.world.Frame(0.02);
    EXPECT_TRUE(wallLog.events.empty());
}

TEST(PhysicsEvents, ADestroyedFloorLeavesAtOnceAndItsRestingBodyFallsWithoutAnExit) {
    PhysicsScene s;
    engine::Object* floor = s.Floor();
    engine::Object* ball = s.Ball("Ball", {0, 0.5f, 0});
    auto& log = PhysicsScene::Events(ball);
    s.Seconds(0.5);
    ASSERT_EQ(log.Count("CollisionEnter Floor"), 1);

    s.world.Destroy(floor);  // its callbacks and memory wait for the end of the frame
    EXPECT_TRUE(s.physics.OverlapSphere({3, -0.1f, 0}, 0.2f).empty());
    EXPECT_FALSE(s.physics.Raycast({3, 5, 0}, {0, -1, 0}));
    s.physics.Step(engine::Time::kFixedDeltaTime);  // before the frame ends
    s.Seconds(0.5);
    EXPECT_LT(ball->transform().position().y, -0.5f);
    EXPECT_EQ(log.Count("CollisionExit Floor"), 0);
}
