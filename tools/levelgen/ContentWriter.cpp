#include "tools/levelgen/ContentWriter.h"

#include <filesystem>
#include <fstream>

namespace levelgen {
namespace {

namespace fs = std::filesystem;

constexpr double kPickupScale = 0.5;

double Metres(int cm) { return cm / 100.0; }

std::string GroupName(const SpawnGroup& g) { return g.weapon->TypeName() + " Points"; }
std::string PointName(std::size_t i) { return "Point " + std::to_string(i + 1); }

}  // namespace

Json PickupPrefab(const WeaponDesign& weapon, int variant) {
    Json j;
    j["name"] = weapon.TypeName() + "_" + std::to_string(variant);
    j["tag"] = weapon.Tag();
    j["scale"] = {kPickupScale, kPickupScale, kPickupScale};
    return j;
}

Json ProjectilePrefab(const WeaponDesign& weapon, int variant) {
    Json j;
    j["name"] = weapon.TypeName() + "_" + std::to_string(variant) + "_Missile";
    return j;
}

Json WeaponRegistryPrefab() {
    Json weapons = Json::array();
    for (const WeaponDesign& w : Catalogue()) {
        Json pickups = Json::array();
        Json projectiles = Json::array();
        Json sprites = Json::array();
        for (int v = 0; v < kVariants; ++v) {
            pickups.push_back({{"weaponPrefab", w.PickupAsset(v)}, {"damage", w.damage[static_cast<std::size_t>(v)]}});
            // Every shot takes the pickup variant's damage; the projectile keeps a copy for reference.
            projectiles.push_back(
                {{"weaponPrefab", w.ProjectileAsset(v)}, {"damage", w.damage[static_cast<std::size_t>(v)]}});
            sprites.push_back(w.SpriteAsset(v));
        }
        Json record;
        record["weaponName"] = w.weaponName;
        record["soundState"] = w.soundState;
        record["type"] = w.TypeName();
        record["weaponLevelPrefab"] = pickups;
        record["projectiles"] = projectiles;
        record["weaponTag"] = w.Tag();
        record["fireRate"] = w.fireRate;
        record["distanceFactor"] = w.distanceFactor;
        record["weaponSprites"] = sprites;
        weapons.push_back(record);
    }
    Json registry;
    registry["type"] = "WeaponManager";
    registry["isCheatBuild"] = false;
    registry["gameWeapons"] = weapons;

    Json j;
    j["name"] = "WeaponManager";
    j["components"] = Json::array({registry, Json{{"type", "KeepAcrossScenesScript"}}});
    return j;
}

Json LevelPrefab(const LevelDesign& level) {
    Json types = Json::array();
    Json groups = Json::array();
    Json children = Json::array();
    children.push_back({{"name", "Floor"},
                        {"position", {0.0, -0.5, Metres(level.floorCentreZCm)}},
                        {"scale", {Metres(level.floorWidthCm), 1.0, Metres(level.floorDepthCm)}}});
    for (const SpawnGroup& g : level.groups) {
        types.push_back(g.weapon->TypeName());
        Json refs = Json::array();
        Json points = Json::array();
        for (std::size_t i = 0; i < g.points.size(); ++i) {
            refs.push_back(GroupName(g) + "/" + PointName(i));
            points.push_back({{"name", PointName(i)},
                              {"position", {Metres(g.points[i].x), Metres(kPickupHeightCm), Metres(g.points[i].z)}}});
        }
        groups.push_back({{"type", g.weapon->TypeName()}, {"weaponTag", g.weapon->Tag()}, {"positions", refs}});
        children.push_back({{"name", GroupName(g)}, {"children", points}});
    }
    Json container;
    container["type"] = "LevelContainer";
    container["weaponsInlevel"] = types;
    container["bossHealth"] = level.BossHealth();
    container["numberOfObjects"] = level.NumberOfObjects();
    container["weaponPositions"] = groups;

    Json j;
    j["name"] = "Level " + std::to_string(level.number);
    j["components"] = Json::array({container});
    j["children"] = children;
    return j;
}

std::vector<Asset> AllAssets() {
    std::vector<Asset> assets;
    for (const WeaponDesign& w : Catalogue())
        for (int v = 0; v < kVariants; ++v) {
            assets.emplace_back(w.PickupAsset(v), PickupPrefab(w, v));
            assets.emplace_back(w.ProjectileAsset(v), ProjectilePrefab(w, v));
        }
    assets.emplace_back("Services/WeaponManager", WeaponRegistryPrefab());
    for (int n = 1; n <= kLevelCount; ++n) assets.emplace_back("Levels/Level " + std::to_string(n), LevelPrefab(DesignLevel(n)));
    return assets;
}

std::string WriteAssets(const std::string& contentDir, const std::vector<Asset>& assets) {
    for (const auto& [path, doc] : assets) {
        const fs::path file = fs::path(contentDir) / (path + ".json");
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) return file.parent_path().string() + ": cannot create the folder: " + ec.message();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        out.close();
        if (!out) return file.string() + ": cannot write the file";
    }
    return {};
}

}  // namespace levelgen
