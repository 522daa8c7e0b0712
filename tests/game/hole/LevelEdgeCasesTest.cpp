// Level loading over a small hand-made content folder, for the cases the game's own levels never
// show: a level whose types the catalogue orders differently, a type the catalogue lacks, moved
// arenas and turned pickups, bosses, missing assets and arenas without level data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/WeaponManager.h"
#include "tests/game/hole/LevelTestSupport.h"
#include "tests/support/GameWorld.h"

namespace fs = std::filesystem;
using game::GameConstants;
using game::LevelManager;
using game::WeaponManager;
using game::weaponType;
using level_tests::CreateLevelManager;
using level_tests::LineOf;
using level_tests::Pickups;

namespace {

// Writes the whole content folder afresh and returns its path. The process id in the name keeps
// test processes that run side by side apart, but every test in one process gets the same path, so
// whatever an earlier test or an aborted run left there is removed first.
fs::path MakeContent() {
    const fs::path dir = fs::temp_directory_path() / ("qm-levels-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const char* sub : {"Weapons", "Levels", "Bosses"}) fs::create_directories(dir / sub);
    // The stream is a temporary, so each file is flushed and closed before the next statement
    // runs. The subfolders have to exist by then, because ofstream creates none.
    auto write = [&](const std::string& path, const std::string& text) { std::ofstream(dir / (path + ".json")) << text; };
    for (const char* type : {"Gun", "Bomb"})
        for (int v = 0; v < 3; ++v) {
            const std::string name = std::string(type) + "_" + std::to_string(v);
            // Each weapon asset carries its own turn of 90 degrees about y, unlike the 45 degrees
            // of the Bomb points below, so a test can tell which of the two rotations a pickup
            // took.
            write("Weapons/" + name,
                  R"({"name": ")" + name + R"(", "tag": ")" + type + R"(Tag", "rotation": [0, 90, 0]})");
        }
    // Moved arena; Bomb listed before Gun; a Rocket group the catalogue below lacks; turned points.
    write("Levels/Level 4", R"({
        "name": "Level 4", "position": [10, 0, 0],
        "components": [{"type": "LevelContainer", "weaponsInlevel": ["Bomb", "Gun", "Rocket"],
            "bossHealth": 40, "numberOfObjects": 5,
            "weaponPositions": [
                {"type": "Bomb", "weaponTag": "BombTag", "positions": ["Bombs/A", "Bombs/B", "Bombs/C"]},
                {"type": "Gun", "weaponTag": "GunTag", "positions": ["Guns/A"]},
                {"type": "Rocket", "weaponTag": "RocketTag", "positions": ["Rockets/A"]}]}],
        "children": [
            {"name": "Bombs", "position": [0, 0, 5], "children": [
                {"name": "A", "position": [1, 0, 0], "rotation": [0, 45, 0]},
                {"name": "B", "position": [2, 0, 0], "rotation": [0, 45, 0]},
                {"name": "C", "position": [3, 0, 0], "rotation": [0, 45, 0]}]},
            {"name": "Guns", "children": [{"name": "A", "position": [-1, 0, 0]}]},
            {"name": "Rockets", "children": [{"name": "A", "position": [0, 0, -1]}]}]})");
    // No components at all: this is the arena without level data, and also the level that a
    // request for the absent Level 6 falls back to.
    write("Levels/Level 5", R"({"name": "Level 5"})");
    // Has a LevelContainer but no lists, so it loads as an arena with nothing to place.
    write("Levels/Level 1", R"({"name": "Level 1", "components": [{"type": "LevelContainer"}]})");
    // Bosses 1, 3 and 4 exist, while 2, 5, 6 and 7 are left out on purpose. Boss_3 is where a
    // request for 30 ends up, and the gaps drive the fallback cases. Adding a file for one of them
    // would change what those tests load.
    write("Bosses/Boss_1", R"({"name": "Boss_1"})");
    write("Bosses/Boss_3", R"({"name": "Boss_3"})");
    write("Bosses/Boss_4", R"({"name": "Boss_4", "position": [0, 0, 20]})");
    return dir;
}

// Every test gets its own folder, world, two-weapon catalogue and loader, so a test may delete
// files or change the registry without touching the next one.
class LevelEdgeCases : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so dir must stay above g: the files have
    // to be written before the world is given their path.
    LevelEdgeCases() : dir(MakeContent()), g(dir.string()) {}
    ~LevelEdgeCases() override { fs::remove_all(dir); }

    void SetUp() override {
        // A catalogue of Gun then Bomb, made the way the asset makes it: fields first, then creation.
        auto staged = g.world->NewStagedObject("WeaponManager");
        // The raw pointer stays valid after the moves below, since moving a unique_ptr hands over
        // ownership and leaves the object where it is.
        registry = staged->AddComponent<WeaponManager>();
        for (const char* type : {"Gun", "Bomb"}) {
            WeaponManager::Weapons w;
            w.type = *engine::EnumFromString<weaponType>(type);
            w.weaponTag = std::string(type) + "Tag";
            // Gives three variants per weapon, for example "Weapons/Gun_0" to "Weapons/Gun_2" with
            // the values 2, 3 and 4.
            for (int v = 0; v < 3; ++v)
                w.weaponLevelPrefab.push_back({{"Weapons/" + std::string(type) + "_" + std::to_string(v)}, 2.0f + v});
            registry->gameWeapons.push_back(w);
        }
        std::vector<std::unique_ptr<engine::Object>> batch;
        batch.push_back(std::move(staged));
        g.world->Adopt(std::move(batch));
        loader = CreateLevelManager(*g.world);
    }

    fs::path dir;
    testing_support::GameWorld g;
    WeaponManager* registry = nullptr;
    LevelManager* loader = nullptr;
};

// The arena lists Bomb, Gun, Rocket and the catalogue holds Gun, Bomb. A result of Gun, Bomb
// therefore shows that the catalogue sets the order and the arena only decides which types take
// part.
TEST_F(LevelEdgeCases, TypesRegisterInCatalogueOrderAndUnknownTypesAreSkippedSilently) {
    engine::LogCapture log;
    loader->LoadLevel(4, LevelManager::LevelType::Level);
    ASSERT_EQ(registry->weaponsInLevel.size(), 2u);
    EXPECT_EQ(registry->weaponsInLevel[0], weaponType::Gun);
    EXPECT_EQ(registry->weaponsInLevel[1], weaponType::Bomb);
    EXPECT_LT(LineOf(log, "Adding: Gun"), LineOf(log, "Adding: Bomb"));
    EXPECT_EQ(log.Count("Rocket"), 0);
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(LevelEdgeCases, GroupOfThreePointsPlacesThreeCopiesOfTheSelectedVariantAtTheirWorldPositions) {
    // Only Bomb gets a stored choice; Gun has none here and is expected as variant 0.
    GameConstants::SetWeaponSelected(weaponType::Bomb, 2);
    loader->LoadLevel(4, LevelManager::LevelType::Level);
    engine::Object* arena = loader->CurrentLevel();
    ASSERT_NE(arena, nullptr);
    const auto pickups = Pickups(*arena);
    ASSERT_EQ(pickups.size(), 4u);  // the Rocket point stays empty
    // World positions add up the parents' offsets, as neither the arena nor the groups are turned.
    // Bomb point A is 10 + 0 + 1 = 11 in x and 0 + 5 + 0 = 5 in z; the Gun point is 10 - 1 = 9 in
    // x. Pickups follow the arena's group order, so the three Bombs come before the Gun although
    // the catalogue starts with Gun.
    const glm::vec3 positions[] = {{11, 0, 5}, {12, 0, 5}, {13, 0, 5}, {9, 0, 0}};
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product below. A Bomb that took its point's 45 degrees would give cos(22.5°), about 0.924,
    // and miss the 0.9999 limit.
    const glm::quat assetRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        SCOPED_TRACE("pickup " + std::to_string(i));
        EXPECT_EQ(pickups[i]->name(), i < 3 ? "Bomb_2" : "Gun_0");
        EXPECT_EQ(pickups[i]->transform().parent(), &arena->transform());
        EXPECT_LT(glm::distance(pickups[i]->transform().position(), positions[i]), 1e-4f);
        // The pickup asset's own rotation, not the spawn point's.
        EXPECT_GT(std::abs(glm::dot(pickups[i]->transform().rotation(), assetRotation)), 0.9999f);
    }
}

TEST_F(LevelEdgeCases, RecordsAlreadyListedStayAndAreNotAddedAgain) {
    // Bomb first is the reverse of catalogue order, so the test can see that loading appends the
    // missing Gun and neither sorts nor rebuilds the list.
    registry->weaponsInLevel = {registry->gameWeapons[1].type};  // Bomb, kept from an abandoned attempt
    engine::LogCapture log;
    loader->LoadLevel(4, LevelManager::LevelType::Level);
    ASSERT_EQ(registry->weaponsInLevel.size(), 2u);
    EXPECT_EQ(registry->weaponsInLevel[0], weaponType::Bomb);
    EXPECT_EQ(registry->weaponsInLevel[1], weaponType::Gun);
    EXPECT_EQ(log.Count("Adding: "), 1);
}

TEST_F(LevelEdgeCases, BossLoadLeavesAnEarlierBossInTheSceneAndWrapsLikeArenas) {
    loader->LoadLevel(4, LevelManager::LevelType::Boss);
    engine::Object* first = loader->CurrentBoss();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Boss_4");
    EXPECT_EQ(first->transform().position(), glm::vec3(0, 0, 20));

    // The stored level is set to the requested one, so the 3 read back below must have been
    // written by the load itself.
    GameConstants::SetCurrentLevel(30);
    loader->LoadLevel(30, LevelManager::LevelType::Boss);
    ASSERT_NE(loader->CurrentBoss(), nullptr);
    EXPECT_EQ(loader->CurrentBoss()->name(), "Boss_3");
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 3);
    EXPECT_EQ(loader->CurrentLevel(), nullptr);  // a boss load touches no arena
}

TEST_F(LevelEdgeCases, ARequestBelowOneLoadsLevelOneOfEitherKindStoresItAndSaysSo) {
    const struct {
        const char* name;
        LevelManager::LevelType type;
        const char* loaded;
    } cases[] = {{"arena", LevelManager::LevelType::Level, "Level 1"}, {"boss", LevelManager::LevelType::Boss, "Boss_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row: the first row leaves 1 stored, and without this the second row would
        // pass even if the boss load wrote nothing.
        GameConstants::SetCurrentLevel(0);
        engine::LogCapture log;
        loader->LoadLevel(0, c.type);
        const engine::Object* loaded = c.type == LevelManager::LevelType::Boss ? loader->CurrentBoss() : loader->CurrentLevel();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->name(), c.loaded);
        EXPECT_EQ(GameConstants::GetCurrentLevel(), 1);
        EXPECT_EQ(log.Count("is below 1"), 1);
        EXPECT_EQ(log.Count("Level 0"), 0);  // the empty slot is never asked for
        EXPECT_EQ(log.Count("Boss_0"), 0);
    }
}

TEST_F(LevelEdgeCases, AMissingAssetPlaysThePreviousLevelElseLevelOneAndKeepsTheStoredLevel) {
    loader->LoadLevel(4, LevelManager::LevelType::Level);
    engine::Object* old = loader->CurrentLevel();
    ASSERT_NE(old, nullptr);
    // The search goes one level back and then straight to level 1. Arena 7 fails, 6 fails, and
    // Level 1 is loaded although Level 5 exists. For boss 2 the previous level is already 1, so
    // just one path is refused.
    const struct {
        const char* name;
        LevelManager::LevelType type;
        int requested;
        const char* loaded;
        std::vector<const char*> refused;
    } cases[] = {
        {"arena before it", LevelManager::LevelType::Level, 6, "Level 5", {"\"Levels/Level 6\""}},
        {"arena of level 1", LevelManager::LevelType::Level, 7, "Level 1", {"\"Levels/Level 7\"", "\"Levels/Level 6\""}},
        {"boss before it", LevelManager::LevelType::Boss, 5, "Boss_4", {"\"Bosses/Boss_5\""}},
        {"boss of level 1", LevelManager::LevelType::Boss, 7, "Boss_1", {"\"Bosses/Boss_7\"", "\"Bosses/Boss_6\""}},
        {"boss 2 to boss 1", LevelManager::LevelType::Boss, 2, "Boss_1", {"\"Bosses/Boss_2\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the load so that the last check can tell a kept value from a rewritten
        // one: unlike a request below 1, a fallback must not change the player's progress.
        GameConstants::SetCurrentLevel(c.requested);
        engine::LogCapture log;
        loader->LoadLevel(c.requested, c.type);
        const engine::Object* loaded = c.type == LevelManager::LevelType::Boss ? loader->CurrentBoss() : loader->CurrentLevel();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->name(), c.loaded);
        for (const char* path : c.refused) EXPECT_TRUE(log.ContainsError(path)) << path;
        EXPECT_EQ(GameConstants::GetCurrentLevel(), c.requested);
    }
    EXPECT_FALSE(old->IsAlive());  // the old arena goes first, as always
}

TEST_F(LevelEdgeCases, WithLevelOneMissingTooNothingIsPlacedAndTheErrorSaysSo) {
    // Deleted before anything has asked for it, so both the requested boss and its last fallback
    // are missing when the load runs.
    fs::remove(dir / "Bosses" / "Boss_1.json");
    engine::LogCapture log;
    loader->LoadLevel(2, LevelManager::LevelType::Boss);
    EXPECT_EQ(loader->CurrentBoss(), nullptr);
    EXPECT_TRUE(log.ContainsError("\"Bosses/Boss_2\""));
    EXPECT_TRUE(log.ContainsError("(\"Bosses/Boss_1\") could not be loaded; nothing is left to try"));
}

TEST_F(LevelEdgeCases, AnArenaWithoutLevelDataLoadsAndSaysSo) {
    registry->weaponsInLevel.clear();
    engine::LogCapture log;
    // The arena still becomes the current level. The types to register come from its
    // LevelContainer, so without one the registry list stays empty.
    loader->LoadLevel(5, LevelManager::LevelType::Level);
    ASSERT_NE(loader->CurrentLevel(), nullptr);
    EXPECT_TRUE(log.ContainsError("arena \"Level 5\" has no LevelContainer"));
    EXPECT_TRUE(registry->weaponsInLevel.empty());
}

TEST_F(LevelEdgeCases, SecondLoaderDestroysItsOwnObjectAndPlaceholderServesWhenNoneIsLive) {
    EXPECT_EQ(&LevelManager::Instance(), loader);
    // The extra loader is already dead when creation returns, yet its pointer can still be read
    // here because no frame has run since.
    LevelManager* copy = CreateLevelManager(*g.world);
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_EQ(&LevelManager::Instance(), loader);

    // Once the first loader is gone the place is free, so the next one created stays and becomes
    // the instance instead of removing itself.
    g.world->Destroy(&loader->gameObject());
    EXPECT_FALSE(game::IsLive(&LevelManager::Instance()));
    LevelManager* next = CreateLevelManager(*g.world);
    EXPECT_EQ(&LevelManager::Instance(), next);
}

}  // namespace
