// Weapon firing in the boss scene: what one shot spawns, the spread, the damage it carries, the
// checks that skip a spawn but spend the shot, and how the fire buttons share the selection.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/boss/damage.h"
#include "tests/game/boss/BossFightWorld.h"

namespace boss_test {
namespace {

using game::BossMananger;
using game::GameConstants;
using game::weaponType;

class GunFire : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }

    // The fight of level 2 with the given weapons collected, buttons shown, the boss kept alive
    // and, unless it may walk, kept where it stands (out of shooting range).
    void Begin(bool walks = false) {
        fight.StartFight(2);
        fight.Run(2.1);
        boss = fight.Boss();
        ASSERT_NE(boss, nullptr);
        boss->currentHealth = 1e6f;
        if (!walks) boss->moveSpeed = 0;
        gun = fight.GunScript();
        ASSERT_NE(gun, nullptr);
    }
    std::vector<game::damage*> Projectiles() { return fight.world().FindObjectsOfType<game::damage>(); }
    // Fires once, after waiting out the weapon's fire interval.
    void FireAfterInterval(weaponType w) {
        fight.Run(1.0 / fight.Record(w).fireRate + 0.05);
        gun->Fire(w);
    }

    ProbeContent content{{"Test"}};
    BossFightWorld fight{content};
    BossMananger* boss = nullptr;
    game::Gun* gun = nullptr;
};

TEST_F(GunFire, AShotSpawnsTheSelectedVariantsMissileWithItsInMemoryDamage) {
    auto& rocket = fight.Collect(weaponType::Rocket, 3);
    GameConstants::SetWeaponSelected(weaponType::Rocket, 1);
    Begin();
    fight.Record(weaponType::Rocket).weaponLevelPrefab[1].damage = 11.5f;  // as a power upgrade leaves it
    fight.Record(weaponType::Rocket).distanceFactor = 0;

    const engine::Transform& spawn = gun->spawnPos.Get()->transform();
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        FireAfterInterval(weaponType::Rocket);
        const auto missiles = Projectiles();
        ASSERT_EQ(missiles.size(), 1u);  // each earlier one has hit the boss
        const engine::Object& m = missiles.front()->gameObject();
        EXPECT_EQ(m.name(), "Rocket_0_Missile");  // every variant fires its weapon's one missile
        EXPECT_EQ(missiles.front()->damageValue, 11.5f);
        // With no spread in y and z the shots lie on the 0.8-long segment along x.
        const glm::vec3 p = m.transform().position(), s = spawn.position();
        EXPECT_LE(std::abs(p.x - s.x), 0.4f + 1e-5f);
        EXPECT_NEAR(p.y, s.y, 1e-5f);
        EXPECT_NEAR(p.z, s.z, 1e-5f);
        // Launched along the spawn point's forward, which looks at the boss's aim point.
        const glm::vec3 toAim = glm::normalize(fight.Find("AimPoint")->transform().position() - s);
        EXPECT_GT(glm::dot(m.transform().forward(), toAim), 0.999f);
        fight.Run(1.5);
    }
    EXPECT_EQ(rocket.ammoUsed, 3);
    EXPECT_FLOAT_EQ(boss->currentHealth, 1e6f - 3 * 11.5f);
}

TEST_F(GunFire, AShotThatCannotSpawnIsLoggedAndStillSpent) {
    content.Write("Test/Dud.json", R"({"name": "Dud", "components": [{"type": "Rigidbody", "useGravity": false}]})");
    auto& gunState = fight.Collect(weaponType::Gun, 10);
    auto& gunRecord = fight.Record(weaponType::Gun);
    Begin();
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* error;
    } cases[] = {
        {"no projectile asset named", [&] { gunRecord.projectiles[0].weaponPrefab.path.clear(); }, "names no asset"},
        {"projectile without a damage component", [&] { gunRecord.projectiles[0].weaponPrefab.path = "Test/Dud"; },
         "has no damage component"},
        {"projectile asset missing", [&] { gunRecord.projectiles[0].weaponPrefab.path = "Test/Gone"; }, "Test/Gone"},
    };
    int spent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        engine::LogCapture log;
        FireAfterInterval(weaponType::Gun);
        EXPECT_EQ(gunState.ammoUsed, ++spent);
        EXPECT_EQ(gunState.ammoText.Get()->text(), std::to_string(10 - spent));
        EXPECT_TRUE(log.ContainsError(c.error));
        EXPECT_TRUE(Projectiles().empty());
        EXPECT_EQ(fight.Find("Dud"), nullptr);
    }
}

TEST_F(GunFire, AStoredVariantOutsideTheCatalogueShowsAndFiresVariantZeroAndSaysSo) {
    auto& rocketState = fight.Collect(weaponType::Rocket, 4);
    auto& rocket = fight.Record(weaponType::Rocket);
    rocket.distanceFactor = 0;
    GameConstants::SetWeaponSelected(weaponType::Rocket, 7);
    engine::LogCapture log;
    Begin();
    EXPECT_EQ(rocketState.weaponbutton.Get()->gameObject().GetComponent<game::GunEvent>()->WeaponIcon()->sprite,
              rocket.weaponSprites[0]);
    EXPECT_TRUE(log.ContainsError("weaponSprites"));
    rocket.weaponLevelPrefab[0].damage = 6.5f;

    for (const int stored : {7, 3, -1}) {
        SCOPED_TRACE(stored);
        GameConstants::SetWeaponSelected(weaponType::Rocket, stored);
        engine::LogCapture shot;
        FireAfterInterval(weaponType::Rocket);
        const auto missiles = Projectiles();
        ASSERT_EQ(missiles.size(), 1u);
        EXPECT_EQ(missiles.front()->gameObject().name(), "Rocket_0_Missile");
        EXPECT_EQ(missiles.front()->damageValue, 6.5f);
        const std::string key = "\"" + GameConstants::WeaponSelectionKey(weaponType::Rocket) + "\"";
        EXPECT_TRUE(shot.ContainsError(key));
        EXPECT_TRUE(shot.ContainsError("using variant 0"));
        fight.Run(1.5);  // the missile reaches the boss
    }
    EXPECT_FLOAT_EQ(boss->currentHealth, 1e6f - 3 * 6.5f);
}

TEST_F(GunFire, AWeaponWithoutAmmunitionStartsTheBossButFiresNothing) {
    auto& gunRecord = fight.Collect(weaponType::Gun, 0);
    Begin();
    FireAfterInterval(weaponType::Gun);
    EXPECT_TRUE(boss->canMove);
    EXPECT_TRUE(boss->isBossStartedMovingAuto);
    EXPECT_EQ(gunRecord.ammoUsed, 0);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(GunFire, TheLastShotAfterTheBossDiedLeavesTheButtonUndimmed) {
    auto& gunRecord = fight.Collect(weaponType::Gun, 1);
    Begin();
    BossMananger::Dead = true;
    FireAfterInterval(weaponType::Gun);
    EXPECT_EQ(gunRecord.ammoUsed, 1);
    EXPECT_FALSE(gunRecord.isGunEmpty);
    EXPECT_TRUE(gunRecord.weaponbutton.Get()->interactable);
    EXPECT_FALSE(boss->canMove);  // a dead boss is not started either
}

TEST_F(GunFire, OnlyTheMostRecentlyPressedButtonFires) {
    auto& pistol = fight.Collect(weaponType::Pistol, 50);
    auto& gunRecord = fight.Collect(weaponType::Gun, 50);
    Begin();
    fight.Press(*pistol.weaponbutton.Get(), 0);
    fight.Run(1);
    const int pistolShots = pistol.ammoUsed;
    EXPECT_GT(pistolShots, 2);
    EXPECT_EQ(gunRecord.ammoUsed, 0);

    fight.Press(*gunRecord.weaponbutton.Get(), 1);  // the first finger stays down
    fight.Run(1);
    EXPECT_LE(pistol.ammoUsed, pistolShots + 1);
    const int gunShots = gunRecord.ammoUsed;
    EXPECT_GT(gunShots, 2);

    fight.Release(1);
    fight.Run(1);
    EXPECT_LE(gunRecord.ammoUsed, gunShots + 1);
    EXPECT_LE(pistol.ammoUsed, pistolShots + 1);  // releasing the second does not resume the first
}

TEST_F(GunFire, AHeldButtonFiresItsWeaponOnceTheCatalogueHasMoved) {
    auto& gunState = fight.Collect(weaponType::Gun, 5);
    Begin();
    std::vector<game::WeaponManager::Weapons>& catalogue = fight.Registry().gameWeapons;
    const game::WeaponManager::Weapons* before = catalogue.data();
    while (catalogue.data() == before) {
        game::WeaponManager::Weapons extra;
        extra.type = weaponType::None;
        catalogue.push_back(extra);
    }
    fight.Press(*gunState.weaponbutton.Get());
    fight.Run(1);
    EXPECT_GT(gunState.ammoUsed, 0);
    EXPECT_EQ(gunState.ammoText.Get()->text(), std::to_string(5 - gunState.ammoUsed));
}

TEST_F(GunFire, AutomaticFirePassesOverAWeaponThatCannotFire) {
    auto& broken = fight.Collect(weaponType::Pistol, 4);
    auto& gunRecord = fight.Collect(weaponType::Gun, 4);
    Begin(/*walks=*/true);
    // The catalogue refuses these; a record changed at run time is skipped too.
    fight.Record(weaponType::Pistol).fireRate = 0;
    gun->Fire(weaponType::Gun);
    fight.Run(0.3);
    ASSERT_TRUE(fight.RunUntil([&] { return boss->isautoShooting; }, 10));
    ASSERT_TRUE(fight.RunUntil([&] { return boss->canMove; }, 10));
    EXPECT_EQ(broken.ammoUsed, 0);
    EXPECT_EQ(gunRecord.ammoUsed, 4);
}

}  // namespace
}  // namespace boss_test
