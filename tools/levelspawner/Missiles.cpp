// The projectile operations: every variant's missile built from its pickup, and the catalogue's
// projectile entries pointing at each weapon's variant-0 missile.
#include "tools/levelspawner/LevelSpawner.h"
#include "tools/levelspawner/Markers.h"
#include "tools/levelspawner/Registry.h"

namespace levelspawner {
namespace {

// What the designer sets on the tool: the trail, the hit effect and the missile template.
struct ToolFile {
    // Becomes the last child of each missile.
    Json trail;
    std::string hitPrefab;
    std::string layer;
    Json capsule;
    Json homing;  // SmartMissile3D fields beyond the three the tool sets
    Json launch;  // the component that sends a fired missile on its way
};

// Each lookup runs only if the one before it succeeded, so the error names the first bad field and
// one null check covers the whole chain.
std::optional<ToolFile> ReadToolFile(const ContentFiles& files, std::string& error) {
    std::optional<Json> doc = files.Read(kToolAsset, error);
    if (!doc) return std::nullopt;
    const std::string file = files.FileOf(kToolAsset);
    // Returns a pointer into the parsed document, or null with the error set. The prefix and key
    // form the path in the text: "missileTemplate." and "layer" give "missileTemplate.layer:
    // missing or not a layer name".
    auto need = [&](const Json& in, const char* key, const std::string& at, bool (Json::*is)() const noexcept,
                    const char* what) -> const Json* {
        if (in.contains(key) && (in[key].*is)()) return &in[key];
        error = file + ": " + at + key + ": missing or not " + what;
        return nullptr;
    };
    ToolFile t;
    const Json* trail = need(*doc, "trail", "", &Json::is_object, "an object");
    const Json* hit = trail ? need(*doc, "hitPrefab", "", &Json::is_string, "a prefab path (\"\" for none)") : nullptr;
    const Json* tmpl = hit ? need(*doc, "missileTemplate", "", &Json::is_object, "an object") : nullptr;
    if (!tmpl) return std::nullopt;
    const Json* layer = need(*tmpl, "layer", "missileTemplate.", &Json::is_string, "a layer name");
    const Json* capsule = layer ? need(*tmpl, "capsuleCollider", "missileTemplate.", &Json::is_object, "an object") : nullptr;
    const Json* homing = capsule ? need(*tmpl, "homing", "missileTemplate.", &Json::is_object, "an object") : nullptr;
    const Json* launch = homing ? need(*tmpl, "launch", "missileTemplate.", &Json::is_object, "a component") : nullptr;
    if (!launch) return std::nullopt;
    // The launch object is appended to the missile unchanged, so it has to name its own component
    // type.
    if (!launch->contains("type") || !(*launch)["type"].is_string()) {
        error = file + ": missileTemplate.launch.type: missing";
        return std::nullopt;
    }
    t.trail = *trail;
    t.hitPrefab = hit->get<std::string>();
    t.layer = layer->get<std::string>();
    t.capsule = *capsule;
    // Replaces any type given in the file, because BuildMissile lets these keys overwrite its own,
    // type included.
    t.capsule["type"] = "CapsuleCollider";
    t.homing = *homing;
    t.launch = *launch;
    return t;
}

// Reworks the pickup itself, so whatever is not removed or overwritten here carries over. For
// "Weapons/Gun_0" the object is named "Gun_0_Missile", while SetBulletsMissile stages the asset
// under the plain "Gun_0".
Json BuildMissile(Json pickup, const std::string& pickupAsset, const ToolFile& tool) {
    Json missile = std::move(pickup);
    missile["name"] = AssetName(pickupAsset) + "_Missile";
    missile["layer"] = tool.layer;  // missiles don't collide with one another
    // Has to come before the new parts are added: it strips colliders and bodies, so run later it
    // would take the missile's own Rigidbody and capsule too.
    RemoveAllComponent(missile);
    if (!missile.contains("components")) missile["components"] = Json::array();
    Json& components = missile["components"];
    components.push_back({{"type", "Rigidbody"}, {"useGravity", false}, {"collisionDetectionMode", "ContinuousDynamic"}});
    Json capsule = {{"type", "CapsuleCollider"}};
    for (const auto& [k, v] : tool.capsule.items()) capsule[k] = v;
    components.push_back(capsule);
    components.push_back({{"type", "damage"}, {"hitParticle", tool.hitPrefab}});
    // These values win over the tool file: an m_lifeTime of 8 there is ignored and 5 stays. The
    // capsule above works the other way round.
    Json homing = {{"type", "SmartMissile3D"}, {"m_lifeTime", 5}, {"m_guidanceIntensity", 10}, {"m_targetTag", "Ennemy"}};
    for (const auto& [k, v] : tool.homing.items())
        if (!homing.contains(k)) homing[k] = v;
    components.push_back(homing);
    components.push_back(tool.launch);
    // The pickup's own children stay; a value that is not an array is replaced, since the trail is
    // appended to an array.
    if (!missile.contains("children") || !missile["children"].is_array()) missile["children"] = Json::array();
    missile["children"].push_back(tool.trail);
    return missile;
}

}  // namespace

// Stages the registry only after every pickup has been read and its missile built; one unreadable
// pickup ends the operation with that error.
std::string LevelSpawner::SetBulletsMissile() {
    std::string error;
    std::optional<Registry> registry = ReadRegistry(m_files, error);
    if (!registry) return Finish(error);
    std::optional<ToolFile> tool = ReadToolFile(m_files, error);
    if (!tool) return Finish(error);
    for (Json& record : registry->GameWeapons()) {
        const Json& variants = record["weaponLevelPrefab"];
        // Empty until AssignPrefabsToWeaponManager fills them.
        Json empties = Json::array();
        for (std::size_t v = 0; v < variants.size(); ++v) empties.push_back({{"weaponPrefab", ""}, {"damage", 0}});
        for (const Json& variant : variants) {
            const std::string asset = variant["weaponPrefab"].get<std::string>();
            std::optional<Json> pickup = m_files.Read(asset, error);
            if (!pickup) return Finish(error + " (the pickup of " + record["type"].get<std::string>() + ")");
            // AssetName drops the folder, so pickup names must differ across all weapons for each
            // to get its own missile.
            m_files.Stage(kProjectileFolder + AssetName(asset), BuildMissile(std::move(*pickup), asset, *tool));
        }
        record["projectiles"] = std::move(empties);
    }
    m_files.Stage(kRegistryAsset, std::move(registry->doc));
    return Finish({});
}

// The first pass collects the missile paths and lists every missing file at once; the second edits
// the catalogue only if none is missing.
std::string LevelSpawner::AssignPrefabsToWeaponManager() {
    std::string error;
    std::optional<Registry> registry = ReadRegistry(m_files, error);
    if (!registry) return Finish(error);
    // MissilePrefabs: each weapon's variant-0 missile, in catalogue order.
    std::vector<std::string> missilePrefabs;
    std::string missing;
    for (const Json& record : registry->GameWeapons()) {
        // Index 0 exists because ReadRegistry rejects a weapon without variants.
        const std::string asset = kProjectileFolder + AssetName(record["weaponLevelPrefab"][0]["weaponPrefab"].get<std::string>());
        if (!m_files.Exists(asset)) missing += "\n  " + m_files.FileOf(asset) + ": missing";
        // Pushed even when missing, so index j means the same weapon here and in the catalogue.
        missilePrefabs.push_back(asset);
    }
    if (!missing.empty())
        return Finish("AssignPrefabsToWeaponManager needs every weapon's variant-0 missile (run SetBulletsMissile):" + missing);
    Json& weapons = registry->GameWeapons();
    for (std::size_t j = 0; j < missilePrefabs.size(); ++j) {
        const Json& variants = weapons[j]["weaponLevelPrefab"];
        // Built anew, so earlier entries are dropped. Variants with damage 10, 20 and 30 give
        // three entries with one path and those three damages.
        Json projectiles = Json::array();
        // Over this weapon's own variants: every variant fires the one missile with its own damage.
        for (const Json& variant : variants)
            projectiles.push_back({{"weaponPrefab", missilePrefabs[j]}, {"damage", variant["damage"]}});
        weapons[j]["projectiles"] = std::move(projectiles);
    }
    m_files.Stage(kRegistryAsset, std::move(registry->doc));
    return Finish({});
}

}  // namespace levelspawner
