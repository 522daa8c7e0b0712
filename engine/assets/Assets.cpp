/*
 * Finds content files by asset path, parses and caches their JSON, and turns prefab and scene
 * documents into staged objects that the world then adopts. A build takes two passes: the first
 * creates the objects and components of the whole tree, nested prefabs included, and the second
 * reads the component fields, so a reference may name an object that comes later. Nested prefabs
 * are expanded by patching a private copy of their document and building that copy like ordinary
 * nodes. The first error stops the build and comes back as a failed Result with the file and the
 * place in it, and nothing reaches the world.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Counts prefabs inside prefabs, not children inside children. The file being staged is depth 0,
// so 16 levels may follow below it; the limit is what ends a prefab that contains itself.
constexpr int kMaxNesting = 16;

// The order matters: FilePath takes the first extension that exists, so a clip present as both
// .wav and .ogg loads the .wav. A kind outside the enum gets an empty list and so finds no file.
std::vector<std::string_view> ExtensionsOf(AssetKind kind) {
    switch (kind) {
        case AssetKind::Prefab:
        case AssetKind::Scene:
        case AssetKind::Controller: return {".json"};
        case AssetKind::Sprite: return {".png"};
        case AssetKind::AudioClip: return {".wav", ".ogg"};
        case AssetKind::Any: return {".json", ".png", ".wav", ".ogg"};
    }
    return {};
}

// A path that stays inside the content directory: no empty, "." or ".." parts, not absolute.
bool IsSafeAssetPath(std::string_view path) {
    // Backslashes are refused because some platforms treat them as separators, which the split on
    // '/' below would not see; a NUL would cut the name short in C file calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is seen: for "a/" start becomes 2, the
    // part is empty and the path is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// One component waiting for its fields: they are read once every object of the file exists, so
// that references may point forwards.
struct PendingFields {
    // Not owned; the staged object that holds the component keeps it alive until the fields are
    // read.
    Component* component;
    // Points into the document held by keepAlive.
    const json* node;
    std::string where;  // "file: path" for errors
    Object* scopeRoot;  // nullptr: scene scope
    // Needed for nested prefabs: their patched copy is local to BuildNested and would otherwise be
    // gone before ApplyFields reads node.
    std::shared_ptr<const json> keepAlive;
};

// Serves a single build: the staged objects, pending fields and error are not reset between calls,
// and a successful build moves the staged objects out.
class Builder {
public:
    Builder(World& world, Assets& assets) : m_world(world), m_assets(assets) {}

    // The null root list tells Resolve that "/" paths start at the first staged object. The top
    // node is its own scope root, so relative paths in the file start there too.
    Result<StagedObjects> BuildPrefab(const std::string& path, std::shared_ptr<const json> doc) {
        m_sceneRoots = nullptr;
        BuildNode(*doc, nullptr, path, "", nullptr, true, doc, 0);
        if (!m_error.empty()) return Fail(m_error);
        ApplyFields();
        if (!m_error.empty()) return Fail(m_error);
        return std::move(m_staged);
    }

    // Unlike a prefab, a scene has no single root: its top-level objects share the scene scope,
    // and their references are looked up by root name.
    Result<StagedObjects> BuildScene(const std::string& path, std::shared_ptr<const json> doc) {
        if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
            return Fail(path + ": objects: required array is missing");
        for (const auto& [key, _] : doc->items())
            if (key != "objects") return Fail(path + ": " + key + ": unknown key of a scene");
        std::vector<Object*> roots;
        // Must be set before ApplyFields, whose references search this list.
        m_sceneRoots = &roots;
        const json& objects = (*doc)["objects"];
        for (std::size_t i = 0; i < objects.size() && m_error.empty(); ++i)
            roots.push_back(BuildNode(objects[i], nullptr, path, "objects[" + std::to_string(i) + "]", nullptr,
                                     false, doc, 0));
        if (!m_error.empty()) return Fail(m_error);
        ApplyFields();
        if (!m_error.empty()) return Fail(m_error);
        return std::move(m_staged);
    }

private:
    // Only the first error is kept, so callers may unwind through further failures without hiding
    // the cause. With file "x.json" and place "objects[2].name" the text starts "x.json:
    // objects[2].name: "; an empty place is left out.
    void Error(const std::string& file, const std::string& at, const std::string& what) {
        if (m_error.empty()) m_error = file + ": " + (at.empty() ? "" : at + ": ") + what;
    }

    // Builds one node (and its subtree) into m_staged. scopeRoot is the root of the file the node
    // was written in (nullptr for a scene's top level, where the node itself becomes a root).
    Object* BuildNode(const json& node, Transform* parent, const std::string& file, const std::string& at,
                      Object* scopeRoot, bool isScopeRoot, const std::shared_ptr<const json>& doc, int depth) {
        if (!m_error.empty()) return nullptr;
        if (!node.is_object()) {
            Error(file, at, "expected an object node");
            return nullptr;
        }
        // A prefab instance allows other keys than a plain object, so it branches off before the
        // key check. Components and children cannot stand beside "prefab"; they are changed
        // through overrides.
        if (node.contains("prefab")) return BuildNested(node, parent, file, at, depth);

        static const std::set<std::string> kKeys = {"name", "tag", "layer", "active", "position",
                                                    "rotation", "scale", "components", "children"};
        for (const auto& [key, _] : node.items())
            if (!kKeys.count(key)) {
                Error(file, Join(at, key), "unknown key of an object");
                return nullptr;
            }
        const auto name = node.find("name");
        if (name == node.end() || !name->is_string()) {
            Error(file, Join(at, "name"), "required text is missing");
            return nullptr;
        }
        auto staged = m_world.NewStagedObject(name->get<std::string>());
        Object* obj = staged.get();
        // Stored before its children are built, so a parent precedes its children and a prefab's
        // root is the front element, which Resolve and Instantiate rely on.
        m_staged.push_back(std::move(staged));
        // Attached before the properties are applied, so the position, rotation and scale read
        // next are local to this parent.
        if (parent) obj->transform().SetParent(parent, false);
        Object* scope = isScopeRoot ? obj : scopeRoot;  // nullptr: a scene's own objects
        if (!ApplyObjectProps(*obj, node, file, at)) return nullptr;

        if (const auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) {
                Error(file, Join(at, "components"), "expected an array");
                return nullptr;
            }
            for (std::size_t i = 0; i < comps->size(); ++i) {
                const json& c = (*comps)[i];
                const std::string cat = Join(at, "components[" + std::to_string(i) + "]");
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    Error(file, Join(cat, "type"), "required class name is missing");
                    return nullptr;
                }
                const std::string type = c["type"].get<std::string>();
                // Class names are looked up in the world's registry, so a component type must be
                // registered before a file using it is staged.
                const ComponentRegistry::Entry* entry = m_world.registry().Find(type);
                if (!entry) {
                    Error(file, Join(cat, "type"), "no component class named \"" + type + "\"");
                    return nullptr;
                }
                auto component = entry->create();
                Component* raw = component.get();
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) {
                        Error(file, Join(cat, "enabled"), "expected true or false");
                        return nullptr;
                    }
                    raw->SetEnabled(c["enabled"].get<bool>());
                }
                obj->AddComponent(std::move(component));  // staged: no callbacks yet
                // Only notes where the fields are; reading them now would fail for references to
                // objects not yet built. The document goes along to keep &c valid.
                m_pending.push_back({raw, &c, file + ": " + cat, scope, doc});
            }
        }
        if (const auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) {
                Error(file, Join(at, "children"), "expected an array");
                return nullptr;
            }
            // The return value is ignored because a failed child sets m_error, which ends this
            // loop and the loops above it. Depth is passed on unchanged, since children are not
            // prefab nesting.
            for (std::size_t i = 0; i < kids->size() && m_error.empty(); ++i)
                BuildNode((*kids)[i], &obj->transform(), file, Join(at, "children[" + std::to_string(i) + "]"),
                          scope, false, doc, depth);
        }
        return obj;
    }

    // Expands an instance in a fixed order: load the prefab, copy it, patch in the overrides, lay
    // the instance's own properties over the root, then build the result through BuildNode.
    Object* BuildNested(const json& node, Transform* parent, const std::string& file, const std::string& at,
                        int depth) {
        if (depth >= kMaxNesting) {
            Error(file, at, "prefabs nest deeper than " + std::to_string(kMaxNesting) + " (a prefab containing itself?)");
            return nullptr;
        }
        static const std::set<std::string> kKeys = {"prefab", "name", "tag", "layer", "active",
                                                    "position", "rotation", "scale", "overrides"};
        for (const auto& [key, _] : node.items())
            if (!kKeys.count(key)) {
                Error(file, Join(at, key), "unknown key of a prefab instance");
                return nullptr;
            }
        if (!node["prefab"].is_string()) {
            Error(file, Join(at, "prefab"), "expected a prefab path");
            return nullptr;
        }
        const std::string path = node["prefab"].get<std::string>();
        auto loaded = m_assets.LoadJson(path, AssetKind::Prefab);
        if (!loaded) {
            Error(file, Join(at, "prefab"), loaded.error());
            return nullptr;
        }
        // The loaded document is shared through the cache, so it is copied before patching;
        // otherwise one instance's overrides would show up in the next.
        auto copy = std::make_shared<json>(*loaded.value());
        if (const auto ov = node.find("overrides"); ov != node.end()) {
            if (!ov->is_object()) {
                Error(file, Join(at, "overrides"), "expected an object of paths");
                return nullptr;
            }
            for (const auto& [p, changes] : ov->items())
                if (!ApplyOverride(*copy, p, changes, file, Join(at, "overrides." + (p.empty() ? "\"\"" : p)))) return nullptr;
        }
        // Done after the overrides, so the instance's own keys win: with name "A" in the override
        // for path "" and name "B" on the instance, the object is called "B".
        for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (node.contains(key)) (*copy)[key] = node[key];
        // Errors inside the nested prefab name both files, as in "content/ui/bar.json (in x.json:
        // objects[0])", and their place restarts at the nested root.
        const std::string nestedFile = m_assets.contentDir() + "/" + path + ".json";
        // A null scopeRoot with isScopeRoot true gives the instance a scope of its own, so
        // relative references inside it resolve from its root and not from the enclosing file.
        return BuildNode(*copy, parent, nestedFile + " (in " + file + (at.empty() ? "" : ": " + at) + ")", "", nullptr,
                         true, copy, depth + 1);
    }

    // Patches the JSON before any object exists. The path names children by name from the root,
    // separated by '/', and an empty path means the root itself; changes map object properties to
    // values and component types to fields.
    bool ApplyOverride(json& root, const std::string& path, const json& changes, const std::string& file,
                       const std::string& at) {
        json* target = &root;
        std::string rest = path;
        while (!rest.empty()) {
            // The children of a nested instance are in its own file, not in this document, so the
            // rest of the path is handed down. For "Arm/Hand" with Arm an instance, the changes
            // land in Arm's overrides under "Hand" and apply when BuildNested reaches Arm.
            if (target->contains("prefab")) {
                // Deeper overrides go to the nested instance's own list.
                json& inner = (*target)["overrides"][rest];
                if (!inner.is_object()) inner = json::object();
                // Merging lets the outer file's values win while other entries the inner override
                // already had stay. Under JSON merge patch rules a null removes its key.
                inner.merge_patch(changes);
                return true;
            }
            // Takes one name per round: "Body/Arm" gives part "Body" and rest "Arm", then part
            // "Arm" and an empty rest, which ends the walk. Among children of the same name the
            // first is taken.
            const auto slash = rest.find('/');
            const std::string part = rest.substr(0, slash);
            rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            json* next = nullptr;
            if (target->contains("children") && (*target)["children"].is_array())
                for (json& child : (*target)["children"])
                    if (child.is_object() && child.value("name", std::string()) == part) {
                        next = &child;
                        break;
                    }
            if (!next) {
                Error(file, at, "the prefab has no child \"" + part + "\"");
                return false;
            }
            target = next;
        }
        if (!changes.is_object()) {
            Error(file, at, "expected an object of changes");
            return false;
        }
        // The path ended on an instance. Its object properties may be written on the node itself,
        // but its components are in the other file, so component changes go under its "" override,
        // which means that prefab's root.
        if (target->contains("prefab")) {
            json& inner = (*target)["overrides"][""];
            if (!inner.is_object()) inner = json::object();
            for (const auto& [key, value] : changes.items()) {
                if (IsObjectProp(key)) (*target)[key] = value;
                else inner[key] = value;
            }
            return true;
        }
        for (const auto& [key, value] : changes.items()) {
            if (IsObjectProp(key)) {
                (*target)[key] = value;
                continue;
            }
            // The first component of the type is the one changed. Overrides cannot add a
            // component: a type that the object lacks is an error.
            json* comp = nullptr;
            if (target->contains("components") && (*target)["components"].is_array())
                for (json& c : (*target)["components"])
                    if (c.is_object() && c.value("type", std::string()) == key) {
                        comp = &c;
                        break;
                    }
            if (!comp) {
                Error(file, at + "." + key, "the object has no component " + key + " to override");
                return false;
            }
            if (!value.is_object()) {
                Error(file, at + "." + key, "expected an object of fields");
                return false;
            }
            // Replaces single fields, so those not mentioned keep the prefab's values. "enabled"
            // works here too, since BuildNode reads it from the same node.
            for (const auto& [field, v] : value.items()) (*comp)[field] = v;
        }
        return true;
    }

    // These seven keys are also listed in BuildNested, both as allowed keys and as the ones copied
    // onto the root; a new object property has to be added in each place, and to BuildNode's keys.
    static bool IsObjectProp(const std::string& key) {
        return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
               key == "rotation" || key == "scale";
    }

    // A key that is absent leaves the new object's own value alone.
    bool ApplyObjectProps(Object& obj, const json& node, const std::string& file, const std::string& at) {
        if (const auto t = node.find("tag"); t != node.end()) {
            if (!t->is_string()) return Error(file, Join(at, "tag"), "expected a text"), false;
            obj.SetTag(t->get<std::string>());
        }
        if (const auto l = node.find("layer"); l != node.end()) {
            // A layer that is not text and a name the world does not know both end up negative and
            // share one error.
            const int layer = l->is_string() ? m_world.NameToLayer(l->get<std::string>()) : -1;
            if (layer < 0) return Error(file, Join(at, "layer"), "no layer named " + l->dump()), false;
            obj.SetLayer(layer);
        }
        if (const auto a = node.find("active"); a != node.end()) {
            if (!a->is_boolean()) return Error(file, Join(at, "active"), "expected true or false"), false;
            obj.SetActive(a->get<bool>());
        }
        glm::vec3 v;
        if (ReadVec3(node, "position", v, file, at)) obj.transform().SetLocalPosition(v);
        if (ReadVec3(node, "rotation", v, file, at)) obj.transform().SetLocalEulerAngles(v);
        if (ReadVec3(node, "scale", v, file, at)) obj.transform().SetLocalScale(v);
        // ReadVec3 returns false for a missing key as well as a malformed one; only m_error tells
        // the two apart.
        return m_error.empty();
    }

    // True only when out was written. An absent key is no error, while anything but exactly three
    // numbers is.
    bool ReadVec3(const json& node, const char* key, glm::vec3& out, const std::string& file, const std::string& at) {
        const auto it = node.find(key);
        if (it == node.end()) return false;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
            Error(file, Join(at, key), "expected [x, y, z]");
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return true;
    }


    // Turns a reference's path into an object, or null when nothing matches. Inside a prefab the
    // path runs from the scope root, whose own name is not part of it; at scene level the first
    // part must be the name of a root object.
    Object* Resolve(std::string_view path, Object* scopeRoot) {
        // "/a/b" starts at the outermost file: the scene's objects, or the prefab's own root, so
        // a nested prefab's overrides can point outside it.
        if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            // With "/HUD/Bar" a scene looks for a root called HUD and then for Bar below it,
            // whereas a prefab looks for HUD/Bar below its outermost root. A lone "/" in a prefab
            // is that root.
            scopeRoot = m_sceneRoots ? nullptr : (m_staged.empty() ? nullptr : m_staged.front().get());
            if (scopeRoot && path.empty()) return scopeRoot;
        }
        if (scopeRoot) {
            if (path == ".") return scopeRoot;
            Transform* t = scopeRoot->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
        }
        if (!m_sceneRoots) return nullptr;
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // Root names may repeat: for a longer path, a root without the wanted descendant is passed
        // over and the next one of that name is tried. A single name gives the first match.
        for (Object* r : *m_sceneRoots)
            if (r && r->name() == first) {
                if (slash == std::string_view::npos) return r;
                Transform* t = r->transform().Find(path.substr(slash + 1));
                if (t) return &t->gameObject();
            }
        return nullptr;
    }

    // Second pass, run only once the whole tree was built without error, so that Resolve can find
    // objects anywhere in it.
    void ApplyFields() {
        // BuildNode has already handled these two, so they are exempt from the check for unused
        // keys.
        static const std::set<std::string> kIgnored = {"type", "enabled"};
        for (const PendingFields& p : m_pending) {
            Object* scope = p.scopeRoot;
            // Each component gets a reader that resolves with its own scope, so the same relative
            // path can mean different objects in two instances of a prefab.
            JsonFieldReader reader(*p.node, "", m_assets, [this, scope](std::string_view path) { return Resolve(path, scope); });
            p.component->Fields(reader);
            reader.CheckAllKeysUsed(kIgnored);
            if (reader.failed()) {
                m_error = p.where + "." + reader.error();
                return;
            }
        }
    }

    // Extends a place for error texts: "objects[0]" and "name" give "objects[0].name", while at
    // the root the key stands alone.
    static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

    World& m_world;
    Assets& m_assets;
    StagedObjects m_staged;
    std::vector<PendingFields> m_pending;
    // Null while a prefab is built; otherwise the scene's top-level objects in file order.
    std::vector<Object*>* m_sceneRoots = nullptr;
    std::string m_error;
};

}  // namespace

Assets::Assets(World& world, std::string contentDir) : m_world(world), m_contentDir(std::move(contentDir)) {}
Assets::~Assets() = default;

// Scenes are kept in their own folder: the scene "main" is contentDir/scenes/main.json, the prefab
// "ui/bar" is contentDir/ui/bar.json. Empty when the path is refused or no file has a fitting
// extension.
std::optional<std::string> Assets::FilePath(std::string_view path, AssetKind kind) const {
    if (!IsSafeAssetPath(path)) return std::nullopt;
    const std::string base = m_contentDir + "/" + (kind == AssetKind::Scene ? "scenes/" : "") + std::string(path);
    for (std::string_view ext : ExtensionsOf(kind)) {
        std::string file = base + std::string(ext);
        // The error_code overload reports a file system failure as "not a file" instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

Result<std::shared_ptr<const json>> Assets::LoadJson(std::string_view path, AssetKind kind) {
    // The kind is part of the key because the same path can mean different files: "main" as a
    // scene is under scenes/, as a prefab it is not.
    const std::string key = std::to_string(static_cast<int>(kind)) + ":" + std::string(path);
    if (const auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    const auto file = FilePath(path, kind);
    if (!file) return Fail("no asset \"" + std::string(path) + "\" (looked in " + m_contentDir + ")");
    std::ifstream in(*file);
    // Without exceptions a syntax error yields a discarded value, tested below; an empty or
    // unreadable file ends the same way. Comments in the JSON are allowed.
    auto doc = std::make_shared<json>(json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true));
    if (doc->is_discarded()) return Fail(*file + ": not valid JSON");
    // Only successful parses are cached, so a missing or broken file is tried again on the next
    // call. Callers share this document and must copy it before changing it.
    m_cache[key] = doc;
    return std::shared_ptr<const json>(doc);
}

Result<StagedObjects> Assets::Stage(std::string_view path, AssetKind kind) {
    auto doc = LoadJson(path, kind);
    if (!doc) return Fail(doc.error());
    const std::string file = *FilePath(path, kind);
    Builder builder(m_world, *this);
    // The JSON library throws when a value has an unexpected type, for instance a child whose name
    // is a number while an override looks for it. The catch turns that into a failed Result, and
    // the builder drops what it had staged.
    try {
        return kind == AssetKind::Scene ? builder.BuildScene(file, doc.value()) : builder.BuildPrefab(file, doc.value());
    } catch (const std::exception& e) {
        return Fail(file + ": " + e.what());
    }
}

Result<StagedObjects> Assets::StagePrefab(std::string_view path) { return Stage(path, AssetKind::Prefab); }
Result<StagedObjects> Assets::StageScene(std::string_view name) { return Stage(name, AssetKind::Scene); }

Object* Assets::Instantiate(std::string_view path, Transform* parent) {
    auto staged = StagePrefab(path);
    if (!staged) {
        Log::Error("Instantiate \"" + std::string(path) + "\": " + staged.error());
        return nullptr;
    }
    // Fetched before the move below. A successful build has staged at least the root, and it comes
    // first; only ownership passes to the world, so the pointer stays good.
    Object* root = staged.value().front().get();
    m_world.Adopt(std::move(staged.value()), parent);
    return root;
}

Object* Assets::Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent) {
    auto staged = StagePrefab(path);
    if (!staged) {
        Log::Error("Instantiate \"" + std::string(path) + "\": " + staged.error());
        return nullptr;
    }
    Object* root = staged.value().front().get();
    // Attach first, then place: position and rotation are set through the non-local setters, so a
    // parent attached afterwards would shift the result. Adopt then gets no parent, as the link is
    // already made.
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    m_world.Adopt(std::move(staged.value()), nullptr);
    return root;
}

}  // namespace engine
