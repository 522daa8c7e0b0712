/*
 * Drives the hole's magnet in two halves: a trigger field that frees and re-layers the pickups it
 * touches, and a mover that pulls a freed pickup toward its target. Both fixtures share a world
 * with physics and a weapon registry in which one of two catalogued weapons belongs to the level.
 * The field tests move the hole and check what entering and leaving do to a resting pickup. The
 * pull tests bypass the field, set the mover's target and flag by hand, and measure velocity
 * gained over counted physics steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/hole/CollectablesMove.h"
#include "game/hole/HoleMagneticField.h"
#include "game/hole/RegisterHole.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

namespace {

using game::WeaponManager;

// A weapon registry whose catalogue has a gun and a shotgun, with only the gun in this level.
class MagnetWorld : public ::testing::Test {
protected:
    MagnetWorld() {
        engine::RegisterPhysicsComponents(world().registry());
        engine::InstallPhysics(world());
        game::RegisterHole(world());

        weapons = world().CreateObject("WeaponManager")->AddComponent<WeaponManager>();
        weapons->gameWeapons.resize(2);
        weapons->gameWeapons[0].type = game::weaponType::Gun;
        weapons->gameWeapons[0].weaponTag = "GunPickup";
        weapons->gameWeapons[1].type = game::weaponType::Shotgun;
        weapons->gameWeapons[1].weaponTag = "ShotgunPickup";
        // The shotgun stays in the catalogue but out of the level, so its tag is known to the
        // registry and must still be ignored by the field.
        weapons->weaponsInLevel = {game::weaponType::Gun};
    }

    engine::World& world() { return *gw.world; }

    // A resting pickup as the level assets hold it: kinematic body, box collider, mover.
    engine::Object* Pickup(const std::string& tag, glm::vec3 at, float mass = 1, bool kinematic = true) {
        engine::Object* o = world().CreateObject(tag);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        body->SetIsKinematic(kinematic);
        o->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.4f));
        o->AddComponent<game::CollectablesMove>();
        return o;
    }

    static engine::Rigidbody& Body(engine::Object* o) { return *o->GetComponent<engine::Rigidbody>(); }
    static game::CollectablesMove& Mover(engine::Object* o) { return *o->GetComponent<game::CollectablesMove>(); }

    testing_support::GameWorld gw;
    WeaponManager* weapons = nullptr;
};

class MagnetFieldTest : public MagnetWorld {
protected:
    // The field sits on a child of the hole with radius 2, and the hole starts at the origin.
    // Pickups placed at x = 40 therefore begin well outside it.
    MagnetFieldTest() {
        hole = world().CreateObject("Hole");
        magnet = world().CreateObject("Magnet", &hole->transform());
        magnet->SetLayer(world().NameToLayer("Hole"));  // as in the scene: it must still see "noColl"
        auto* trigger = magnet->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(2);
        trigger->SetIsTrigger(true);
        field = magnet->AddComponent<game::HoleMagneticField>();
        field->player = hole->ref();
    }

    // Moves the parent; the magnet follows as its child and keeps its place relative to the hole.
    void MoveFieldTo(glm::vec3 p) { hole->transform().SetPosition(p); }

    engine::Object* hole = nullptr;
    engine::Object* magnet = nullptr;
    game::HoleMagneticField* field = nullptr;
};

TEST_F(MagnetFieldTest, EnteringMakesALevelPickupDynamicOnNoCollAndPulledLeavingStopsThePull) {
    engine::Object* gun = Pickup("GunPickup", {40, 0, 0});
    // Frames with the field still at the origin prove that the pickup rests untouched until the
    // field arrives.
    gw.Frames(3);
    ASSERT_TRUE(Body(gun).isKinematic());
    ASSERT_EQ(gun->layer(), world().NameToLayer("Default"));

    // The field's centre is now 1 unit from the pickup, inside its radius of 2, so the change
    // comes from the trigger overlap and not from the hole standing on the pickup.
    MoveFieldTo({39, 0, 0});
    gw.Frames(2);
    EXPECT_FALSE(Body(gun).isKinematic());
    EXPECT_EQ(gun->layer(), world().NameToLayer("noColl"));
    EXPECT_TRUE(Mover(gun).CanMove());
    EXPECT_EQ(Mover(gun).PlayerObject().Get(), hole);

    // 80 units away, far enough that the trigger must report the pickup as having left.
    MoveFieldTo({-40, 0, 0});
    gw.Frames(2);
    EXPECT_EQ(gun->layer(), world().NameToLayer("Default"));
    EXPECT_FALSE(Mover(gun).CanMove());
    EXPECT_EQ(Mover(gun).PlayerObject().Get(), nullptr);
    EXPECT_FALSE(Body(gun).isKinematic());  // it keeps falling and rolling, unpulled
}

TEST_F(MagnetFieldTest, PickupsOfWeaponsOutsideTheLevelAndOtherObjectsAreUntouched) {
    // Both objects lie 1 unit from the point the field moves to, so both are inside its radius of
    // 2; their tags are what must keep them out.
    engine::Object* shotgun = Pickup("ShotgunPickup", {40, 0, 1});
    engine::Object* crate = Pickup("Untagged", {40, 0, -1});
    gw.Frames(2);
    MoveFieldTo({40, 0, 0});
    gw.Frames(5);
    for (engine::Object* o : {shotgun, crate}) {
        SCOPED_TRACE(o->name());
        EXPECT_TRUE(Body(o).isKinematic());
        EXPECT_EQ(o->layer(), world().NameToLayer("Default"));
        EXPECT_FALSE(Mover(o).CanMove());
        EXPECT_EQ(Mover(o).PlayerObject().Get(), nullptr);
    }
    // Exact equality is meant: a body that stays kinematic and unpulled has nothing to move it,
    // not even gravity.
    EXPECT_EQ(shotgun->transform().position(), glm::vec3(40, 0, 1));
}

TEST_F(MagnetFieldTest, AnUnknownLayerNameIsReportedAndTheLayerKept) {
    // Index 1 is the layer given on entry, so the bad name sits there.
    field->layers = {"Default", "NoSuchLayer"};
    engine::Object* gun = Pickup("GunPickup", {40, 0, 0});
    gw.Frames(2);
    // Capturing starts just before the move, so the error asserted below belongs to the entry
    // itself.
    engine::LogCapture log;
    MoveFieldTo({40, 0, 0});
    gw.Frames(2);
    EXPECT_TRUE(log.ContainsError("layers[1] names no layer (\"NoSuchLayer\")"));
    EXPECT_EQ(gun->layer(), world().NameToLayer("Default"));
    EXPECT_FALSE(Body(gun).isKinematic());  // the rest of the entry still happens
    EXPECT_TRUE(Mover(gun).CanMove());
}

// The pull, with gravity off so that only the pull moves the body.
class PullTest : public MagnetWorld {
protected:
    // Builds a target and a pickup at the origin that is dynamic from the start, since a kinematic
    // body would not respond to force. The target is kept in goal because the caller has to
    // destroy it along with the returned pickup.
    engine::Object* PulledPickup(glm::vec3 target, float mass) {
        goal = world().CreateObject("Hole");
        goal->transform().SetPosition(target);
        engine::Object* o = Pickup("GunPickup", {0, 0, 0}, mass, /*kinematic=*/false);
        Body(o).SetUseGravity(false);
        Mover(o).SetMoveSpeed(1);  // the mover sets its own speed of 5 before its first frame
        Mover(o).SetPlayerObject(goal->ref());
        Mover(o).SetCanMove(true);
        return o;
    }

    engine::Object* goal = nullptr;
};

TEST_F(PullTest, AcceleratesTowardTheTargetAtGravityTimesFiveWhateverTheMass) {
    for (const float mass : {1.0f, 4.0f}) {
        SCOPED_TRACE(mass);
        // The target is 50 units away along a 3-4-5 triangle, so the pull's direction is (0.6,
        // 0.8, 0), as checked below.
        engine::Object* o = PulledPickup({30, 40, 0}, mass);
        // The first frames are left out of the measurement, so start-up cannot blur the gain
        // counted from v0.
        gw.Frames(3, 0.02);  // one physics step a frame
        const glm::vec3 v0 = Body(o).velocity();
        gw.Frames(5, 0.02);
        const glm::vec3 gain = Body(o).velocity() - v0;
        // force = 9.81 x 5 x mass, so 49.05 per second squared for every mass: 5 steps of 0.02 s.
        EXPECT_NEAR(glm::length(gain), 49.05f * 0.1f, 1e-3f);
        EXPECT_NEAR(gain.x / glm::length(gain), 0.6f, 1e-4f);
        EXPECT_NEAR(gain.y / glm::length(gain), 0.8f, 1e-4f);
        // The 1 set in PulledPickup has been overwritten by the mover's own 5.
        EXPECT_EQ(Mover(o).MoveSpeed(), 5);
        world().Destroy(o);
        world().Destroy(goal);
        // Runs a frame after the destroys, before the next case puts a new pickup at the same
        // origin.
        gw.Frames(1, 0.02);
    }
}

TEST_F(PullTest, NoForceWithinAHundredthOfTheTarget) {
    const struct {
        const char* name;
        float offset;
        bool pulled;
    } cases[] = {{"within 0.01", 0.005f, false}, {"just beyond", 0.02f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* o = PulledPickup({c.offset, 0, 0}, 1);
        // Kept to two frames because the far case closes its gap at once: one step gains 49.05 x
        // 0.02 = 0.981, which covers about 0.02, the whole offset.
        gw.Frames(2, 0.02);
        EXPECT_EQ(Body(o).velocity().x > 0, c.pulled);
        world().Destroy(o);
        world().Destroy(goal);
        gw.Frames(1, 0.02);
    }
}

TEST_F(PullTest, IsAddedEveryRenderedFrameSoItsEffectGrowsWithTheFrameRate) {
    // Lets the pull run for 0.1 s first, then returns the speed gained over the next 0.2 s, which
    // is ten physics steps whatever the frame time.
    auto gainOverTenSteps = [&](double frameTime) {
        engine::Object* o = PulledPickup({0, 0, 50}, 1);
        gw.Run(0.1, frameTime);
        const float v0 = Body(o).velocity().z;
        gw.Run(0.2, frameTime);
        const float gain = Body(o).velocity().z - v0;
        world().Destroy(o);
        world().Destroy(goal);
        gw.Frames(1, frameTime);
        return gain;
    };
    const float at50 = gainOverTenSteps(0.02);
    const float at100 = gainOverTenSteps(0.01);
    // One frame per step gives 49.05 x 0.2 = 9.81. At 0.01 s two frames add their force before
    // each step, which doubles the gain.
    EXPECT_NEAR(at50, 49.05f * 0.2f, 0.05f);
    // One frame more or less among the twenty shifts the ratio by 0.1, well inside the tolerance.
    EXPECT_NEAR(at100 / at50, 2.0f, 0.25f);
}

}  // namespace
