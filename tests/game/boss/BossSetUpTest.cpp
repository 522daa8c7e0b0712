// The boss scene's set-up: the hole's slide, the look camera, missing bosses, and the weapon
// catalogue refusing weapons that could never fire.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/game/boss/BossFightWorld.h"

namespace boss_test {
namespace {

using game::weaponType;

// Silences the log's stderr output for each test and turns it back on, because the switch is
// global and would otherwise carry over into later tests. Each test builds its own ProbeContent
// before its BossFightWorld: the world loads from the overlay folder, which ProbeContent deletes
// in its destructor, so the content has to be destroyed last.
class BossSetUp : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }
};

TEST_F(BossSetUp, TheHoleSlidesForwardToOneAndAHalf) {
    ProbeContent content;
    BossFightWorld fight(content);
    fight.Collect(weaponType::Gun, 2);
    fight.StartFight(1);
    engine::Transform& hole = fight.Find("Hole")->transform();
    // The slide runs at 2 units a second and stops being applied from z = 1.5 on: 0.25 s from 0
    // gives 0.5. The position is tested before the step and not clamped after it, so a frame that
    // starts below 1.5 may end beyond it. From 1.4, the longest frame adds 2/3 and ends near 2.07.
    const struct {
        const char* name;
        float startZ;
        double frame;
        float endZ;
    } cases[] = {
        {"two units a second", 0.0f, 0.25, 0.5f},
        {"the longest frame moves at most the unit ahead", 1.4f, engine::Time::kMaximumDeltaTime, 1.4f + 2.0f / 3.0f},
        {"at 1.5 it stays", 1.5f, 0.25, 1.5f},
        {"beyond it stays", 3.0f, 0.25, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Placing the hole anew makes the cases independent of each other and of the frame
        // StartFight has already run.
        hole.SetPosition({0, 0, c.startZ});
        fight.world().Frame(c.frame);
        EXPECT_NEAR(hole.position().z, c.endZ, 1e-5f);
    }
}

TEST_F(BossSetUp, TheLookCameraComesOnHalfARealSecondAfterTheStart) {
    ProbeContent content;
    BossFightWorld fight(content);
    fight.Collect(weaponType::Gun, 2);
    fight.StartFight(1);
    engine::Object* look = fight.Find("Look Camera");
    ASSERT_NE(look, nullptr);
    // 0.4 s and then 0.6 s bracket the half second with a margin of about six frames on either
    // side, so the frame StartFight runs by itself doesn't tip the result.
    fight.Run(0.4);
    EXPECT_FALSE(look->activeSelf());
    fight.Run(0.2);
    EXPECT_TRUE(look->activeSelf());
}

TEST_F(BossSetUp, AMissingBossOrBossControllerIsLoggedAndItsStepsSkipped) {
    // Naming "Bosses" gives the overlay an empty folder of its own. Without it the folder would be
    // a link, and the Write below would go through that link into the game's real content.
    ProbeContent content({"Bosses"});
    // Level 2's boss has no controller; level 1 has no boss at all, and none to stand in for it.
    content.Write("Bosses/Boss_2.json", R"({"name": "Boss_2", "children": [{"name": "Aim", "tag": "Ennemy"}]})");
    {
        SCOPED_TRACE("no BossMananger");
        BossFightWorld fight(content);
        auto& gun = fight.Collect(weaponType::Gun, 2);
        // The capture starts before StartFight because errors raised while the scene loads would
        // otherwise be missed.
        engine::LogCapture log;
        fight.StartFight(2);
        fight.Run(3);
        EXPECT_TRUE(log.ContainsError("has no BossMananger"));
        EXPECT_EQ(fight.Boss(), nullptr);
        // The gun script is left without a boss as well, so firing has to work with this reference
        // null.
        EXPECT_EQ(fight.GunScript()->boss.Get(), nullptr);
        // The buttons still fire at what carries the tag; nothing can end this fight.
        ASSERT_NE(gun.weaponbutton.Get(), nullptr);
        fight.Run(1);
        // Calls the script directly instead of pressing the button. The shot is counted against
        // the ammunition even though there is no boss controller to take damage.
        fight.GunScript()->Fire(weaponType::Gun);
        EXPECT_EQ(gun.ammoUsed, 1);
    }
    {
        SCOPED_TRACE("no boss asset");
        BossFightWorld fight(content);
        auto& gun = fight.Collect(weaponType::Gun, 2);
        engine::LogCapture log;
        fight.StartFight(1);
        fight.Run(3);
        EXPECT_TRUE(log.ContainsError("Bosses/Boss_1"));
        // Unlike the case above, where a boss object exists without its controller, no boss object
        // at all means that no fire buttons are built.
        EXPECT_EQ(gun.weaponbutton.Get(), nullptr);
        EXPECT_EQ(PopUpProbe::opened, 0);
    }
}

TEST_F(BossSetUp, TheCatalogueRefusesAWeaponThatCannotFireAndNamesIt) {
    // Test/Registry is a small catalogue that mixes usable and unusable rates. A fire rate counts
    // shots per second, so 0.5 is valid and means one shot every two seconds, while 0 and -1 give
    // no usable interval.
    ProbeContent content({"Test"});
    content.Write("Test/Registry.json", R"({"name": "Registry", "components": [{"type": "WeaponManager",
        "gameWeapons": [
            {"weaponName": "Good", "type": "Gun", "fireRate": 2},
            {"weaponName": "Stuck", "type": "Bomb", "fireRate": 0},
            {"weaponName": "Backwards", "type": "Rocket", "fireRate": -1},
            {"weaponName": "Also good", "type": "Pistol", "fireRate": 0.5}]}]})");
    BossFightWorld fight(content);
    engine::LogCapture log;
    // This must come before any call to Registry(), which would instantiate the shipped catalogue
    // if no live instance existed yet.
    ASSERT_NE(fight.gw.assets.Instantiate("Test/Registry"), nullptr);
    const auto& catalogue = game::WeaponManager::instance.Get()->gameWeapons;
    // Refused records are dropped and the others keep their order, so "Also good" moves from index
    // 3 to index 1. The errors below use the index in the source list, which is what someone
    // correcting the JSON needs.
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].weaponName, "Good");
    EXPECT_EQ(catalogue[1].weaponName, "Also good");
    EXPECT_TRUE(log.ContainsError("gameWeapons[1] (Bomb, \"Stuck\"): fireRate 0"));
    EXPECT_TRUE(log.ContainsError("gameWeapons[2] (Rocket, \"Backwards\"): fireRate -1"));
    EXPECT_FALSE(log.ContainsError("Good"));
}

TEST_F(BossSetUp, TheShippedCatalogueAndBossesFitTheLevels) {
    ProbeContent content;
    BossFightWorld fight(content);
    // Capturing before the registry is created lets the final check cover the catalogue as well as
    // every boss and level staged in the loop.
    engine::LogCapture log;
    const auto& catalogue = fight.Registry().gameWeapons;
    EXPECT_EQ(catalogue.size(), 10u);  // no weapon refused
    EXPECT_EQ(fight.Registry().buttonPrefab.path, "UI/WeaponButton");
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("boss " + std::to_string(n));
        auto boss = fight.gw.assets.StagePrefab("Bosses/Boss_" + std::to_string(n));
        auto level = fight.gw.assets.StagePrefab("Levels/Level " + std::to_string(n));
        ASSERT_TRUE(boss) << boss.error();
        ASSERT_TRUE(level) << level.error();
        const auto* controller = boss.value().front()->GetComponent<game::BossMananger>();
        ASSERT_NE(controller, nullptr);
        // The health is stored twice, in the boss prefab and in its level, so a change to one
        // needs the same change in the other.
        EXPECT_EQ(controller->bossHealth, level.value().front()->GetComponent<game::LevelContainer>()->bossHealth);
        // One aim point carries the tag, on a collider the missiles' search can find.
        int tagged = 0;
        // StagePrefab returns all objects of the prefab with the root first, so this finds the tag
        // on children too. The spelling "Ennemy" is the one the content uses and has to match
        // exactly.
        for (const auto& o : boss.value())
            if (o->CompareTag("Ennemy")) {
                ++tagged;
                EXPECT_NE(o->GetComponent<engine::Collider>(), nullptr);
            }
        EXPECT_EQ(tagged, 1);
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace boss_test
