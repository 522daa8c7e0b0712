/*
 * Turns JSON text into a checked PrefabDef in two phases. DefReader first walks the nodes,
 * appending objects and components to the definition and queueing each component's JSON; a nested
 * prefab is copied, patched with its overrides and walked the same way, as if written in place.
 * Only after a walk without a fault does it build real objects and read the queued fields against
 * them. m_error carries the first fault from step to step and stops the recursion. A reader serves
 * one file, since its definition is moved out at the end.
 */
#include "engine/assets/PrefabLoader.h"

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonChecks.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
using nlohmann::json;

namespace {

// Counts prefabs within prefabs, with the outermost file at depth 0: a node at depth 15 may still
// nest one, at depth 16 it is refused. Without it, a prefab whose root is an instance of itself
// would recurse without end, because no object is added on the way and the limits below would
// never be met.
constexpr int kMaxNesting = 16;
// Reading, copying and building recurse once per level, so a file nested deeper than these would
// overflow the stack; the shipped files nest a few levels and build a few hundred objects.
constexpr int kMaxObjectDepth = 64;      // objects below objects, nested prefabs included
constexpr std::size_t kMaxObjects = 20000;  // objects one file builds, nested prefabs included

// Extends a JSON path for error texts: "children[0]" and "name" give "children[0].name", while an
// empty first part gives just "name".
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

// One component waiting for its fields: they are read once every object of the file exists, so
// that references may point forwards.
struct PendingFields {
    // Indexes, not pointers: the object and component vectors still grow while entries wait, and
    // growing may move their elements.
    int object;
    std::size_t component;
    // Points into the tree that keepAlive holds. For a nested prefab that is the patched copy,
    // which would otherwise be gone once BuildNested returns.
    const json* node;
    std::string where;  // "file: path" for errors
    int scopeRoot;      // -1: scene scope
    std::shared_ptr<const json> keepAlive;
};

// The file name goes into error texts; the tree is shared because queued components go on pointing
// into it.
struct Document {
    std::string file;
    std::shared_ptr<const json> root;
};

Result<Document> ParseDocument(const Assets& assets, std::string_view path, AssetKind kind) {
    auto text = assets.ReadText(path, kind);
    if (!text) return Fail(text.error());
    auto root = std::make_shared<json>(
        json::parse(text.value().text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true));
    // With exceptions turned off, the parser hands back a discarded value for bad JSON.
    if (root->is_discarded()) return Fail(text.value().file + ": not valid JSON");
    // Checked before the tree is walked or copied, since both recurse with its depth.
    if (const auto deep = TooDeep(*root))
        return Fail(text.value().file + ": " + *deep + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                    " arrays and objects");
    return Document{std::move(text.value().file), std::move(root)};
}

// Reads one file (and the prefabs it nests) into a definition: first the objects and components,
// then, against objects built from those, every field.
class DefReader {
public:
    DefReader(World& world, const Assets& assets, std::string file)
        : m_world(world), m_assets(assets), m_def(std::make_shared<PrefabDef>()) {
        m_def->file = std::move(file);
    }

    Result<std::shared_ptr<const PrefabDef>> ReadPrefab(std::shared_ptr<const json> doc) {
        // The top node becomes object 0, and the paths written in this file start there. The
        // returned index isn't needed: a failure stays in m_error, which Finish looks at first.
        BuildNode(*doc, -1, m_def->file, "", -1, true, doc, 0);
        return Finish();
    }

    Result<std::shared_ptr<const PrefabDef>> ReadScene(std::shared_ptr<const json> doc) {
        const std::string& path = m_def->file;
        // The order of the tests matters: reading a missing key of a const JSON value is
        // undefined, so contains must come before the brackets.
        if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
            return Fail(path + ": objects: required array is missing");
        for (const auto& [key, _] : doc->items())
            if (key != "objects") return Fail(path + ": " + key + ": unknown key of a scene");
        m_scene = true;
        const json& objects = (*doc)["objects"];
        // Scope -1 with isScopeRoot false means that references in the scene's own objects start
        // from the names of its roots, which Resolve looks up through m_sceneRoots.
        for (std::size_t i = 0; i < objects.size() && m_error.empty(); ++i)
            m_sceneRoots.push_back(
                BuildNode(objects[i], -1, path, "objects[" + std::to_string(i) + "]", -1, false, doc, 0));
        return Finish();
    }

private:
    // Fields are read only after a walk without a fault, when the definition holds every object a
    // reference could name. Moving m_def out as const leaves the reader without it, so nothing
    // here can change the definition afterwards.
    Result<std::shared_ptr<const PrefabDef>> Finish() {
        if (!m_error.empty()) return Fail(m_error);
        ReadFields();
        if (!m_error.empty()) return Fail(m_error);
        return std::shared_ptr<const PrefabDef>(std::move(m_def));
    }

    // Keeps the first fault only, so that a later report can't replace the cause. An empty path is
    // left out of the text, as for a file's top node.
    void Error(const std::string& file, const std::string& at, const std::string& what) {
        if (m_error.empty()) m_error = file + ": " + (at.empty() ? "" : at + ": ") + what;
    }

    // Reads one node (and its subtree) into the definition and returns its index, or -1 after an
    // error. scopeRoot is the root of the file the node was written in (-1 for a scene's top
    // level, where the node itself becomes a root).
    int BuildNode(const json& node, int parent, const std::string& file, const std::string& at, int scopeRoot,
                  bool isScopeRoot, const std::shared_ptr<const json>& doc, int depth) {
        if (!m_error.empty()) return -1;
        if (!node.is_object()) {
            Error(file, at, "expected an object node");
            return -1;
        }
        // An instance must branch off before the checks below: it has its own set of keys, its
        // name is optional, and its components and children come from the nested file.
        if (node.contains("prefab")) return BuildNested(node, parent, file, at, depth);

        static const std::set<std::string> kKeys = {"name", "tag", "layer", "active", "position",
                                                    "rotation", "scale", "components", "children"};
        for (const auto& [key, _] : node.items())
            if (!kKeys.count(key)) {
                Error(file, Join(at, key), "unknown key of an object");
                return -1;
            }
        const auto name = node.find("name");
        if (name == node.end() || !name->is_string()) {
            Error(file, Join(at, "name"), "required text is missing");
            return -1;
        }
        // Nested prefabs count too, as parent is an index into the one definition. A root has
        // depth 1, so a parent at depth 64 can't take a child.
        const int objectDepth = parent < 0 ? 1 : m_depth[static_cast<std::size_t>(parent)] + 1;
        if (objectDepth > kMaxObjectDepth) {
            Error(file, at, "objects nest deeper than " + std::to_string(kMaxObjectDepth));
            return -1;
        }
        if (m_def->objects.size() >= kMaxObjects) {
            Error(file, at, "the file builds more than " + std::to_string(kMaxObjects) + " objects");
            return -1;
        }
        // Taken before the push, so it is the position the object is about to get. m_depth grows
        // together with the objects, so that one index serves both.
        const int index = static_cast<int>(m_def->objects.size());
        m_depth.push_back(objectDepth);
        m_def->objects.push_back({});
        m_def->objects.back().name = name->get<std::string>();
        m_def->objects.back().parent = parent;
        // The root of a prefab opens a scope under its own index, and its descendants receive that
        // index as scopeRoot. A path written in a prefab is therefore resolved from that prefab's
        // root wherever it is nested.
        const int scope = isScopeRoot ? index : scopeRoot;  // -1: a scene's own objects
        if (!ReadObjectProps(m_def->objects.back(), node, file, at)) return -1;

        if (const auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) {
                Error(file, Join(at, "components"), "expected an array");
                return -1;
            }
            for (std::size_t i = 0; i < comps->size(); ++i) {
                const json& c = (*comps)[i];
                const std::string cat = Join(at, "components[" + std::to_string(i) + "]");
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    Error(file, Join(cat, "type"), "required class name is missing");
                    return -1;
                }
                const std::string type = c["type"].get<std::string>();
                const ComponentRegistry::Entry* entry = m_world.registry().Find(type);
                if (!entry) {
                    Error(file, Join(cat, "type"), "no component class named \"" + type + "\"");
                    return -1;
                }
                ComponentDef component;
                component.type = type;
                component.create = entry->create;
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) {
                        Error(file, Join(cat, "enabled"), "expected true or false");
                        return -1;
                    }
                    component.enabled = c["enabled"].get<bool>();
                }
                // Looked up through index: reading the children adds to m_def->objects, so no
                // reference into it may be held across that.
                auto& components = m_def->objects[static_cast<std::size_t>(index)].components;
                // components.size() is read before the push below, so it is the index this
                // component gets. Its fields stay empty until ReadFields.
                m_pending.push_back({index, components.size(), &c, file + ": " + cat, scope, doc});
                components.push_back(std::move(component));
            }
        }
        if (const auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) {
                Error(file, Join(at, "children"), "expected an array");
                return -1;
            }
            // depth is handed on unchanged: it counts nested files, while m_depth counts objects.
            for (std::size_t i = 0; i < kids->size() && m_error.empty(); ++i)
                BuildNode((*kids)[i], index, file, Join(at, "children[" + std::to_string(i) + "]"), scope, false, doc,
                          depth);
        }
        return index;
    }

    int BuildNested(const json& node, int parent, const std::string& file, const std::string& at, int depth) {
        if (depth >= kMaxNesting) {
            Error(file, at, "prefabs nest deeper than " + std::to_string(kMaxNesting) + " (a prefab containing itself?)");
            return -1;
        }
        static const std::set<std::string> kKeys = {"prefab", "name", "tag", "layer", "active",
                                                    "position", "rotation", "scale", "overrides"};
        for (const auto& [key, _] : node.items())
            if (!kKeys.count(key)) {
                Error(file, Join(at, key), "unknown key of a prefab instance");
                return -1;
            }
        if (!node["prefab"].is_string()) {
            Error(file, Join(at, "prefab"), "expected a prefab path");
            return -1;
        }
        const std::string path = node["prefab"].get<std::string>();
        auto loaded = Nested(path);
        if (!loaded) {
            Error(file, Join(at, "prefab"), loaded.error());
            return -1;
        }
        // The overrides change this use only: they go into a copy of the nested file's document.
        auto copy = std::make_shared<json>(*loaded.value());
        if (const auto ov = node.find("overrides"); ov != node.end()) {
            if (!ov->is_object()) {
                Error(file, Join(at, "overrides"), "expected an object of paths");
                return -1;
            }
            // Each key is a path of child names below the nested root, with empty text for the
            // root itself.
            for (const auto& [p, changes] : ov->items())
                if (!ApplyOverride(*copy, p, changes, file, Join(at, "overrides." + (p.empty() ? "\"\"" : p))))
                    return -1;
        }
        // Keys on the instance itself are copied last, so they win over the same key in an
        // override of the root.
        for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (node.contains(key)) (*copy)[key] = node[key];
        const std::string nestedFile = m_assets.contentDir() + "/" + path + ".json";
        // Paths inside the copy begin anew at its root, so the file text also says where the
        // instance stands. Passing copy as the document lets queued components keep it alive.
        return BuildNode(*copy, parent, nestedFile + " (in " + file + (at.empty() ? "" : ": " + at) + ")", "", -1, true,
                         copy, depth + 1);
    }

    // A nested prefab's document, read once for the whole file however often it is used.
    Result<std::shared_ptr<const json>> Nested(const std::string& path) {
        // One tree is shared by all uses of the path. It must stay as read, which is why overrides
        // are written into a copy.
        if (const auto it = m_nested.find(path); it != m_nested.end()) return it->second;
        auto doc = ParseDocument(m_assets, path, AssetKind::Prefab);
        if (!doc) return Fail(doc.error());
        m_nested.emplace(path, doc.value().root);
        return doc.value().root;
    }

    // Writes the changes into the JSON before any object is made from it, so overridden values
    // meet the same checks as the file's own. It goes down one child name at a time, and an empty
    // path stays at the root.
    bool ApplyOverride(json& root, const std::string& path, const json& changes, const std::string& file,
                       const std::string& at) {
        json* target = &root;
        std::string rest = path;
        while (!rest.empty()) {
            // With the path "Arm/Hand", where Arm is an instance, the loop steps to Arm and is
            // left with "Hand". The children of Arm are in another file, so the changes are filed
            // in its overrides under "Hand", and BuildNested applies them on reaching Arm.
            if (target->contains("prefab")) {
                // Deeper overrides go to the nested instance's own list.
                json& inner = (*target)["overrides"][rest];
                if (!inner.is_object()) inner = json::object();
                // Merged over what the instance already overrides, so the outer file wins. Changes
                // that aren't an object replace the entry and are refused when it is applied in
                // turn.
                inner.merge_patch(changes);
                return true;
            }
            const auto slash = rest.find('/');
            const std::string part = rest.substr(0, slash);
            // The last part has no slash, so rest becomes empty and the loop ends with target on
            // that child.
            rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            json* next = nullptr;
            // The first child of that name is taken; an override can't reach a second one with the
            // same name.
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
        // The target is itself an instance, with no components in its node. Object properties go
        // on the node, where BuildNested copies them over its prefab's root; the other keys go to
        // its override for the root.
        if (target->contains("prefab")) {
            json& inner = (*target)["overrides"][""];
            if (!inner.is_object()) inner = json::object();
            for (const auto& [key, value] : changes.items()) {
                if (IsObjectProp(key)) (*target)[key] = value;
                else inner[key] = value;
            }
            return true;
        }
        // A key is either an object property or the class name of a component.
        for (const auto& [key, value] : changes.items()) {
            if (IsObjectProp(key)) {
                (*target)[key] = value;
                continue;
            }
            // Of several components of one class, the first is changed.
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
            // A field's value is replaced whole: an array in the override isn't merged with the
            // old one. "enabled" can be set in the same way.
            for (const auto& [field, v] : value.items()) (*comp)[field] = v;
        }
        return true;
    }

    // Tells object properties from component names in an override. The same seven names stand in
    // both kKeys sets and in the loop of BuildNested that copies them, so a new property has to be
    // added to each of these and to ReadObjectProps.
    static bool IsObjectProp(const std::string& key) {
        return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
               key == "rotation" || key == "scale";
    }

    bool ReadObjectProps(ObjectDef& obj, const json& node, const std::string& file, const std::string& at) {
        if (const auto t = node.find("tag"); t != node.end()) {
            // Error returns nothing; the comma lets one statement report the fault and return
            // false.
            if (!t->is_string()) return Error(file, Join(at, "tag"), "expected a text"), false;
            obj.tag = t->get<std::string>();
        }
        if (const auto l = node.find("layer"); l != node.end()) {
            // Layers are written by name. A number gives -1 here and so ends in the same error as
            // an unknown name.
            const int layer = l->is_string() ? m_world.NameToLayer(l->get<std::string>()) : -1;
            if (layer < 0) return Error(file, Join(at, "layer"), "no layer named " + l->dump()), false;
            obj.layer = layer;
        }
        if (const auto a = node.find("active"); a != node.end()) {
            if (!a->is_boolean()) return Error(file, Join(at, "active"), "expected true or false"), false;
            obj.active = a->get<bool>();
        }
        obj.position = ReadVec3(node, "position", file, at);
        obj.rotation = ReadVec3(node, "rotation", file, at);
        obj.scale = ReadVec3(node, "scale", file, at);
        // ReadVec3 returns an empty value both for an absent key and for a faulty one, so only
        // m_error tells them apart.
        return m_error.empty();
    }

    std::optional<glm::vec3> ReadVec3(const json& node, const char* key, const std::string& file, const std::string& at) {
        const auto it = node.find(key);
        // After an earlier fault the remaining vectors are skipped.
        if (it == node.end() || !m_error.empty()) return std::nullopt;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            Error(file, Join(at, key), "expected [x, y, z]");
            return std::nullopt;
        }
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            // 1e308 would be infinity in single precision: an object nobody can reach.
            const auto d = AsFloat((*it)[static_cast<std::size_t>(i)]);
            if (!d) {
                Error(file, Join(at, key), "element " + std::to_string(i) + " is not a finite number");
                return std::nullopt;
            }
            v[i] = *d;
        }
        return v;
    }

    // Pairs an object with its index in the definition. Null, or an object that wasn't built from
    // this definition, gives the empty target, which means not found.
    FieldTarget At(Object* object) const {
        if (!object) return {};
        const auto it = m_index.find(object);
        return it == m_index.end() ? FieldTarget{} : FieldTarget{object, it->second};
    }

    FieldTarget Resolve(std::string_view path, int scopeRoot) const {
        // "/a/b" starts at the outermost file: the scene's objects, or the prefab's own root, so
        // a nested prefab's overrides can point outside it.
        if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            // In a scene the rest is looked up by root name; in a prefab it starts at object 0,
            // however deep the nested file the path was written in. "/" alone then means that
            // root.
            scopeRoot = m_scene || m_built.empty() ? -1 : 0;
            if (scopeRoot >= 0 && path.empty()) return At(m_built.front().get());
        }
        // Within a scope the path leaves out the root's own name: "." is the root, and "Arm/Hand"
        // starts at its children.
        if (scopeRoot >= 0) {
            Object* root = m_built[static_cast<std::size_t>(scopeRoot)].get();
            if (path == ".") return At(root);
            Transform* t = root->transform().Find(path);
            return t ? At(&t->gameObject()) : FieldTarget{};
        }
        if (!m_scene) return {};
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // Roots may share a name. For "Door/Handle", a first Door without a Handle doesn't end the
        // search and the next Door is tried; for "Door" alone the first one is taken.
        for (int r : m_sceneRoots) {
            Object* root = r >= 0 ? m_built[static_cast<std::size_t>(r)].get() : nullptr;
            if (root && root->name() == first) {
                if (slash == std::string_view::npos) return At(root);
                Transform* t = root->transform().Find(path.substr(slash + 1));
                if (t) return At(&t->gameObject());
            }
        }
        return {};
    }

    // Each component's fields are read into a component made for the purpose, on objects built
    // from the definition so far, so that references and event calls are checked against the
    // very objects and components every instance will have.
    void ReadFields() {
        // BuildObjects keeps the definition's order, so m_built[i] belongs to objects[i], and
        // m_index leads back from a pointer to that number for At.
        m_built = BuildObjects(m_world, *m_def);
        for (std::size_t i = 0; i < m_built.size(); ++i) m_index.emplace(m_built[i].get(), static_cast<int>(i));
        for (const PendingFields& p : m_pending) {
            // A reference, so the values that are read land in the definition itself.
            ComponentDef& def = m_def->objects[static_cast<std::size_t>(p.object)].components[p.component];
            // The same index serves both lists, because BuildObjects adds the components in the
            // definition's order.
            Component& component = *m_built[static_cast<std::size_t>(p.object)]->components()[p.component];
            const int scope = p.scopeRoot;
            const FieldTargetResolver resolve = [this, scope](std::string_view path) { return Resolve(path, scope); };
            // The engine:: is needed: inside the class, the plain name means this method and hides
            // the free function.
            if (auto r = engine::ReadFields(*p.node, component, m_assets, resolve, def.fields); !r) {
                // "door.json: components[0]" and "speed: not a number" become "door.json:
                // components[0].speed: not a number".
                m_error = p.where + "." + r.error();
                return;
            }
        }
    }

    World& m_world;
    const Assets& m_assets;
    // Written to during both phases, and null once Finish has moved it out.
    std::shared_ptr<PrefabDef> m_def;
    std::vector<PendingFields> m_pending;
    std::vector<int> m_depth;  // of each object: 1 for a root
    // Decides where a path starting with "/" begins.
    bool m_scene = false;
    // Indexes of the scene's top-level objects, in file order; empty for a prefab.
    std::vector<int> m_sceneRoots;
    std::map<std::string, std::shared_ptr<const json>, std::less<>> m_nested;
    StagedObjects m_built;  // the objects the fields are checked on; never enter the world
    std::unordered_map<const Object*, int> m_index;
    std::string m_error;
};

}  // namespace

Result<std::shared_ptr<const PrefabDef>> ReadPrefabDef(World& world, const Assets& assets, std::string_view path,
                                                       AssetKind kind) {
    auto doc = ParseDocument(assets, path, kind);
    if (!doc) return Fail(doc.error());
    const std::string& file = doc.value().file;
    // The JSON library throws on a type it can't convert, such as a child's "name" that is a
    // number when ApplyOverride asks for text. Here that becomes an ordinary error naming the
    // outermost file; doc is declared outside the block, so file is still valid in the handler.
    try {
        DefReader reader(world, assets, file);
        return kind == AssetKind::Scene ? reader.ReadScene(doc.value().root) : reader.ReadPrefab(doc.value().root);
    } catch (const std::exception& e) {
        return Fail(file + ": " + e.what());
    }
}

}  // namespace engine
