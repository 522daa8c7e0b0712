#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "game/progress/KeepAcrossScenesScript.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/GameWorld.h"

using game::WeaponManager;
using game::weaponType;

namespace {

// The registry asset the scenes carry: the whole catalogue, as the weapon menu, the hole phase and
// the boss fight expect it.
TEST(WeaponCatalogue, RegistryAssetHoldsEveryWeaponWithThreeCompleteVariants) {
    testing_support::GameWorld g;
    engine::Object* obj = g.assets.Instantiate("Services/WeaponManager");
    ASSERT_NE(obj, nullptr);
    auto* registry = obj->GetComponent<WeaponManager>();
    ASSERT_NE(registry, nullptr);
    EXPECT_FALSE(registry->isCheatBuild);
    EXPECT_NE(obj->GetComponent<game::KeepAcrossScenesScript>(), nullptr);
    EXPECT_TRUE(registry->weaponsInLevel.empty());
    EXPECT_TRUE(registry->playerCollectedWeapons.empty());

    ASSERT_EQ(registry->gameWeapons.size(), 10u);
    std::set<std::string> tags;
    for (std::size_t i = 0; i < registry->gameWeapons.size(); ++i) {
        const WeaponManager::Weapons& w = registry->gameWeapons[i];
        const std::string name = engine::EnumToString(w.type);
        SCOPED_TRACE(name);
        EXPECT_EQ(static_cast<std::size_t>(w.type), i);  // the row order of the weapon menu
        EXPECT_FALSE(w.weaponTag.empty());
        EXPECT_TRUE(tags.insert(w.weaponTag).second) << "pickup tags must tell the weapons apart";
        EXPECT_GT(w.fireRate, 0.0f);  // with 0 the fire-rate gate never opens
        EXPECT_GE(w.distanceFactor, 0.0f);
        const WeaponManager::FightState& state = registry->State(w.type);
        EXPECT_FALSE(state.isCollected);
        EXPECT_EQ(state.totalAmmo, 0);
        EXPECT_EQ(state.ammoUsed, 0);

        ASSERT_EQ(w.weaponLevelPrefab.size(), 3u);
        ASSERT_EQ(w.projectiles.size(), 3u);
        ASSERT_EQ(w.weaponSprites.size(), 3u);
        for (std::size_t v = 0; v < 3; ++v) {
            SCOPED_TRACE("variant " + std::to_string(v));
            const std::string suffix = name + "_" + std::to_string(v);
            EXPECT_EQ(w.weaponLevelPrefab[v].weaponPrefab.path, "Weapons/" + suffix);
            // Every variant fires its weapon's one missile, with its own damage.
            EXPECT_EQ(w.projectiles[v].weaponPrefab.path, "Projectiles/" + name + "_0");
            EXPECT_EQ(w.weaponSprites[v].path, "Sprites/Weapons/" + suffix);
            EXPECT_TRUE(g.assets.Exists(w.weaponSprites[v].path, engine::AssetKind::Sprite));
            EXPECT_GT(w.weaponLevelPrefab[v].damage, 0.0f);
            EXPECT_EQ(w.projectiles[v].damage, w.weaponLevelPrefab[v].damage);
            if (v > 0) {
                EXPECT_GT(w.weaponLevelPrefab[v].damage, w.weaponLevelPrefab[v - 1].damage);
            }

            engine::Object* pickup = g.assets.Instantiate(w.weaponLevelPrefab[v].weaponPrefab.path);
            ASSERT_NE(pickup, nullptr);
            EXPECT_EQ(pickup->name(), suffix);
            EXPECT_EQ(pickup->tag(), w.weaponTag);
            EXPECT_NE(g.assets.Instantiate(w.projectiles[v].weaponPrefab.path), nullptr);
        }
    }
}

// The developer switch is the designer's: the shipped asset writes it, off, rather than leaving
// the release to whatever default the code has.
TEST(WeaponCatalogue, RegistryAssetWritesTheDeveloperSwitchOff) {
    testing_support::GameWorld g;
    const auto text = g.assets.ReadText("Services/WeaponManager", engine::AssetKind::Prefab);
    ASSERT_TRUE(text) << text.error();
    EXPECT_NE(text.value().text.find("\"isCheatBuild\": false"), std::string::npos) << text.value().file;
    EXPECT_EQ(text.value().text.find("\"isCheatBuild\": true"), std::string::npos) << text.value().file;
}

}  // namespace
