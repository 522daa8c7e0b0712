/*
 * Follows a shot through its life: flight along its forward axis, the muzzle flash at its start, a
 * hit, and its end after five seconds. The tests place a shot, step the world once so that the
 * mover starts, then let time pass or hand OnHit a collision built by hand. References that turn
 * false on destruction tell whether a shot or an effect still lives. Times are counted in physics
 * steps of 0.02 s, with a small margin around each limit.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ProjectileScene.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "game/boss/ProjectileMover.h"

namespace {

using game::ProjectileMover;
using projectiles_test::ProjectileScene;

// The test is strictly "closer than eps", so a NaN component fails it instead of slipping through.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::distance(a, b) < eps; }

struct MoverFixture : ::testing::Test {
    // Gravity is off so that a velocity read later is not mixed with a fall. The fixture's shot
    // refers to the object made last and turns false once it is destroyed; the returned component
    // must not be used after the frame that destroys it.
    ProjectileMover& Shot(const glm::vec3& position, const glm::vec3& euler, float speed) {
        engine::Object* o = scene.Make("Shot", position);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* m = o->AddComponent<ProjectileMover>();
        m->speed = speed;
        shot = o->ref();
        return *m;
    }
    // Building the collision by hand spares the test colliders and a real impact. The wall is
    // looked up by name first, so a second call in one test reuses it where it stands and the new
    // point goes into the contact alone.
    engine::Collision Contact(const glm::vec3& point, const glm::vec3& normal) {
        engine::Object* wall = scene.world().Find("Wall");
        if (!wall) wall = scene.Make("Wall", point);
        engine::Collision c;
        c.gameObject = wall;
        c.transform = &wall->transform();
        c.root = wall;
        c.contacts.push_back({point, normal, 0});
        return c;
    }

    ProjectileScene scene;
    engine::Ref<engine::Object> shot;
};

TEST_F(MoverFixture, FliesAlongItsForwardAxisAndVanishesAfterFiveSeconds) {
    ProjectileMover& m = Shot({0, 0, 0}, {0, 90, 0}, 15);  // forward +x
    scene.Steps(2);
    EXPECT_TRUE(Near(m.rb->velocity(), {15, 0, 0}));
    scene.Steps(245);  // 4.94 s
    EXPECT_TRUE(shot);
    // 247 steps have passed; five more make 252, or 5.04 s, just beyond the limit.
    scene.Steps(5);
    EXPECT_FALSE(shot);
}

TEST_F(MoverFixture, SpeedZeroIsNotDrivenButStillEndsAfterFiveSeconds) {
    ProjectileMover& m = Shot({0, 0, 0}, {0, 0, 0}, 0);
    scene.Steps(1);  // the mover takes its body at start
    // A velocity the mover did not give: if a speed of zero were still written to the body, this
    // would be wiped out by the time it is read ten steps later.
    m.rb->SetVelocity({0, 2, 0});
    scene.Steps(10);
    EXPECT_TRUE(Near(m.rb->velocity(), {0, 2, 0}));
    // 1 + 10 + 244 steps make 255, or 5.1 s.
    scene.Steps(244);
    EXPECT_FALSE(shot);
}

TEST_F(MoverFixture, TheMuzzleFlashFacesTheShotAndGoesWithItsParticleEffect) {
    engine::Object* o = scene.Make("Shot", {1, 2, 3});
    o->transform().SetEulerAngles({0, 90, 0});
    auto* m = o->AddComponent<ProjectileMover>();
    m->flash.path = "Effects/Flash";  // its particle effect sits on its first child, 0.4 s long
    scene.Steps(1);
    engine::Object* flash = scene.world().Find("MuzzleFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(Near(flash->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(flash->transform().forward(), {1, 0, 0}));
    const engine::Ref<engine::Object> alive = flash->ref();
    // 19 steps are 0.38 s of the effect's 0.4 s, and three more reach 0.44 s. The duration has to
    // come from the child, since the flash's root has no particle effect.
    scene.Steps(18);
    EXPECT_TRUE(alive);
    scene.Steps(3);
    EXPECT_FALSE(alive);
}

TEST_F(MoverFixture, TheImpactEffectsTurnByTheDesignersChoice) {
    // In the first case the turns add up to a yaw of 30 + 180 = 210 degrees; in the second the
    // shot's 30 degrees must leave no trace.
    const glm::quat shotRotation = engine::QuatFromEuler({0, 30, 0});
    const struct {
        const char* name;
        bool useFirePoint;
        glm::vec3 rotationOffset;
        glm::quat expected;
    } cases[] = {
        {"the shot's own turn, then half a turn", true, {0, 0, 0}, shotRotation * engine::QuatFromEuler({0, 180, 0})},
        {"fixed Euler angles", false, {10, 20, 30}, engine::QuatFromEuler({10, 20, 30})},
    };
    // Each case gets its own world, because a HitSpark lives for 0.7 s and the search by name
    // could otherwise return the previous case's effect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileScene local;
        engine::Object* o = local.Make("Shot", {0, 0, 0});
        o->transform().SetRotation(shotRotation);
        auto* m = o->AddComponent<ProjectileMover>();
        m->hit.path = "Effects/Hit";
        m->UseFirePointRotation = c.useFirePoint;
        m->rotationOffset = c.rotationOffset;
        local.Steps(1);
        engine::Object* wall = local.Make("Wall", {0, 0, 5});
        engine::Collision hit;
        hit.gameObject = wall;
        hit.contacts.push_back({{0, 0, 4}, {0, 0, -1}, 0});
        m->OnHit(hit);
        engine::Object* effect = local.world().Find("HitSpark");
        ASSERT_NE(effect, nullptr);
        // q and -q are the same rotation, so the sign of the dot product is dropped before
        // comparing with 1.
        EXPECT_NEAR(std::abs(glm::dot(effect->transform().rotation(), c.expected)), 1, 1e-5);
    }
}

TEST_F(MoverFixture, OnHitFreezesTheShotPlacesTheEffectOffTheSurfaceAndLeavesDetachedPartsBehind) {
    ProjectileMover& m = Shot({0, 0, 0}, {0, 0, 0}, 15);
    m.hit.path = "Effects/Hit";
    // The contact at z 3 has its normal along -z, so the effect belongs at 3 - 0.25 = 2.75, on the
    // side the shot came from.
    m.hitOffset = 0.25f;
    engine::Object* trail = scene.Make("Trail", {0, 0, -0.5f}, &m.transform());
    // As a child of the shot the trail would be destroyed along with it; being listed here, it
    // must be unparented before the shot goes.
    m.Detached.push_back(trail->ref());
    scene.Steps(1);

    engine::LogCapture log;
    const engine::Rigidbody* body = m.rb.Get();  // its memory lasts to the end of the frame
    m.OnHit(Contact({0, 0, 3}, {0, 0, -1}));
    EXPECT_TRUE(log.Contains("Collider name:Wall"));
    EXPECT_EQ(m.speed, 0);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(shot);
    engine::Object* effect = scene.world().Find("HitSpark");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(Near(effect->transform().position(), {0, 0, 2.75f}));
    EXPECT_TRUE(Near(effect->transform().forward(), {0, 0, -1})) << "it looks along the normal";
    EXPECT_TRUE(trail->IsAlive());
    EXPECT_EQ(trail->transform().parent(), nullptr);

    const engine::Ref<engine::Object> alive = effect->ref();
    // The effect's 0.7 s are 35 steps: it is alive after 34 and gone after 36, while the trail
    // stays.
    scene.Steps(34);
    EXPECT_TRUE(alive);
    scene.Steps(2);
    EXPECT_FALSE(alive) << "gone with its particle effect";
    EXPECT_TRUE(trail->IsAlive());
}

TEST_F(MoverFixture, AHitWithoutContactPointsCountsAtTheShotOnALevelSurface) {
    ProjectileMover& m = Shot({2, 1, 4}, {0, 0, 0}, 15);
    m.hit.path = "Effects/Hit";
    m.hitOffset = 0.5f;
    scene.Steps(1);
    // Read after the step, because the shot is in flight and the effect belongs where it is when
    // OnHit runs.
    const glm::vec3 at = m.transform().position();
    engine::Collision none = Contact({0, 0, 9}, {0, 0, -1});
    // With no contacts, neither the wall's place nor its normal may count: the normal falls back
    // to straight up, which lifts the effect by the offset of 0.5.
    none.contacts.clear();
    m.OnHit(none);
    engine::Object* effect = scene.world().Find("HitSpark");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(Near(effect->transform().position(), at + glm::vec3(0, 0.5f, 0)));
    EXPECT_TRUE(Near(effect->transform().forward(), {0, 1, 0}));
    EXPECT_FALSE(shot);
}

TEST_F(MoverFixture, AnEffectWithoutAParticleEffectIsReportedAndRemoved) {
    ProjectileMover& m = Shot({0, 0, 0}, {0, 0, 0}, 0);
    m.hit.path = "Effects/Bare";
    scene.Steps(1);
    engine::LogCapture log;
    m.OnHit(Contact({0, 0, 1}, {0, 0, -1}));
    EXPECT_TRUE(log.ContainsError("\"Effects/Bare\" has no ParticleEffect"));
    // With no particle effect there is no duration to wait for, so the object must be gone after a
    // single step.
    scene.Steps(1);
    EXPECT_EQ(scene.world().Find("Bare"), nullptr);
}

}  // namespace
