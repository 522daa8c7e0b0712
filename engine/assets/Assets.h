#pragma once
// Assets: the game's content files by path. A prefab or scene file is read and checked once, on
// its first load, into a definition; every instance is built from that without reading the file.
// The asset "X/Y" is the file <content>/X/Y with its kind's extension: .json for prefabs and
// controllers, .png for sprites, .wav or .ogg for clips; the scene "name" is scenes/name.json.
// A missing asset is an absent result and one error line; a malformed file is refused whole with
// the file, the field path and what was wrong, and nothing of it reaches the world.
//
// Prefab file: one object node. Scene file: {"objects": [node, ...]}. An object node:
//   {"name": "Hole", "tag": "Player", "layer": "Default", "active": true,
//    "position": [0,0,0], "rotation": [0,90,0] (Euler degrees), "scale": [1,1,1],
//    "components": [{"type": "HoleManager", "enabled": true, "<field>": value, ...}],
//    "children": [node, ...]}
// or a nested prefab with overrides by path below its root ("" is the root itself):
//   {"prefab": "UI/SkinButton", "name": "Skin 3", "position": [...],
//    "overrides": {"": {"ItemPurchaser": {"price": 30}}, "Label": {"active": false}}}
// References name an object by its path from the file's root ("." is the root itself; in a scene
// the first part is a top-level object); a component reference takes the field's class from the
// object at that path. Inside a nested prefab, paths start at the nested prefab's root; a path
// that starts with "/" starts at the outermost file (the scene's objects, or the prefab's root).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/PrefabBuilder.h"  // StagedObjects, PrefabDef
#include "engine/core/Fields.h"
#include "engine/base/Result.h"

namespace engine {

class Object;
class Transform;
class World;

class Assets {
public:
    Assets(World& world, std::string contentDir);
    ~Assets();

    const std::string& contentDir() const { return m_contentDir; }

    // The file an asset path names, when it exists. Paths that leave the content directory
    // ("..", absolute paths) name nothing.
    std::optional<std::string> FilePath(std::string_view path, AssetKind kind) const;
    bool Exists(std::string_view path, AssetKind kind) const { return FilePath(path, kind).has_value(); }

    // The text of an asset file, read from disk on every call: for the loaders of other kinds
    // (controllers), which keep what they make of it.
    struct Text {
        std::string file;
        std::string text;
    };
    Result<Text> ReadText(std::string_view path, AssetKind kind) const;

    // Instantiates a prefab at the top level or under parent, with the asset's own pose (local to
    // the parent). nullptr, with an error line, when it is missing or malformed.
    Object* Instantiate(std::string_view path, Transform* parent = nullptr);
    // The same at a given world pose.
    Object* Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

    // Builds a prefab or a scene without putting it in the world (no callbacks run). The file is
    // read and checked on its first load only; a refused file is read again on the next.
    Result<StagedObjects> StagePrefab(std::string_view path);
    Result<StagedObjects> StageScene(std::string_view name);

private:
    Result<StagedObjects> Stage(std::string_view path, AssetKind kind);

    World& m_world;
    std::string m_contentDir;
    // Definitions by asset path, one map per kind.
    std::map<std::string, std::shared_ptr<const PrefabDef>, std::less<>> m_prefabs;
    std::map<std::string, std::shared_ptr<const PrefabDef>, std::less<>> m_scenes;
};

}  // namespace engine
