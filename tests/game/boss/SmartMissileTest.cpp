/*
 * Checks homing missiles step by step: finding a tagged target within a range and a cone, bending
 * the velocity towards it, losing it, and ending after a lifetime. The first step with a target in
 * reach only acquires it; later steps test the range, if that is enabled, and then steer or let
 * go, so the tests count steps closely. After steering the 3D missile faces +x and the 2D one its
 * new velocity, and that facing decides what the cone covers next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "ProjectileScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/boss/SmartMissile2D.h"
#include "game/boss/SmartMissile3D.h"

namespace {

using game::SmartMissile2D;
using game::SmartMissile3D;
using projectiles_test::ProjectileScene;

constexpr float kPi = 3.14159265f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Where a held target's aim stops being a finite point: its position, or the missile's offset.
const struct NonFiniteAim {
    const char* name;
    glm::vec3 position;
    glm::vec3 offset;
} kNonFiniteAims[] = {
    {"a target position of NaN", {kNaN, 0, 6}, {0, 0, 0}},
    {"a target position at infinity", {0, kInf, 6}, {0, 0, 0}},
    {"an offset of NaN", {0, 0, 6}, {0, 0, kNaN}},
    {"an offset at minus infinity", {0, 0, 6}, {-kInf, 0, 0}},
};

// The counters add up the events of every missile made through the fixture, so they are read only
// in tests with a single missile.
struct MissileFixture : ::testing::Test {
    // A gravity-free 3D missile; its fields are set before its first frame.
    SmartMissile3D& Missile(const glm::vec3& position, const glm::vec3& velocity, const glm::vec3& euler = {0, 0, 0}) {
        engine::Object* o = scene.Make("Missile", position);
        o->transform().SetEulerAngles(euler);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        // The missile itself carries no tag, so a search by tag passes over its own collider.
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
        auto* m = o->AddComponent<SmartMissile3D>();
        m->m_targetTag = "Ennemy";
        m->m_onNewTargetFound.AddListener([this] { ++found; });
        m->m_onTargetLost.AddListener([this] { ++lost; });
        return *m;
    }
    engine::Object* Target(const std::string& name, const glm::vec3& position, const std::string& tag = "Ennemy") {
        engine::Object* o = scene.Make(name, position);
        o->SetTag(tag);
        // The search is a physics query, so a target needs a collider to be found at all.
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return o;
    }
    static glm::vec3 Velocity(SmartMissile3D& m) { return m.m_rigidbody->velocity(); }

    ProjectileScene scene;
    int found = 0;
    int lost = 0;
};

TEST_F(MissileFixture, AcquiresTheFirstTaggedObjectInsideTheConeAndRangeWithoutSteering) {
    // Each decoy fails one condition: the tag, the cone or the range. They are made before the
    // real target, so one that wrongly passed would be likely to be taken first. The sphere at 11
    // reaches in to 10.5, still beyond the range of 10.
    SmartMissile3D& m = Missile({0, 0, 0}, {0, 0, 4});
    Target("Untagged", {0, 0, 2}, "Untagged");
    Target("Beside", {4, 0, 1});   // 76 degrees off the forward axis
    Target("TooFar", {0, 0, 11});  // outside the search sphere
    engine::Object* aim = Target("Ahead", {1, 0, 6});

    scene.Steps(1);
    ASSERT_EQ(m.m_target.Get(), aim);
    EXPECT_EQ(found, 1);
    // The distance is measured from the origin, before this step's motion of 4 * 0.02 = 0.08;
    // afterwards it would be about 6.00 instead of 6.08.
    EXPECT_NEAR(m.m_targetDistance, std::sqrt(37.0f), 1e-5);
    EXPECT_EQ(Velocity(m), glm::vec3(0, 0, 4)) << "the acquiring step doesn't steer";
}

TEST_F(MissileFixture, TheSearchFollowsThePhysicsQueryOrderNotTheDistance) {
    SmartMissile3D& m = Missile({0, 0, 0}, {0, 0, 4});
    // Made first and farther away: the search takes the first hit that qualifies and doesn't go on
    // to look for a closer one.
    engine::Object* first = Target("First", {0, 0, 8});
    Target("Nearer", {0, 0, 3});
    scene.Steps(1);
    EXPECT_EQ(m.m_target.Get(), first);
    EXPECT_NEAR(m.m_targetDistance, 8, 1e-5);
}

TEST_F(MissileFixture, SteersTowardsTheTargetWithoutGainingSpeedAndThenFacesPlusX) {
    SmartMissile3D& m = Missile({0, 0, 0}, {0, 0, 4});
    // Turns off the range test that would otherwise drop the target once the missile faces +x.
    m.m_canLooseTarget = false;
    engine::Object* aim = Target("Ahead", {3, 0, 6});
    scene.Steps(1);
    ASSERT_EQ(m.m_target.Get(), aim);

    // Steering works from where the missile stands before the step moves it, so the position is
    // read here, at about z 0.08, and not after the next step.
    const glm::vec3 from = m.transform().position();
    const glm::vec3 dir = glm::normalize(aim->transform().position() - from);
    glm::vec3 expected = glm::vec3(0, 0, 4) + dir * m.m_guidanceIntensity;
    // Adding a push that points mostly forward makes the sum longer than 4, so the missile scales
    // it back to its old speed: guidance changes the direction and adds no speed.
    expected = glm::normalize(expected) * 4.0f;
    scene.Steps(1);
    const glm::vec3 v = Velocity(m);
    EXPECT_NEAR(v.x, expected.x, 1e-4);
    EXPECT_NEAR(v.z, expected.z, 1e-4);
    EXPECT_NEAR(glm::length(v), 4, 1e-4) << "the speed never grows";
    EXPECT_NEAR(glm::distance(m.m_direction, dir), 0, 1e-5) << "the default curve weighs every distance 1";
    // The facing is a fixed +x and doesn't follow the velocity, which still points mostly along
    // +z.
    EXPECT_NEAR(glm::distance(m.transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-5);

    // Held for good once the range test is off, though +x points away from it now.
    scene.Steps(30);
    EXPECT_EQ(m.m_target.Get(), aim);
    EXPECT_EQ(lost, 0);
    EXPECT_LE(glm::length(Velocity(m)), 4 + 1e-4);
}

TEST_F(MissileFixture, LosesTheTargetOnceItLeavesTheConeAroundPlusXAndRaisesTheEvent) {
    SmartMissile3D& m = Missile({0, 0, 0}, {0, 0, 4});
    Target("Ahead", {0, 0, 6});
    scene.Steps(2);  // acquire, then steer (and turn to +x)
    ASSERT_NE(m.m_target.Get(), nullptr);
    const glm::vec3 before = Velocity(m);

    // The second step could still steer: the facing was +z and the distance had shrunk from 6 to
    // 5.92. Now the missile faces +x, the target lies 90 degrees off, and the range test fails.
    scene.Steps(1);
    EXPECT_EQ(m.m_target.Get(), nullptr);
    EXPECT_EQ(lost, 1);
    // The range test measures against m_targetDistance, so it has to go back to the full search
    // range or the next search would be cut short.
    EXPECT_EQ(m.m_targetDistance, m.m_searchRange);
    EXPECT_EQ(Velocity(m), before) << "the losing step doesn't steer";

    scene.Steps(3);
    EXPECT_EQ(found, 1) << "ahead along +x there is nothing to find";
}

TEST_F(MissileFixture, AMissileThatIsNotStrictlyCloserThanAtAcquisitionLosesTheTarget) {
    SmartMissile3D& m = Missile({0, 0, 0}, {0, 0, 0});  // at rest: steering can't move it
    // Acquired at distance 6 and still at 6 a step later: 6 < 6 is false, so the target is dropped
    // although it is straight ahead.
    Target("Ahead", {0, 0, 6});
    scene.Steps(1);
    ASSERT_NE(m.m_target.Get(), nullptr);
    scene.Steps(1);
    EXPECT_EQ(m.m_target.Get(), nullptr);
    EXPECT_EQ(Velocity(m), glm::vec3(0.0f));
}

TEST(SmartMissile3DRange, BoundariesOfTheDistanceAndTheCone) {
    const struct {
        const char* name;
        // The full cone in whole degrees. It is halved as an integer and the comparison is strict:
        // 91 gives 45, which shuts out 45.3; 1 gives 0, and 0 < 0 fails even straight ahead; 360
        // gives 180, which a point directly behind only equals.
        int searchAngle;
        // Relative to a missile at the origin facing +z. The sine and cosine points lie at
        // distance 1, well within the range of 10, so the angle alone decides them.
        glm::vec3 point;
        bool inside;
    } cases[] = {
        {"exactly at the acquisition distance", 90, {0, 0, 10}, false},
        {"just inside it", 90, {0, 0, 9.99f}, true},
        {"on the missile itself", 90, {0, 0, 0}, true},
        {"44.5 degrees of a 90 degree cone", 90, {std::sin(44.5f * kPi / 180), 0, std::cos(44.5f * kPi / 180)}, true},
        {"45.3 degrees of a 91 degree cone: half of 91 is 45", 91,
         {std::sin(45.3f * kPi / 180), 0, std::cos(45.3f * kPi / 180)}, false},
        {"straight ahead of a 1 degree cone, which halves to 0", 1, {0, 0, 5}, false},
        {"behind, in a 360 degree cone", 360, {0, 0, -5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileScene local;
        engine::Object* o = local.Make("Missile", {0, 0, 0});
        auto* m = o->AddComponent<SmartMissile3D>();
        m->m_searchAngle = c.searchAngle;
        // The scene holds no target, so nothing is acquired and the distance stays at the full
        // range for the check.
        local.Steps(1);  // start: m_targetDistance = m_searchRange
        EXPECT_EQ(m->isWithinRange(c.point), c.inside);
    }
}

TEST_F(MissileFixture, AnAimThatIsNotFiniteLeavesTheVelocityAsItIs) {
    // One missile and target per case, each pair far out of the others' range.
    std::vector<std::pair<SmartMissile3D*, engine::Object*>> pairs;
    for (std::size_t i = 0; i < std::size(kNonFiniteAims); ++i) {
        // Pairs stand 100 apart against a range of 10, so no missile can pick up another pair's
        // target.
        const glm::vec3 at{100.0f * float(i), 0, 0};
        SmartMissile3D& m = Missile(at, {0, 0, 4});
        // With the range test on, a NaN distance could make the missile let go, and the velocity
        // would stay the same without the steering ever being reached.
        m.m_canLooseTarget = false;
        pairs.emplace_back(&m, Target("Ahead", at + glm::vec3(0, 0, 6)));
    }
    // The targets are acquired while their aim is still finite; only then is it spoilt, so the
    // steering meets the bad value on a held target.
    scene.Steps(1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        ASSERT_EQ(pairs[i].first->m_target.Get(), pairs[i].second);
        // Shifting by the pair's place keeps the finite cases in front of their missile and leaves
        // NaN and infinity as they are.
        pairs[i].second->transform().SetPosition(kNonFiniteAims[i].position + glm::vec3(100.0f * float(i), 0, 0));
        pairs[i].first->m_targetOffset = kNonFiniteAims[i].offset;
    }
    scene.Steps(2);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(kNonFiniteAims[i].name);
        EXPECT_EQ(Velocity(*pairs[i].first), glm::vec3(0, 0, 4));
        // Still at its initial zero: the bad aim must not be stored either, not just kept out of
        // the velocity.
        EXPECT_EQ(pairs[i].first->m_direction, glm::vec3(0.0f));
    }
}

TEST_F(MissileFixture, DestroysItselfAtTheEndOfItsLifetimeUnlessUnlimited) {
    SmartMissile3D& timed = Missile({0, 0, 0}, {0, 0, 0});
    timed.m_lifeTime = 0.5f;
    // The component reference is useless once its object is destroyed, so life is checked through
    // this one.
    const engine::Ref<engine::Object> timedObject = timed.gameObject().ref();
    SmartMissile3D& forever = Missile({5, 0, 0}, {0, 0, 0});
    forever.m_lifeTime = 0;
    const engine::Ref<engine::Object> foreverObject = forever.gameObject().ref();
    // 0.5 s is 25 steps: alive after 24, gone after 26. The other missile, whose lifetime of 0
    // means no limit, is then run for another 10 s.
    scene.Steps(24);
    EXPECT_TRUE(timedObject);
    scene.Steps(2);
    EXPECT_FALSE(timedObject);
    scene.Steps(500);
    EXPECT_TRUE(foreverObject);
}

TEST(SmartMissile2DTest, WorksInThePlaneAndFacesItsNewVelocity) {
    ProjectileScene scene;
    engine::Object* target = scene.Make("Target", {0, 5, 40});  // far off in z: the plane ignores it
    target->SetTag("Ennemy");
    target->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);

    engine::Object* o = scene.Make("Missile", {0, 0, 0});
    o->transform().SetEulerAngles({-90, 0, 0});  // forward along +y
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    // The missile moves along +x while facing +y, so finding a target at (0, 5) shows that the
    // cone follows the facing and not the velocity.
    body->SetVelocity({3, 0});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
    auto* m = o->AddComponent<SmartMissile2D>();
    m->m_targetTag = "Ennemy";
    m->m_canLooseTarget = false;

    scene.Steps(1);
    ASSERT_EQ(m->m_target.Get(), target);
    // Only x and y count: the distance is 5, where one taken in space would be about 40.3 and out
    // of range.
    EXPECT_NEAR(m->m_targetDistance, 5, 1e-5);
    EXPECT_EQ(body->velocity(), glm::vec2(3, 0));

    scene.Steps(1);
    const glm::vec2 v = body->velocity();
    EXPECT_NEAR(glm::length(v), 3, 1e-4);
    EXPECT_GT(v.y, 0) << "bent towards the target";
    const glm::vec3 forward = o->transform().forward();
    // The speed is held at 3, so v / 3 is the unit vector the missile should face.
    EXPECT_NEAR(glm::distance(glm::vec2(forward.x, forward.y), v / 3.0f), 0, 1e-4);
    EXPECT_NEAR(forward.z, 0, 1e-5);
}

TEST(SmartMissile2DTest, AnAimThatIsNotFiniteLeavesTheVelocityAsItIs) {
    for (const NonFiniteAim& c : kNonFiniteAims) {
        SCOPED_TRACE(c.name);
        ProjectileScene scene;
        engine::Object* target = scene.Make("Target", {0, 5, 0});
        target->SetTag("Ennemy");
        target->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        engine::Object* o = scene.Make("Missile", {0, 0, 0});
        o->transform().SetEulerAngles({-90, 0, 0});  // forward along +y
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({3, 0});
        auto* m = o->AddComponent<SmartMissile2D>();
        m->m_targetTag = "Ennemy";
        m->m_canLooseTarget = false;
        // Acquire first with a finite aim, as in the 3D test.
        scene.Steps(1);
        ASSERT_EQ(m->m_target.Get(), target);

        // The 2D offset has no z: a case aiming off in z moves the target there instead.
        target->transform().SetPosition(c.position + glm::vec3(0, 0, c.offset.z));
        // For the NaN in z, x and y stay finite, and steering is still expected to stop: a finite
        // z is ignored, a z that is not finite rules the aim out.
        m->m_targetOffset = {c.offset.x, c.offset.y};
        scene.Steps(2);
        EXPECT_EQ(body->velocity(), glm::vec2(3, 0));
        EXPECT_EQ(m->m_direction, glm::vec2(0.0f));
    }
}

}  // namespace
