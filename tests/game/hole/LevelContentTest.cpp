// Every generated level, loaded as the game loads it, keeps the pickup rules the hole phase
// depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/WeaponManager.h"
#include "tests/game/hole/LevelTestSupport.h"
#include "tests/support/GameWorld.h"

using game::LevelContainer;
using game::LevelManager;
using game::WeaponManager;
using level_tests::Pickups;

namespace {

const WeaponManager::Weapons* RecordOf(const WeaponManager& registry, game::weaponType type) {
    for (const auto& w : registry.gameWeapons)
        if (w.type == type) return &w;
    return nullptr;
}

TEST(LevelContent, EveryLevelHoldsEnoughPickupsPerWeaponAndMatchingLevelData) {
    testing_support::GameWorld g;
    engine::Object* obj = g.assets.Instantiate("Services/WeaponManager");
    ASSERT_NE(obj, nullptr);
    WeaponManager* registry = obj->GetComponent<WeaponManager>();
    LevelManager* loader = level_tests::CreateLevelManager(*g.world);

    for (int n = 1; n <= game::GameConstants::TotalLevel; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        // Slot 30 is never loaded in play (the wrap sends it to 3), so each arena is placed
        // directly and set up as the loader sets up the arena it loads.
        if (engine::Object* old = loader->CurrentLevel()) g.world->Destroy(old);
        registry->weaponsInLevel.clear();  // as the end of the previous fight does
        engine::Object* arena = g.assets.Instantiate("Levels/Level " + std::to_string(n));
        ASSERT_NE(arena, nullptr);
        loader->SetCurrentLevel(arena);
        loader->UpdateLevel();
        const auto* d = arena->GetComponent<LevelContainer>();
        ASSERT_NE(d, nullptr);

        // One group per listed type, in list order, each type once, each known to the catalogue.
        ASSERT_EQ(d->weaponsInlevel.size(), d->weaponPositions.size());
        std::set<game::weaponType> seen;
        int points = 0;
        double damageSum = 0;
        for (std::size_t i = 0; i < d->weaponPositions.size(); ++i) {
            const auto& group = d->weaponPositions[i];
            SCOPED_TRACE(engine::EnumToString(group.type));
            EXPECT_EQ(group.type, d->weaponsInlevel[i]);
            EXPECT_TRUE(seen.insert(group.type).second);
            const WeaponManager::Weapons* w = RecordOf(*registry, group.type);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(group.weaponTag, w->weaponTag);
            EXPECT_GT(group.positions.size(), 8u);
            points += static_cast<int>(group.positions.size());
            damageSum += w->weaponLevelPrefab[0].damage * static_cast<double>(group.positions.size());
        }
        EXPECT_EQ(d->numberOfObjects, points);
        EXPECT_EQ(static_cast<int>(Pickups(*arena).size()), d->numberOfObjects);  // all really spawn
        EXPECT_EQ(registry->weaponsInLevel.size(), d->weaponsInlevel.size());

        // Boss health: the pickup count times the whole part of the mean variant-0 damage.
        EXPECT_EQ(d->bossHealth, static_cast<float>(points * std::trunc(damageSum / points)));

        // Every variant of every weapon present moves the growth circle (a step of 0.5 or more
        // is ignored), computed as the hole computes it.
        const int types = static_cast<int>(registry->weaponsInLevel.size());
        for (const game::weaponType t : registry->weaponsInLevel)
            for (const auto& variant : registry->Record(t)->weaponLevelPrefab) {
                const float step = variant.damage / (d->bossHealth / static_cast<float>(types)) * 4.0f;
                EXPECT_LT(step, 0.5f) << engine::EnumToString(t) << " damage " << variant.damage;
            }

        // The pickups rest on the floor.
        engine::Transform* floor = arena->transform().Find("Floor");
        ASSERT_NE(floor, nullptr);
        const glm::vec3 centre = floor->position();
        const glm::vec3 half = floor->lossyScale() * 0.5f;
        for (engine::Object* pickup : Pickups(*arena)) {
            const glm::vec3 p = pickup->transform().position();
            EXPECT_LE(std::abs(p.x - centre.x), half.x) << pickup->name();
            EXPECT_LE(std::abs(p.z - centre.z), half.z) << pickup->name();
        }
        g.Frames(1);  // the arena replaced by the next load goes at the end of the frame
    }
}

TEST(LevelContent, LevelsGrowFromOneOrTwoWeaponsToSeveral) {
    testing_support::GameWorld g;
    auto typesOf = [&](int n) {
        engine::Object* arena = g.assets.Instantiate("Levels/Level " + std::to_string(n));
        return arena ? arena->GetComponent<LevelContainer>()->weaponsInlevel.size() : 0u;
    };
    EXPECT_EQ(typesOf(1), 1u);
    EXPECT_EQ(typesOf(2), 2u);
    std::size_t previous = 0;
    for (int n = 1; n <= game::GameConstants::TotalLevel; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        const std::size_t types = typesOf(n);
        EXPECT_GE(types, previous);
        previous = types;
    }
    EXPECT_GE(previous, 5u);
}

}  // namespace
