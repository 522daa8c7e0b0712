/*
 * Loads the weapon registry and checks the catalogue once, up front, so that the operations can
 * index into its records without testing them again. The result owns the whole document, and the
 * catalogue is reached through it, so edits made there are part of what gets written back.
 * Checking stops at the first bad field.
 */
#include "tools/levelspawner/Registry.h"

#include "tools/levelspawner/LevelSpawner.h"
#include "tools/levelspawner/Markers.h"

namespace levelspawner {

std::optional<Registry> ReadRegistry(const ContentFiles& files, std::string& error) {
    Registry r;
    r.file = files.FileOf(kRegistryAsset);
    std::optional<Json> doc = files.Read(kRegistryAsset, error);
    if (!doc) return std::nullopt;
    r.doc = std::move(*doc);
    // Searches r.doc rather than the local doc, which has already been moved from.
    Json* manager = FindComponent(r.doc, "WeaponManager");
    if (!manager) {
        error = r.file + ": components: no WeaponManager";
        return std::nullopt;
    }
    if (!manager->contains("gameWeapons") || !(*manager)["gameWeapons"].is_array()) {
        error = r.file + ": WeaponManager.gameWeapons: missing or not an array";
        return std::nullopt;
    }
    Json& weapons = (*manager)["gameWeapons"];
    for (std::size_t j = 0; j < weapons.size(); ++j) {
        const std::string at = r.file + ": WeaponManager.gameWeapons[" + std::to_string(j) + "]";
        const Json& w = weapons[j];
        if (!w.is_object() || !w.contains("type") || !w["type"].is_string()) {
            error = at + ".type: missing";
            return std::nullopt;
        }
        if (!w.contains("weaponTag") || !w["weaponTag"].is_string()) {
            error = at + ".weaponTag: missing";
            return std::nullopt;
        }
        if (!w.contains("weaponLevelPrefab") || !w["weaponLevelPrefab"].is_array() || w["weaponLevelPrefab"].empty()) {
            error = at + ".weaponLevelPrefab: no variant";
            return std::nullopt;
        }
        const Json& variants = w["weaponLevelPrefab"];
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const std::string vat = at + ".weaponLevelPrefab[" + std::to_string(v) + "]";
            // The order matters: a const lookup of an absent key is undefined in the JSON library,
            // so contains is tested before each access.
            if (!variants[v].is_object() || !variants[v].contains("weaponPrefab") ||
                !variants[v]["weaponPrefab"].is_string() || variants[v]["weaponPrefab"].get<std::string>().empty()) {
                error = vat + ".weaponPrefab: missing";
                return std::nullopt;
            }
            if (!variants[v].contains("damage") || !variants[v]["damage"].is_number()) {
                error = vat + ".damage: missing";
                return std::nullopt;
            }
        }
    }
    return r;
}

// Looked up on each call, so no pointer into doc has to survive a move of the Registry. The
// dereference relies on ReadRegistry having found the component, so don't call this once doc has
// been moved out.
Json& Registry::GameWeapons() { return (*FindComponent(doc, "WeaponManager"))["gameWeapons"]; }

std::string AssetName(const std::string& path) {
    // Without a slash the whole text is the name; "Weapons/" gives an empty one.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace levelspawner
