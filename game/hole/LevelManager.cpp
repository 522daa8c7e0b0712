#include "game/hole/LevelManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/Services.h"
#include "game/hole/LevelContainer.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/WeaponManager.h"

namespace game {
namespace {

// The developer override only ever applies on the development host; device builds leave the
// switch undefined.
#if defined(QUAGMORA_DEVELOPMENT_HOST)
constexpr bool kDevelopmentHost = true;
#else
constexpr bool kDevelopmentHost = false;
#endif

const std::string kArenaPrefix = "Levels/Level ";
const std::string kBossPrefix = "Bosses/Boss_";

// Instantiates a pickup at a world position under the arena, keeping the rotation stored in the
// pickup asset itself (the spawn point's rotation is not used).
engine::Object* PlacePickup(engine::World& world, engine::Assets& assets, const std::string& path,
                            const glm::vec3& position, engine::Object& arena) {
    // Staging keeps the pickup out of the world until Adopt, so its parent, position and rotation
    // are already set when its creation callbacks run.
    auto staged = assets.StagePrefab(path);
    if (!staged) {
        engine::Log::Error("LevelManager: pickup \"" + path + "\" not placed: " + staged.error());
        return nullptr;
    }
    engine::Object* root = staged.value().front().get();
    // Read before the parenting and written back last, so the arena's own rotation has no say in
    // how the pickup stands.
    const glm::quat assetRotation = root->transform().localRotation();
    root->transform().SetParent(&arena.transform(), false);
    root->transform().SetPosition(position);
    root->transform().SetRotation(assetRotation);
    // Adopt takes over the whole staged list. root was taken out beforehand because the list must
    // not be read after the move.
    world.Adopt(std::move(staged.value()), nullptr);
    return root;
}

// Level n's asset, else the one before it, else level 1's: a file that is missing or refused
// (its own, or a prefab it names) costs the player that level's look, not the game.
// The stored level is left as it is, so winning the stand-in goes on past the broken slot.
engine::Object* InstantiateOrFallBack(engine::Assets* assets, const std::string& prefix, const char* what, int n) {
    std::vector<int> tries{n};
    if (n - 1 > 1) tries.push_back(n - 1);
    if (n > 1) tries.push_back(1);
    for (std::size_t i = 0; i < tries.size(); ++i) {
        const std::string path = prefix + std::to_string(tries[i]);
        if (engine::Object* loaded = assets ? assets->Instantiate(path) : nullptr) return loaded;
        const std::string next = i + 1 < tries.size() ? "level " + std::to_string(tries[i + 1]) + "'s is tried instead"
                                                      : "nothing is left to try";
        engine::Log::Error("LevelManager: the " + std::string(what) + " of level " + std::to_string(tries[i]) +
                           " (\"" + path + "\") could not be loaded" + (assets ? "" : " (no content service)") +
                           "; " + next);
    }
    return nullptr;
}

}  // namespace

LevelManager& LevelManager::Instance() { return Placeholders<LevelManager>::InstanceOf(instance); }

void LevelManager::Awake() { RegisterOrDestroySelf(*this, instance); }

void LevelManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "testing", testing);
    engine::Field(v, "levelNumber", levelNumber);
}

int LevelManager::PlayableLevel(int requested) {
    if (requested < 1) return 1;
    if (requested >= GameConstants::TotalLevel) return 3;
    return requested;
}

void LevelManager::LoadLevel(int leveltoLoad, LevelType type) {
    int n = leveltoLoad;
    if (kDevelopmentHost && testing) n = levelNumber;
    if (const int playable = PlayableLevel(n); playable != n) {
        if (n < 1)
            engine::Log::Error("LevelManager: level " + std::to_string(n) + " (stored under \"" +
                               GameConstants::getKey(GameConstants::currentlevelKey) +
                               "\") is below 1; level 1 is played and stored");
        GameConstants::SetCurrentLevel(playable);
        n = GameConstants::GetCurrentLevel();
    }
    engine::Log::Info("Loading level");

    engine::Assets* assets = Find<engine::Assets>(world());
    if (type == LevelType::Boss) {
        engine::Object* boss = InstantiateOrFallBack(assets, kBossPrefix, "boss", n);
        if (!boss) {
            engine::Log::Error("LevelManager: no boss placed, so the fight is not set up");
            return;
        }
        currentBoss = boss->ref();
        return;
    }
    if (type != LevelType::Level) return;

    if (engine::Object* old = currentLevel.Get()) world().Destroy(old);
    currentLevel.Reset();
    engine::Log::Info("Level name: Level " + std::to_string(n));
    engine::Object* arena = InstantiateOrFallBack(assets, kArenaPrefix, "arena", n);
    if (!arena) {
        engine::Log::Error("LevelManager: no arena placed");
        return;
    }
    currentLevel = arena->ref();
    UpdateLevel();
}

void LevelManager::UpdateLevel() {
    engine::Object* arena = currentLevel.Get();
    if (!arena) {
        engine::Log::Error("LevelManager: no arena in the scene; no weapons registered or placed");
        return;
    }
    const LevelContainer* d = arena->GetComponent<LevelContainer>();
    if (!d) {
        engine::Log::Error("LevelManager: arena \"" + arena->name() +
                           "\" has no LevelContainer on its root; no weapons registered or placed");
        return;
    }

    WeaponManager* registry = Find<WeaponManager>();
    if (registry) {
        // The walk stops once the list holds as many records as the level lists types, so a
        // reload of the same level adds nothing.
        const std::size_t k = d->weaponsInlevel.size();
        auto& inLevel = registry->weaponsInLevel;
        for (const WeaponManager::Weapons& c : registry->gameWeapons) {
            for (const weaponType t : d->weaponsInlevel) {
                const bool present = std::find(inLevel.begin(), inLevel.end(), t) != inLevel.end();
                if (c.type == t && !present) {
                    engine::Log::Info("Adding: " + engine::EnumToString(t));
                    inLevel.push_back(t);
                }
            }
            if (inLevel.size() >= k) break;
        }
    }

    engine::Assets* assets = Find<engine::Assets>(world());
    if (!assets) {
        engine::Log::Error("LevelManager: no content service; no pickups placed in \"" + arena->name() + "\"");
        return;
    }
    // Copies: placing a pickup runs its creation callbacks, which must not pull the lists or the
    // catalogue from under this walk.
    const std::vector<weaponType> types = registry ? registry->weaponsInLevel : std::vector<weaponType>();
    const std::vector<LevelSpawner::WeaponsPositions> groups = d->weaponPositions;
    for (const LevelSpawner::WeaponsPositions& g : groups) {
        for (const weaponType type : types) {
            if (type != g.type) continue;
            WeaponManager::Weapons* w = registry->Record(type);
            const WeaponManager::WeaponProperities* variant = w ? w->SelectedWeaponLevelPrefab() : nullptr;
            if (!variant) continue;
            const engine::PrefabRef pickupAsset = variant->weaponPrefab;
            if (pickupAsset.empty()) {
                engine::Log::Error("LevelManager: weapon " + engine::EnumToString(type) +
                                   " has no pickup asset for its selected variant; its points in \"" +
                                   arena->name() + "\" stay empty");
                continue;
            }
            for (std::size_t i = 0; i < g.positions.size(); ++i) {
                engine::Object* point = g.positions[i].Get();
                if (!point) {
                    engine::Log::Error("LevelManager: arena \"" + arena->name() + "\": spawn point " +
                                       std::to_string(i) + " of the " + engine::EnumToString(g.type) +
                                       " group is gone; no pickup placed there");
                    continue;
                }
                if (engine::Object* pickup = PlacePickup(world(), *assets, pickupAsset.path,
                                                         point->transform().position(), *arena))
                    bullettoSpawn = pickup->ref();
            }
        }
    }
}

void LevelManager::ResetStatics() {
    instance.Reset();  // before the placeholders go, so no handle reads a freed one
    Placeholders<LevelManager>::Reset();
}

}  // namespace game
