/*
 * Exercises the weapon registry inside a whole game world: which WeaponManager counts as the
 * instance, what a second one does on creation, how a chosen variant is looked up, and what is
 * left when a fight ends. CreateRegistry builds a registry in memory, while one test loads the
 * registry asset to cover a scene change. Currency, the stored selection and the ad flag live
 * outside the registry, so tests read them through GameConstants and AdConstants, and the fixture
 * resets the ad state around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/AdConstants.h"
#include "game/progress/GameConstants.h"
#include "game/progress/KeepAcrossScenesScript.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

using game::GameConstants;
using game::WeaponManager;
using game::weaponType;

namespace {

// The world g is built before SetUp runs and destroyed after TearDown, so both resets happen while
// it exists. The reset before a test is what lets sawRewarded be expected false until a cheat
// build is created.
class WeaponRegistry : public ::testing::Test {
protected:
    void SetUp() override { game::AdConstants::Reset(); }
    void TearDown() override { game::AdConstants::Reset(); }

    // A registry object made the way an asset makes one: fields first, then its creation.
    WeaponManager* CreateRegistry(bool cheat, int weapons = 2) {
        // The object stays staged while its fields are filled, because its creation acts on
        // isCheatBuild; Adopt then brings it into the world. Ownership moves away with the batch,
        // so the raw registry pointer is all the tests keep.
        auto staged = g.world->NewStagedObject("WeaponManager");
        auto* registry = staged->AddComponent<WeaponManager>();
        registry->isCheatBuild = cheat;
        for (int i = 0; i < weapons; ++i) {
            WeaponManager::Weapons w;
            // Types are numbered from 0, so the default of 2 gives Gun and Shotgun with Tag0 and
            // Tag1, and 3 adds Cutter.
            w.type = static_cast<weaponType>(i);
            w.weaponTag = "Tag" + std::to_string(i);
            registry->gameWeapons.push_back(w);
        }
        std::vector<std::unique_ptr<engine::Object>> batch;
        batch.push_back(std::move(staged));
        g.world->Adopt(std::move(batch));
        // The pointer may name a registry that has already destroyed itself: a duplicate comes
        // back no longer alive, and tests read IsAlive from it before another frame runs.
        return registry;
    }

    testing_support::GameWorld g;
};

TEST_F(WeaponRegistry, PlaceholderUntilTheFirstRegistryThenThatOne) {
    // With no registry created, Instance still returns a reference, to an object that is empty and
    // not live, so callers that need a real registry have to ask IsLive.
    WeaponManager& empty = WeaponManager::Instance();
    EXPECT_FALSE(game::IsLive(&empty));
    EXPECT_TRUE(empty.gameWeapons.empty());
    EXPECT_TRUE(empty.weaponsInLevel.empty());
    EXPECT_FALSE(empty.isCheatBuild);
    EXPECT_EQ(&WeaponManager::Instance(), &empty);  // one placeholder, not a new one per call

    WeaponManager* real = CreateRegistry(false);
    EXPECT_EQ(&WeaponManager::Instance(), real);
    EXPECT_TRUE(game::IsLive(&WeaponManager::Instance()));
}

TEST_F(WeaponRegistry, SecondRegistryDestroysItsOwnObjectAndLeavesTheFirstsLists) {
    WeaponManager* first = CreateRegistry(false);
    first->weaponsInLevel = {weaponType::Gun, weaponType::Shotgun};
    first->playerCollectedWeapons = {weaponType::Shotgun};
    first->State(weaponType::Shotgun).totalAmmo = 3;
    first->State(weaponType::Shotgun).isCollected = true;

    // The duplicate carries one weapon against the first's two, and it is destroyed during its own
    // creation, before a frame has passed. The first's level lists and ammunition must come
    // through unchanged.
    WeaponManager* second = CreateRegistry(false, 1);
    EXPECT_FALSE(second->IsAlive());
    EXPECT_FALSE(second->gameObject().IsAlive());
    EXPECT_EQ(&WeaponManager::Instance(), first);
    ASSERT_EQ(first->weaponsInLevel.size(), 2u);
    EXPECT_EQ(first->weaponsInLevel[0], weaponType::Gun);
    EXPECT_EQ(first->weaponsInLevel[1], weaponType::Shotgun);
    ASSERT_EQ(first->playerCollectedWeapons.size(), 1u);
    EXPECT_EQ(first->State(first->playerCollectedWeapons[0]).totalAmmo, 3);
    EXPECT_TRUE(first->State(weaponType::Shotgun).isCollected);

    g.Frames(1);  // the copy is gone at the end of the frame; the first stays registered
    EXPECT_EQ(&WeaponManager::Instance(), first);
    EXPECT_EQ(g.world->FindObjectsOfType<WeaponManager>().size(), 1u);
}

TEST_F(WeaponRegistry, RegistryAssetSurvivesASceneLoadAndTheReloadedCopyRemovesItself) {
    engine::Object* kept = g.assets.Instantiate("Services/WeaponManager");
    ASSERT_NE(kept, nullptr);
    auto* first = kept->GetComponent<WeaponManager>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(kept->GetComponent<game::KeepAcrossScenesScript>(), nullptr);
    g.Frames(1);  // the keep-alive script marks its object when it starts
    first->weaponsInLevel = {first->gameWeapons[4].type};
    first->State(first->gameWeapons[4].type).totalAmmo = 5;

    // The registry outlives this call because of the mark its keep-alive script set, so the frame
    // above has to run first: instantiating the asset doesn't set the mark yet.
    g.world->DestroySceneObjects();  // what a scene switch does before the next scene's objects
    ASSERT_TRUE(first->IsAlive());
    // Instantiate hands back the copy even though it destroyed itself while being created, so a
    // non-null result doesn't mean a live object.
    engine::Object* copy = g.assets.Instantiate("Services/WeaponManager");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_EQ(&WeaponManager::Instance(), first);
    ASSERT_EQ(first->weaponsInLevel.size(), 1u);
    EXPECT_EQ(first->weaponsInLevel[0], weaponType::Bomb);
    EXPECT_EQ(first->State(weaponType::Bomb).totalAmmo, 5);
}

TEST_F(WeaponRegistry, DeveloperSwitchPaysAtEveryCreationDuplicatesIncluded) {
    // Balances are compared as differences. The plain registry adds nothing, and each cheat one
    // adds 1000 gems and 20000 coins, so two of them give 2000 and 40000 more, although both are
    // duplicates that don't survive.
    const int gems = GameConstants::GetGems();
    const int coins = GameConstants::GetCoins();

    CreateRegistry(false);
    EXPECT_EQ(GameConstants::GetGems(), gems);
    EXPECT_EQ(GameConstants::GetCoins(), coins);
    EXPECT_FALSE(game::AdConstants::sawRewarded);

    WeaponManager* duplicate = CreateRegistry(true);
    EXPECT_FALSE(duplicate->IsAlive());
    EXPECT_EQ(GameConstants::GetGems(), gems + 1000);
    EXPECT_EQ(GameConstants::GetCoins(), coins + 20000);
    EXPECT_TRUE(game::AdConstants::sawRewarded);

    CreateRegistry(true);
    EXPECT_EQ(GameConstants::GetGems(), gems + 2000);
    EXPECT_EQ(GameConstants::GetCoins(), coins + 40000);
    EXPECT_EQ(g.store.GetInt("PlayeGems"), gems + 2000);  // stored, not just shown
}

TEST_F(WeaponRegistry, DeveloperSwitchOnTheFirstRegistryPaysToo) {
    game::AdConstants::sawRewarded = false;
    WeaponManager* registry = CreateRegistry(true);
    EXPECT_TRUE(registry->IsAlive());
    // The new in-memory store starts from 2 gems and 500 coins, so the totals come to 1002 and
    // 20500.
    EXPECT_EQ(GameConstants::GetGems(), 2 + 1000);
    EXPECT_EQ(GameConstants::GetCoins(), 500 + 20000);
    EXPECT_TRUE(game::AdConstants::sawRewarded);
}

TEST_F(WeaponRegistry, StoredVariantOutsideAnArrayFallsBackToVariantZeroWithAnErrorLine) {
    WeaponManager::Weapons w;
    w.type = weaponType::shockGun;
    for (int v = 0; v < 3; ++v) {
        w.weaponLevelPrefab.push_back({{"Weapons/shockGun_" + std::to_string(v)}, 5.0f + v});
        w.projectiles.push_back({{"Projectiles/shockGun_" + std::to_string(v)}, 5.0f + v});
        w.weaponSprites.push_back({"Sprites/Weapons/shockGun_" + std::to_string(v)});
    }
    w.projectiles.pop_back();  // an array shorter than the others: variant 2 has no projectile

    // Each array is checked against its own length. With 2 stored, the pickup and the sprite use
    // index 2, but projectiles has just entries 0 and 1, so it falls back to 0 and logs one line.
    // Stored values 3, -1 and 1000 miss all three arrays, hence three lines.
    const struct {
        int stored;
        int pickup;
        int projectile;
        int sprite;
        int errors;  // arrays that fall back
    } cases[] = {
        {0, 0, 0, 0, 0}, {1, 1, 1, 1, 0}, {2, 2, 0, 2, 1}, {3, 0, 0, 0, 3}, {-1, 0, 0, 0, 3}, {1000, 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored variant " + std::to_string(c.stored));
        GameConstants::SetWeaponSelected(weaponType::shockGun, c.stored);
        // A new capture for each case keeps the fallback lines of earlier cases out of the count.
        engine::LogCapture log;
        const WeaponManager::WeaponProperities* pickup = w.SelectedWeaponLevelPrefab();
        const WeaponManager::WeaponProperities* projectile = w.SelectedProjectile();
        const engine::SpriteRef* sprite = w.SelectedSprite();
        // Addresses are compared, not contents, since the lookups return pointers into the
        // weapon's own vectors. Adding to those vectors later may leave such a pointer dangling.
        EXPECT_EQ(pickup, &w.weaponLevelPrefab[c.pickup]);
        EXPECT_EQ(projectile, &w.projectiles[c.projectile]);
        EXPECT_EQ(sprite, &w.weaponSprites[c.sprite]);
        // One line per fallback, naming the weapon, its key and the array.
        EXPECT_EQ(log.Count("using variant 0"), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log.ContainsError("weapon shockGun: stored variant " + std::to_string(c.stored)));
            EXPECT_TRUE(log.ContainsError("\"PlayerWeaponsType_shockGun\""));
        }
        // The stored selection itself is left as it was.
        EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::shockGun), c.stored);
    }
}

TEST_F(WeaponRegistry, TheEndOfAFightZeroesEveryWeaponsAmmunitionAndLeavesTheCatalogue) {
    WeaponManager* registry = CreateRegistry(false, 3);  // Gun, Shotgun, Cutter
    registry->gameWeapons[1].weaponLevelPrefab.push_back({{}, 9.0f});  // as a power upgrade leaves it
    registry->weaponsInLevel = {weaponType::Gun, weaponType::Shotgun};
    registry->playerCollectedWeapons = {weaponType::Shotgun};
    WeaponManager::FightState& shotgun = registry->State(weaponType::Shotgun);
    shotgun.isCollected = true;
    shotgun.ammoUsed = 1;
    shotgun.totalAmmo = 3;
    // Cutter is in neither list yet has ammunition counted, so EndFight must reset the state of
    // weapons outside the level as well.
    WeaponManager::FightState& cutter = registry->State(weaponType::Cutter);  // not in this level
    cutter.ammoUsed = 4;
    cutter.totalAmmo = 4;

    registry->EndFight();

    EXPECT_TRUE(registry->weaponsInLevel.empty());
    EXPECT_TRUE(registry->playerCollectedWeapons.empty());
    for (const weaponType t : {weaponType::Gun, weaponType::Shotgun, weaponType::Cutter}) {
        SCOPED_TRACE(engine::EnumToString(t));
        const WeaponManager::FightState& state = registry->State(t);
        EXPECT_FALSE(state.isCollected);
        EXPECT_EQ(state.totalAmmo, 0);
        EXPECT_EQ(state.ammoUsed, 0);
    }
    ASSERT_EQ(registry->gameWeapons.size(), 3u);
    EXPECT_EQ(registry->gameWeapons[1].weaponLevelPrefab.at(0).damage, 9.0f);  // for the rest of the process
}

TEST_F(WeaponRegistry, EmptyVariantArraysGiveNothingAndSaySo) {
    WeaponManager::Weapons w;
    w.type = weaponType::Rocket;
    engine::LogCapture log;
    // There is no variant 0 to fall back to here, so the result is null and callers must test for
    // it. Each array reports under its own name.
    EXPECT_EQ(w.SelectedWeaponLevelPrefab(), nullptr);
    EXPECT_EQ(w.SelectedProjectile(), nullptr);
    EXPECT_EQ(w.SelectedSprite(), nullptr);
    EXPECT_TRUE(log.ContainsError("weapon Rocket has no weaponLevelPrefab entries"));
    EXPECT_TRUE(log.ContainsError("weapon Rocket has no projectiles entries"));
    EXPECT_TRUE(log.ContainsError("weapon Rocket has no weaponSprites entries"));
}

}  // namespace
