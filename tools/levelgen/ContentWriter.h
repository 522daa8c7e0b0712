#pragma once
// ContentWriter: the generated assets as JSON documents, and writing them below a content
// directory. Output is deterministic: fixed key order, two-space indent, numbers from whole
// centimetres or exact halves, a final newline.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelgen/BossDesign.h"
#include "tools/levelgen/Catalogue.h"
#include "tools/levelgen/LevelDesign.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

// Asset path (no extension) and its document.
using Asset = std::pair<std::string, Json>;

Json PickupPrefab(const WeaponDesign& weapon, int variant);
// What levelspawner needs beyond the content: the missiles' trail, hit effect and template.
Json LevelSpawnerToolFile();
// The registry; its projectile entries are levelspawner's.
Json WeaponRegistryPrefab();
// A level's arena with its pickups placed as markers, for levelspawner to turn into the level file.
Json LevelSketch(const LevelDesign& level);
// The boss of a level slot; levelspawner copies in its health.
Json BossPrefab(const BossLook& look);
// The animator controller every boss runs.
Json BossAnimatorController();
// The fire button the boss scene builds once per collected weapon.
Json WeaponButtonPrefab();

inline const std::string kBossControllerAsset = "Animators/Boss";
inline const std::string kWeaponButtonAsset = "UI/WeaponButton";
inline const std::string kLevelSpawnerToolAsset = "Tools/LevelSpawner";

// Every generated asset, in a fixed order.
std::vector<Asset> AllAssets();

// Writes each asset to <contentDir>/<path>.json, creating folders. Returns an error text, empty
// on success.
std::string WriteAssets(const std::string& contentDir, const std::vector<Asset>& assets);

}  // namespace levelgen
