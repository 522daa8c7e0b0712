// Level loading over the game's own content: the registry asset and the generated arenas.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/WeaponManager.h"
#include "tests/game/hole/LevelTestSupport.h"
#include "tests/support/GameWorld.h"

using game::GameConstants;
using game::LevelContainer;
using game::LevelManager;
using game::WeaponManager;
using game::weaponType;
using level_tests::CreateLevelManager;
using level_tests::LineOf;
using level_tests::Pickups;

namespace {

// Uses the game's own registry asset and arenas, so expectations are read from the loaded arena
// where possible and not written out by hand.
class LevelLoading : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* obj = g.assets.Instantiate("Services/WeaponManager");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // registry and loader without checking them.
        ASSERT_NE(obj, nullptr);
        registry = obj->GetComponent<WeaponManager>();
        loader = CreateLevelManager(*g.world);
    }

    // Every pickup the arena should hold, group by group, each group's points in order, with the
    // asset name of the weapon's selected variant.
    struct Expected {
        std::string name;
        std::string tag;
        glm::vec3 position;
    };
    // Builds the expected list from the arena's own LevelContainer, so it follows the content when
    // levels are regenerated. A weapon missing from variants counts as variant 0: with {Gun: 2},
    // Level 2 expects "Shotgun_0" at each Shotgun point and then "Gun_2" at each Gun point.
    std::vector<Expected> ExpectedPickups(engine::Object& arena, const std::map<weaponType, int>& variants) {
        std::vector<Expected> out;
        const auto* d = arena.GetComponent<LevelContainer>();
        for (const auto& group : d->weaponPositions)
            for (const auto& p : group.positions) {
                const auto it = variants.find(group.type);
                const int v = it == variants.end() ? 0 : it->second;
                out.push_back({engine::EnumToString(group.type) + "_" + std::to_string(v), group.weaponTag,
                               p.Get()->transform().position()});
            }
        return out;
    }

    // Compares by index, so the order of placing matters as well as the set of pickups. The size
    // check has to come first and be fatal, because the loop uses one index for both lists. The
    // arena must hold at least one pickup, as back() is called at the end.
    void ExpectPickups(engine::Object& arena, const std::map<weaponType, int>& variants) {
        const auto expected = ExpectedPickups(arena, variants);
        const auto pickups = Pickups(arena);
        ASSERT_EQ(pickups.size(), expected.size());
        for (std::size_t i = 0; i < pickups.size(); ++i) {
            SCOPED_TRACE("pickup " + std::to_string(i));
            EXPECT_EQ(pickups[i]->name(), expected[i].name);
            EXPECT_EQ(pickups[i]->tag(), expected[i].tag);
            EXPECT_LT(glm::distance(pickups[i]->transform().position(), expected[i].position), 1e-4f);
        }
        // After a load this field refers to the last pickup placed, which here is the last point
        // of the last group.
        EXPECT_EQ(loader->bullettoSpawn.Get(), pickups.back());
    }

    testing_support::GameWorld g;
    WeaponManager* registry = nullptr;
    LevelManager* loader = nullptr;
};

TEST_F(LevelLoading, LevelTwoRegistersInCatalogueOrderAndPlacesTheSelectedVariantsGroupByGroup) {
    GameConstants::SetWeaponSelected(weaponType::Gun, 2);
    engine::LogCapture log;
    loader->LoadLevel(2, LevelManager::LevelType::Level);

    engine::Object* arena = loader->CurrentLevel();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->name(), "Level 2");
    EXPECT_EQ(arena->transform().parent(), nullptr);
    const auto* d = arena->GetComponent<LevelContainer>();
    ASSERT_NE(d, nullptr);
    // The arena lists Shotgun first; the registry keeps catalogue order (Gun is row 0).
    ASSERT_EQ(d->weaponsInlevel, (std::vector<weaponType>{weaponType::Shotgun, weaponType::Gun}));
    ASSERT_EQ(registry->weaponsInLevel.size(), 2u);
    // Checked against the catalogue rows and then against the type names, so a reordered catalogue
    // asset shows up as its own failure.
    EXPECT_EQ(registry->weaponsInLevel[0], registry->gameWeapons[0].type);
    EXPECT_EQ(registry->weaponsInLevel[1], registry->gameWeapons[1].type);
    EXPECT_EQ(registry->weaponsInLevel[0], weaponType::Gun);
    EXPECT_EQ(registry->weaponsInLevel[1], weaponType::Shotgun);

    const int loading = LineOf(log, "Loading level");
    const int named = LineOf(log, "Level name: Level 2");
    const int gun = LineOf(log, "Adding: Gun");
    const int shotgun = LineOf(log, "Adding: Shotgun");
    // The chain starts at 0 or more and then rises strictly, which fixes the order of the steps:
    // loading is announced, the arena is named, and only then are weapons registered.
    EXPECT_GE(loading, 0);
    EXPECT_GT(named, loading);
    EXPECT_GT(gun, named);
    EXPECT_GT(shotgun, gun);
    EXPECT_FALSE(log.ContainsError(""));

    // Shotgun's points first (variant 0), then Gun's (the selected variant 2).
    ExpectPickups(*arena, {{weaponType::Gun, 2}});
    EXPECT_EQ(static_cast<int>(Pickups(*arena).size()), d->numberOfObjects);
    EXPECT_EQ(Pickups(*arena).front()->name(), "Shotgun_0");
    EXPECT_EQ(Pickups(*arena).back()->name(), "Gun_2");
}

TEST_F(LevelLoading, ReloadingTheLevelRebuildsTheArenaWithNewVariantsAndAddsNoRecord) {
    loader->LoadLevel(2, LevelManager::LevelType::Level);
    engine::Object* first = loader->CurrentLevel();
    ASSERT_NE(first, nullptr);
    // A copy and not a reference, so the comparison after the reload is with the list as it was
    // before.
    const auto before = registry->weaponsInLevel;

    // Stored after the first load and before the second. Arenas that are already placed do not
    // change; the new variant appears because the reload reads the choice again.
    GameConstants::SetWeaponSelected(weaponType::Shotgun, 1);  // what the weapon menu stores
    engine::LogCapture log;
    loader->LoadLevel(2, LevelManager::LevelType::Level);
    // The old arena counts as dead at once but can still be read until the frame ends.
    EXPECT_FALSE(first->IsAlive());
    engine::Object* second = loader->CurrentLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(registry->weaponsInLevel, before);
    EXPECT_EQ(log.Count("Adding: "), 0);
    ExpectPickups(*second, {{weaponType::Shotgun, 1}});

    // Both arenas are named "Level 2", so the search by name is made only after a frame has
    // removed the old one.
    g.Frames(1);  // the old arena and its pickups go at the end of the frame
    EXPECT_EQ(g.world->Find("Level 2"), second);
}

TEST_F(LevelLoading, StoredLevelOfThirtyOrMoreLoadsLevelThreeAndStoresIt) {
    const struct {
        int stored;
        int loaded;
    } cases[] = {{29, 29}, {30, 3}, {31, 3}, {45, 3}, {1000, 3}};
    // 29 is the highest level that loads as itself. From 30 on the result is 3 every time and does
    // not count onwards: 31 gives 3, not 4.
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        GameConstants::SetCurrentLevel(c.stored);
        engine::LogCapture log;
        loader->LoadLevel(GameConstants::GetCurrentLevel(), LevelManager::LevelType::Level);
        ASSERT_NE(loader->CurrentLevel(), nullptr);
        EXPECT_EQ(loader->CurrentLevel()->name(), "Level " + std::to_string(c.loaded));
        EXPECT_TRUE(log.Contains("Level name: Level " + std::to_string(c.loaded)));
        EXPECT_EQ(GameConstants::GetCurrentLevel(), c.loaded);
        // Reads the key directly, so the test also notices if the accessors and the saved data
        // stop agreeing.
        EXPECT_EQ(g.store.GetInt("Quagmora_Level"), c.loaded);
        EXPECT_FALSE(g.store.HasUnsavedChanges());  // the rewrite is saved at once
        registry->weaponsInLevel.clear();  // as the end of a fight does
    }
}

TEST_F(LevelLoading, StoredVariantOutsideTheWeaponsVariantsPlacesVariantZeroAndSaysSo) {
    // The fallback works per weapon: Gun's 7 is out of range and gives variant 0, while Shotgun's
    // 2 is valid and is kept in the same load.
    GameConstants::SetWeaponSelected(weaponType::Gun, 7);
    GameConstants::SetWeaponSelected(weaponType::Shotgun, 2);
    engine::LogCapture log;
    loader->LoadLevel(2, LevelManager::LevelType::Level);
    ASSERT_NE(loader->CurrentLevel(), nullptr);
    ExpectPickups(*loader->CurrentLevel(), {{weaponType::Gun, 0}, {weaponType::Shotgun, 2}});
    EXPECT_TRUE(log.ContainsError("weapon Gun: stored variant 7"));
    EXPECT_FALSE(log.ContainsError("weapon Shotgun"));
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::Gun), 7);  // nothing lost
}

TEST_F(LevelLoading, DeveloperOverrideIsIgnoredOutsideTheDevelopmentHost) {
#if defined(QUAGMORA_DEVELOPMENT_HOST)
    // The skip returns from the test, so on the development host the lines below are compiled but
    // do not run.
    GTEST_SKIP() << "built for the development host";
#endif
    // With both fields set, the number passed to LoadLevel must still decide: the arena is Level
    // 2, not Level 5.
    loader->testing = true;
    loader->levelNumber = 5;
    loader->LoadLevel(2, LevelManager::LevelType::Level);
    ASSERT_NE(loader->CurrentLevel(), nullptr);
    EXPECT_EQ(loader->CurrentLevel()->name(), "Level 2");
}

// Stands outside the fixture because its SetUp would create the registry.
// WeaponManager::Instance() can still be called without one, and its list must have stayed empty.
TEST(LevelLoadingWithoutRegistry, ArenaLoadsAndNothingIsRegisteredOrPlaced) {
    testing_support::GameWorld g;
    LevelManager* loader = CreateLevelManager(*g.world);
    engine::LogCapture log;
    loader->LoadLevel(2, LevelManager::LevelType::Level);
    ASSERT_NE(loader->CurrentLevel(), nullptr);
    EXPECT_TRUE(Pickups(*loader->CurrentLevel()).empty());
    EXPECT_EQ(log.Count("Adding: "), 0);
    EXPECT_TRUE(WeaponManager::Instance().weaponsInLevel.empty());
}

}  // namespace
