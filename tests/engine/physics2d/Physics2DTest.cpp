// The 2D simulation: bodies under gravity and forces in the x-y plane, and circle overlaps.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using Colliders = std::vector<engine::Collider2D*>;

// Steps small worlds by hand and compares bodies and overlap queries with values worked out on
// paper. Each test builds its own Scene2D, adds colliders and bodies to the objects from Make,
// advances time with Steps, then reads transforms, velocities or query results. Steps passes one
// fixed step's length per frame, so n frames count as n * 0.02 s in the expected values. The
// physics reference is initialised from world, so world has to stay declared before it.
struct Scene2D {
    engine::World world;
    engine::Physics2DWorld& physics = engine::InstallPhysics2D(world);

    engine::Object* Make(const std::string& name, const glm::vec3& position) {
        engine::Object* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::kFixedDeltaTime);
    }
};

}  // namespace

TEST(Physics2D, BodyFallsWithItsGravityScaleAndLandsOnAStaticBox) {
    Scene2D s;
    engine::Object* ground = s.Make("Ground", {0, -0.5f, 7});
    // Centred at y = -0.5 and 1 high, the box has its top at y = 0, so a ball of radius 0.5 rests
    // with its centre at 0.5.
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    engine::Object* ball = s.Make("Ball", {0, 4, 7});
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* rb = ball->AddComponent<engine::Rigidbody2D>();
    engine::Object* floater = s.Make("Floater", {3, 4, 0});
    floater->AddComponent<engine::CircleCollider2D>();
    floater->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);

    // 25 steps are 0.5 s: the ball has fallen about 1.2 of the 3.5 units to the ground, so its
    // speed is still g * t, near -4.9. The next 150 steps give it 3 s to land and settle.
    s.Steps(25);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.05f);
    s.Steps(150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(ball->transform().position().z, 7);  // the plane's depth is left alone
    EXPECT_EQ(floater->transform().position(), glm::vec3(3, 4, 0));
}

TEST(Physics2D, ImpulseAndForceChangeTheVelocityByTheMass) {
    Scene2D s;
    s.physics.SetGravity({0, 0});
    engine::Object* shot = s.Make("Shot", {0, 0, 0});
    shot->AddComponent<engine::CircleCollider2D>();
    auto* rb = shot->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(2);
    s.Steps(1);
    rb->AddForce({6, 0}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);  // at once
    rb->AddForce({0, 100}, engine::ForceMode2D::Force);
    s.Steps(1);
    // The force acts through the step: 100 / 2 * 0.02 = 1.
    EXPECT_NEAR(rb->velocity().y, 100.0f / 2 * 0.02f, 1e-4f);
    EXPECT_NEAR(shot->transform().position().x, 3 * 0.02f, 1e-4f);

    rb->SetVelocity({0, -4});  // the velocity as the missile steering sets it
    s.Steps(5);
    // Up 0.02 in the force's step, then down 0.4 in five steps at -4, which makes -0.38. A force
    // that outlasted its own step would spoil this sum.
    EXPECT_NEAR(shot->transform().position().y, 1.0f * 0.02f - 4 * 0.1f, 1e-3f);
}

TEST(Physics2D, TurnsAboutZAndKeepsATiltTheTransformWasGiven) {
    Scene2D s;
    s.physics.SetGravity({0, 0});
    engine::Object* o = s.Make("Spinner", {0, 0, 0});
    o->AddComponent<engine::BoxCollider2D>();
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    s.Steps(1);
    o->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));  // a look-at tilt
    rb->SetVelocity({1, 0});
    s.Steps(3);
    const glm::quat q = o->transform().rotation();
    // A quaternion holds the sine of half the angle, hence 15 degrees for a tilt of 30.
    EXPECT_NEAR(q.x, std::sin(glm::radians(15.0f)), 1e-5f);  // a body that doesn't spin keeps the tilt
    EXPECT_NEAR(o->transform().position().x, 0.06f, 1e-4f);
}

TEST(Physics2D, OverlapCircleFindsCollidersInJoiningOrderOnTheMaskedLayers) {
    Scene2D s;
    const int other = s.world.AddLayer("Other");
    auto* far = s.Make("Far", {2.4f, 0, 0})->AddComponent<engine::BoxCollider2D>();  // edge at 1.9
    auto* sensor = s.Make("Sensor", {0, 1.5f, 0})->AddComponent<engine::CircleCollider2D>();
    sensor->SetIsTrigger(true);
    auto* near = s.Make("Near", {-0.5f, 0, -30})->AddComponent<engine::CircleCollider2D>();  // depth doesn't matter
    auto* away = s.Make("Away", {0, -1.5f, 0})->AddComponent<engine::CircleCollider2D>();
    away->gameObject().SetLayer(other);
    auto* outside = s.Make("Outside", {5, 5, 0})->AddComponent<engine::CircleCollider2D>();
    engine::Object* tilted = s.Make("Tilted", {-2.5f, 0, 0});
    tilted->transform().SetEulerAngles({0, 0, 45});  // a unit box turned: its corner reaches x = -1.79
    auto* corner = tilted->AddComponent<engine::BoxCollider2D>();
    auto* moving = s.Make("Moving", {0, 0.2f, 0})->AddComponent<engine::CircleCollider2D>();
    moving->gameObject().AddComponent<engine::Rigidbody2D>();
    s.Steps(1);

    EXPECT_EQ(s.physics.OverlapCircleAll({0, 0}, 2.0f), (Colliders{far, sensor, near, away, corner, moving}));
    // The smaller circle loses far (edge at 1.9) and corner (-1.79), and the static call has to
    // give what the world's own physics would.
    EXPECT_EQ(engine::Physics2D::OverlapCircleAll({0, 0}, 1.7f), (Colliders{sensor, near, away, moving}));
    EXPECT_EQ(s.physics.OverlapCircleAll({0, 0}, 2.0f, 1 << other), (Colliders{away}));
    // The first to join wins, not the closest: near covers the circle's centre, yet far is
    // returned.
    EXPECT_EQ(s.physics.OverlapCircle({0, 0}, 2.0f), far);
    EXPECT_EQ(engine::Physics2D::OverlapCircle({9, 9}, 1.0f), nullptr);

    near->SetEnabled(false);
    s.world.Destroy(&away->gameObject());
    outside->transform().SetPosition({0, 1, 0});  // seen where it stands, before any step
    // outside keeps the place it got on joining, between sensor and moving, although it was moved
    // into reach last.
    EXPECT_EQ(s.physics.OverlapCircleAll({0, 0}, 1.7f), (Colliders{sensor, outside, moving}));
}
