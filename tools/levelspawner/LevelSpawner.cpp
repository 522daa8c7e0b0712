/*
 * Turns arena sketches into level documents and copies the boss health worked out there into the
 * boss documents. BuildLevel reads a sketch, has CollectMarkers list its pickups, strips those
 * that match a registry weapon down to spawn points and fills the LevelContainer component. It
 * only stages its result; the public operations end in Finish, which commits on success and
 * discards on error. UpdateButtonDamageAndHealt reads the level files, so they have to be built
 * before it runs.
 */
#include "tools/levelspawner/LevelSpawner.h"

#include <cmath>
#include <map>

#include "tools/levelspawner/Markers.h"
#include "tools/levelspawner/Registry.h"

namespace levelspawner {
namespace {

// A pickup found in the sketch. The node pointer stays usable because BuildLevel never adds or
// removes children while markers are alive: it strips components in place, or replaces a prefab
// instance, below which nothing was collected.
struct Marker {
    Json* node;        // in the working copy
    Json expanded;     // a prefab instance's object; null for an object written in the sketch
    std::string path;  // from the arena's root, as the level data refers to it
    std::string tag;
};

// Depth first, parents before children, the root included; inactive objects and everything
// below them are no markers. Objects with extra CollectablesMove components keep the first.
std::string CollectMarkers(Json& node, const std::string& path, const std::string& file, const ContentFiles& files,
                           std::vector<Marker>& markers) {
    if (!node.is_object()) return file + ": " + (path.empty() ? "root" : path) + ": expected an object";
    if (node.contains("active") && node["active"].is_boolean() && !node["active"].get<bool>()) return {};
    const bool instance = node.contains("prefab");
    Json expanded;
    if (instance) {
        std::string error;
        // Every active instance is expanded, pickup or not, since only the expanded object shows
        // its components. One unreadable prefab or unsupported override therefore stops the whole
        // level.
        std::optional<Json> object = Expand(node, files, error);
        if (!object) return file + ": " + (path.empty() ? "root" : path) + ": " + error;
        expanded = std::move(*object);
    }
    Json& seen = instance ? expanded : node;
    KeepFirstCollectablesMove(seen);
    if (CountComponents(seen, kCollectablesMove) > 0) {
        // Copied out now, because stripping the marker later erases its tag. A missing or non-text
        // tag becomes empty.
        std::string tag = seen.contains("tag") && seen["tag"].is_string() ? seen["tag"].get<std::string>() : "";
        markers.push_back({&node, std::move(expanded), path, std::move(tag)});
    }
    // A prefab instance's own children stay inside its asset.
    if (instance || !node.contains("children") || !node["children"].is_array()) return {};
    for (Json& child : node["children"]) {
        // Paths leave out the root's own name: a pickup "A" inside "Row" below the root gets
        // "Row/A", and the root itself the empty path.
        const std::string name = child.is_object() ? child.value("name", std::string()) : std::string();
        if (const std::string e = CollectMarkers(child, path.empty() ? name : path + "/" + name, file, files, markers);
            !e.empty())
            return e;
    }
    return {};
}

}  // namespace

// The common end of the operations. An error drops everything staged so far, including levels that
// were built without trouble before the failing one.
std::string LevelSpawner::Finish(std::string error) {
    if (!error.empty()) {
        m_files.Discard();
        return error;
    }
    return m_files.Commit();
}

std::string LevelSpawner::GetPosiitions(int level) { return Finish(BuildLevel(level)); }

std::string LevelSpawner::GetPosiitionsAll() {
    // All levels are staged before the first is written, so a failure at level 7 also discards
    // levels 1 to 6.
    for (int n = 1; n <= kTotalLevel; ++n)
        if (std::string error = BuildLevel(n); !error.empty()) return Finish(std::move(error));
    return Finish({});
}

std::string LevelSpawner::BuildLevel(int level) {
    const std::string sketchAsset = kSketchPrefix + std::to_string(level);
    const std::string file = m_files.FileOf(sketchAsset);
    std::string error;
    std::optional<Json> sketch = m_files.Read(sketchAsset, error);
    if (!sketch) return error + " (the arena sketch of level " + std::to_string(level) + ")";
    std::optional<Registry> registry = ReadRegistry(m_files, error);
    if (!registry) return error;

    // A second run replaces the working copy instead of adding one beside it.
    const std::string name = AssetName(sketchAsset);
    // The scene holds at most one copy per arena name, so the earlier one goes before the new one
    // is added at the end.
    std::erase_if(m_scene, [&name](const Json& root) { return root.value("name", std::string()) == name; });
    Json copy = std::move(*sketch);
    copy["name"] = name;
    if (!FindComponent(copy, "LevelContainer")) return file + ": components: no LevelContainer on the arena's root";

    std::vector<Marker> markers;
    if (std::string e = CollectMarkers(copy, "", file, m_files, markers); !e.empty()) return e;

    // A sketch without pickups skips this block: its container values stay as written in the
    // sketch, and the level is still staged.
    if (!markers.empty()) {
        Json groups = Json::array();
        std::map<std::string, std::size_t> groupOfTag;
        std::map<std::string, std::string> markerAt;  // path -> first marker's, to refuse twins
        std::vector<double> damages;
        for (Marker& m : markers) {
            const std::string& tag = m.tag;
            const Json* weapon = nullptr;
            for (const Json& w : registry->GameWeapons())
                if (w["weaponTag"].get<std::string>() == tag) {
                    weapon = &w;
                    break;
                }
            if (!weapon) continue;  // stays a visible pickup and no spawn point
            // The game finds a point by its path, so two at one path would spawn on one spot.
            if (m.path.empty()) return file + ": the arena's root is a pickup; a spawn point must sit inside it";
            // Only pickups that matched a weapon get here, so unmatched ones may share a path. The
            // check spans all weapons, not just one tag's group.
            if (!markerAt.emplace(m.path, tag).second)
                return file + ": " + m.path + ": two pickups share this path; give them different names";
            // Groups keep the order in which their tags first turn up. The size before the push is
            // the index the new group is about to get, so the map entry is right from the start.
            auto [it, added] = groupOfTag.emplace(tag, groups.size());
            if (added) groups.push_back({{"type", (*weapon)["type"]}, {"weaponTag", tag}, {"positions", Json::array()}});
            groups[it->second]["positions"].push_back(m.path);
            // In place: a marker's children may be markers collected after it.
            if (m.expanded.is_null()) {
                StripMarker(*m.node);
            } else {
                StripMarker(m.expanded);
                *m.node = std::move(m.expanded);
            }
            // Entry 0 is variant 0, whose damage stands for the weapon whichever variant the
            // sketch shows.
            damages.push_back((*weapon)["weaponLevelPrefab"][0]["damage"].get<double>());
        }
        Json types = Json::array();
        for (const Json& g : groups) types.push_back(g["type"]);
        double sum = 0;
        for (const double d : damages) sum += d;
        const int count = static_cast<int>(damages.size());
        // The mean is truncated before it is multiplied. Damages 10, 10 and 15 sum to 35, the mean
        // 11.67 becomes 11, and the health is 3 x 11 = 33, not 35. With no matching pickup the
        // count is 0 and the division is skipped.
        const double health = count == 0 ? 0.0 : count * std::trunc(sum / count);

        // Cannot be null: the component was checked before collecting, and only markers below the
        // root are stripped.
        Json& container = *FindComponent(copy, "LevelContainer");
        container["weaponsInlevel"] = types;
        container["bossHealth"] = health;
        container["numberOfObjects"] = count;
        // Replaced, not appended to: the counts always match the spawn points.
        container["weaponPositions"] = groups;
    }
    // Staged as a copy first, because the next line moves the document into the scene.
    m_files.Stage(kLevelPrefix + std::to_string(level), copy);
    m_scene.push_back(std::move(copy));
    return {};
}

// Checks every level and boss before staging anything, so one run reports all that is missing
// instead of only the first gap.
std::string LevelSpawner::UpdateButtonDamageAndHealt() {
    std::string missing;
    std::vector<std::pair<std::string, Json>> bosses;
    for (int i = 1; i <= kTotalLevel; ++i) {
        std::string error;
        const std::string levelAsset = kLevelPrefix + std::to_string(i);
        const std::string bossAsset = kBossPrefix + std::to_string(i);
        std::optional<Json> level = m_files.Read(levelAsset, error);
        const Json* container = level ? FindComponent(*level, "LevelContainer") : nullptr;
        // The level's message has to be added before the boss is read, because both reads share
        // the same error text.
        if (!level) missing += "\n  " + error;
        else if (!container) missing += "\n  " + m_files.FileOf(levelAsset) + ": components: no LevelContainer";
        else if (!container->contains("bossHealth") || !(*container)["bossHealth"].is_number())
            missing += "\n  " + m_files.FileOf(levelAsset) + ": LevelContainer.bossHealth: missing";
        std::optional<Json> boss = m_files.Read(bossAsset, error);
        Json* controller = boss ? FindComponent(*boss, "BossMananger") : nullptr;
        if (!boss) missing += "\n  " + error;
        else if (!controller) missing += "\n  " + m_files.FileOf(bossAsset) + ": components: no BossMananger";
        // After the first gap the loop goes on only to collect further messages. Getting past this
        // line means that level, container, health, boss and controller were all found.
        if (!missing.empty()) continue;
        (*controller)["bossHealth"] = (*container)["bossHealth"];
        bosses.emplace_back(bossAsset, std::move(*boss));
    }
    if (!missing.empty()) return Finish("UpdateButtonDamageAndHealt needs every level and boss from 1 to " +
                                        std::to_string(kTotalLevel) + ":" + missing);
    for (auto& [asset, doc] : bosses) m_files.Stage(asset, std::move(doc));
    return Finish({});
}

}  // namespace levelspawner
