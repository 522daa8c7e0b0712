/*
 * Checks how a projectile's collision turns into boss damage, a hit effect and the end of the
 * projectile. Most tests hand a made-up collision straight to game::damage, which looks at the tag
 * of the object hit and then for a boss at the root of its hierarchy. DamageFixture supplies a
 * boss with 100 health and a shot worth 30, so one accepted hit leaves 70. The last test lets a
 * moving shot reach the boss through the physics world instead.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "ProjectileScene.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/boss/ProjectileMover.h"
#include "game/boss/damage.h"

namespace {

using projectiles_test::ProjectileScene;

// A collision as the physics world reports it, against `other`.
engine::Collision HitOn(engine::Object& other, const glm::vec3& point, const glm::vec3& normal) {
    engine::Collision c;
    // Null when the object has no collider, so a test has to add one before building the hit.
    c.collider = other.GetComponent<engine::Collider>();
    c.gameObject = &other;
    c.transform = &other.transform();
    // For a child such as the aim point this is the boss object, which is how a hit on a part
    // reaches the controller.
    c.root = &other.transform().root().gameObject();
    c.contacts.push_back({point, normal, -0.01f});
    return c;
}

struct DamageFixture {
    explicit DamageFixture(bool withMover = false, bool withEffect = false) : boss(scene.Boss({0, 0, 10})) {
        shot = scene.Make("Shot", {0, 1.5f, 8});
        // Without gravity, and with a mover speed of 0 below, the shot stays at its starting place
        // through the step, so positions measured from it are exact.
        shot->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        hit = shot->AddComponent<game::damage>();
        hit->damageValue = 30;
        if (withEffect) hit->hitParticle.path = "Effects/Hit";
        if (withMover) shot->AddComponent<game::ProjectileMover>()->speed = 0;
        scene.Steps(1);  // every start has run
    }
    engine::Object* AimPoint() const { return &boss.transform().Find("AimPoint")->gameObject(); }

    // Has to be declared before boss: members are initialised in declaration order, and the
    // constructor obtains the boss reference from this scene.
    ProjectileScene scene;
    game::BossMananger& boss;
    engine::Object* shot = nullptr;
    game::damage* hit = nullptr;
};

TEST(Damage, WhatAHitDoesDependsOnTheTagAndTheBossAtTheRoot) {
    const struct {
        const char* name;
        const char* hitObject;  // "AimPoint", "Boss" or a stray object
        const char* tag;        // put on the hit object; empty: leave it
        bool damages;
    } cases[] = {
        {"the tagged aim point, a child of the boss", "AimPoint", "", true},
        {"the boss root's own collider", "Boss", "", true},
        {"a boss part tagged ground", "AimPoint", "ground", false},
        {"a boss part tagged ammo", "AimPoint", "ammo", false},
        {"something outside any boss", "Crate", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so health starts at 100 and the shot is active again.
        DamageFixture f;
        engine::Object* other = nullptr;
        if (std::string(c.hitObject) == "Crate") {
            other = f.scene.Make("Crate", {0, 0, 5});
            other->AddComponent<engine::BoxCollider>();
            // The crate carries the boss tag on purpose: the tag alone does no damage when there
            // is no boss at the root.
            other->SetTag("Ennemy");
        } else {
            other = std::string(c.hitObject) == "Boss" ? &f.boss.gameObject() : f.AimPoint();
        }
        if (*c.tag) other->SetTag(c.tag);
        f.hit->OnCollisionEnter(HitOn(*other, {0, 1.5f, 9.5f}, {0, 0, -1}));
        EXPECT_EQ(f.boss.currentHealth, c.damages ? 70 : 100);
        EXPECT_EQ(f.boss.canMove, c.damages) << "a first hit starts the boss";
        EXPECT_EQ(f.shot->activeSelf(), !c.damages) << "a projectile without a mover is switched off";
        EXPECT_TRUE(f.shot->IsAlive());
    }
}

TEST(Damage, AHitOnABossAlreadyStartedLeavesItsMovementAlone) {
    DamageFixture f;
    // Marks the walk as already begun. From then on the boss may be standing on purpose, as it
    // does during the automatic fire, and a hit that set canMove would send it walking again.
    f.boss.isBossStartedMovingAuto = true;
    f.hit->OnCollisionEnter(HitOn(*f.AimPoint(), {0, 1.5f, 9.5f}, {0, 0, -1}));
    EXPECT_EQ(f.boss.currentHealth, 70);
    EXPECT_FALSE(f.boss.canMove);
}

TEST(Damage, TheHitEffectAppearsAtTheClosestPointOfTheColliderHit) {
    DamageFixture f(/*withMover=*/false, /*withEffect=*/true);
    engine::Object* aim = f.AimPoint();
    f.hit->OnCollisionEnter(HitOn(*aim, {0, 1.5f, 9.5f}, {0, 0, -1}));
    engine::Object* effect = f.scene.world().Find("HitSpark");
    ASSERT_NE(effect, nullptr);
    // The effect's place is worked out from the shot's position and the collider, not taken from
    // the contact point passed in. Its rotation stays the identity, which glm writes with w first.
    const glm::vec3 expected = aim->GetComponent<engine::Collider>()->ClosestPoint(f.shot->transform().position());
    EXPECT_NEAR(glm::distance(effect->transform().position(), expected), 0, 1e-5);
    EXPECT_EQ(effect->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(f.boss.bossAnimator->GetTrigger("TriggerTakeDamage"));
    EXPECT_EQ(f.boss.currentHealth, 70);
}

TEST(Damage, AProjectileWithAMoverEndsThroughIt) {
    DamageFixture f(/*withMover=*/true);
    // The raw pointer in the fixture can't be used once the shot is destroyed; the Ref turns false
    // instead, so it is taken before the hit.
    const engine::Ref<engine::Object> shot = f.shot->ref();
    engine::LogCapture log;
    f.hit->OnCollisionEnter(HitOn(*f.AimPoint(), {0, 1.5f, 9.5f}, {0, 0, -1}));
    EXPECT_FALSE(shot) << "destroyed, not just switched off";
    EXPECT_TRUE(log.Contains("Collider name:AimPoint"));
    EXPECT_EQ(f.boss.currentHealth, 70);
}

// The whole road through the physics world: a straight projectile flies into the boss.
TEST(Damage, AFlyingProjectileDamagesTheBossOnceThroughThePhysicsWorld) {
    ProjectileScene scene;
    game::BossMananger& boss = scene.Boss({0, 0, 10});
    engine::Object* shot = scene.Make("Shot", {0, 0, 2});
    auto* body = shot->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // Continuous detection keeps a small, fast shot from passing through a collider between two
    // steps.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    shot->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    shot->AddComponent<game::damage>()->damageValue = 25;
    auto* mover = shot->AddComponent<game::ProjectileMover>();
    mover->speed = 20;
    // This effect belongs to the mover, not to game::damage, whose hitParticle stays empty here.
    // That is why it is turned to the surface normal, unlike the unrotated effect tested above.
    mover->hit.path = "Effects/Hit";
    const engine::Ref<engine::Object> alive = shot->ref();

    // The shot has about 6.8 units to travel, from z = 2 to the face at 9 less its radius of 0.2,
    // which takes about 0.34 s at speed 20. The limit of 60 steps ends the loop if it never hits.
    for (int i = 0; i < 60 && alive; ++i) scene.Steps(1);
    EXPECT_FALSE(alive);
    // 100 - 25 = 75 shows a single hit; a second one would leave 50.
    EXPECT_EQ(boss.currentHealth, 75);
    engine::Object* effect = scene.world().Find("HitSpark");
    ASSERT_NE(effect, nullptr);
    // On the boss's front face (z = 9), facing back along the normal towards the shot.
    EXPECT_NEAR(effect->transform().position().z, 9, 0.05);
    EXPECT_NEAR(glm::distance(effect->transform().forward(), glm::vec3(0, 0, -1)), 0, 1e-3);
}

}  // namespace
