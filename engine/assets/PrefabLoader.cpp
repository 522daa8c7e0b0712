#include "engine/assets/PrefabLoader.h"

#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
using nlohmann::json;

namespace {

constexpr int kMaxNesting = 16;

std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

const char* TypeOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a text";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Prefab: return "prefab";
        case AssetKind::Scene: return "scene";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::AudioClip: return "audio clip";
        case AssetKind::Controller: return "animator controller";
        case AssetKind::Any: return "asset";
    }
    return "asset";
}

FieldValue Value(FieldValue::Kind kind, std::string_view name = {}, FieldValue::Data data = {}) {
    FieldValue v;
    v.kind = kind;
    v.name = std::string(name);
    v.data = std::move(data);
    return v;
}

// An object a reference names: the one checked against, and its index in the definition.
struct Target {
    Object* object = nullptr;
    int index = -1;
};
using TargetResolver = std::function<Target(std::string_view path)>;

// Reads one component's fields from its JSON node into a freshly made component of its class,
// checking each against the field's type, and records what it read for later instances. The
// first error stops the read; error() then names the field path and the reason.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const json& node, const Assets& assets, TargetResolver resolve, FieldValues& out)
        : m_assets(assets), m_resolve(std::move(resolve)), m_out(out) {
        m_stack.push_back({&node, "", {}});
    }

    // Keys of the top node that the visit never asked for (misspelled or unknown fields).
    void CheckAllKeysUsed(const std::set<std::string>& ignored) {
        if (failed()) return;
        const Frame& top = m_stack.front();
        if (!top.node->is_object()) return;
        for (const auto& [key, _] : top.node->items())
            if (!top.used.count(key) && !ignored.count(key)) {
                m_error = (top.path.empty() ? key : top.path + "." + key) + ": unknown field";
                return;
            }
    }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    void Leaf(std::string_view name, bool& value) override {
        if (const auto* j = Child(name)) {
            if (j->is_boolean()) Record(name, value = j->get<bool>());
            else Fail(name, std::string("expected true or false, found ") + TypeOf(*j));
        }
    }
    void Leaf(std::string_view name, int& value) override {
        if (const auto* j = Child(name)) {
            if (j->is_number_integer()) {
                const auto v = j->get<long long>();
                if (v < INT32_MIN || v > INT32_MAX) Fail(name, "integer out of range");
                else Record(name, value = static_cast<int>(v));
            } else {
                Fail(name, std::string("expected an integer, found ") + TypeOf(*j));
            }
        }
    }
    void Leaf(std::string_view name, float& value) override {
        if (const auto* j = Number(name)) Record(name, value = static_cast<float>(j->get<double>()));
    }
    void Leaf(std::string_view name, double& value) override {
        if (const auto* j = Number(name)) Record(name, value = j->get<double>());
    }
    void Leaf(std::string_view name, std::string& value) override {
        if (const auto* j = Child(name)) {
            if (j->is_string()) Record(name, value = j->get<std::string>());
            else Fail(name, std::string("expected a text, found ") + TypeOf(*j));
        }
    }
    void Leaf(std::string_view name, glm::vec2& value) override { ReadVector<2>(name, value); }
    void Leaf(std::string_view name, glm::vec3& value) override { ReadVector<3>(name, value); }
    void Leaf(std::string_view name, glm::vec4& value) override { ReadVector<4>(name, value); }

    void Leaf(std::string_view name, Color& value) override {
        const auto* j = Child(name);
        if (!j) return;
        if (j->is_string()) {
            const std::string s = j->get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                            (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
            if (!ok) return Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            Record(name, value = Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
            return;
        }
        if (!j->is_array() || (j->size() != 3 && j->size() != 4))
            return Fail(name, std::string("expected a colour [r, g, b(, a)], found ") + TypeOf(*j));
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j->size(); ++i) {
            if (!(*j)[i].is_number()) return Fail(name, "colour element " + std::to_string(i) + " is not a number");
            c[i] = (*j)[i].get<float>();
        }
        Record(name, value = Color{c[0], c[1], c[2], c[3]});
    }

    void Leaf(std::string_view name, Curve& value) override {
        const auto* j = Child(name);
        if (!j) return;
        if (!j->is_array()) return Fail(name, std::string("expected a curve [[time, value], ...], found ") + TypeOf(*j));
        Curve curve;
        for (std::size_t i = 0; i < j->size(); ++i) {
            const auto& k = (*j)[i];
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                return Fail(name, "key " + std::to_string(i) + " is not [time, value]");
            const float t = k[0].get<float>();
            if (!curve.keys.empty() && t < curve.keys.back().first)
                return Fail(name, "key " + std::to_string(i) + " comes before the key ahead of it");
            curve.keys.emplace_back(t, k[1].get<float>());
        }
        Record(name, value = std::move(curve));
    }

    void LeafEnum(std::string_view name, int& value, std::span<const EnumName> names) override {
        const auto* j = Child(name);
        if (!j) return;
        if (!j->is_string()) return Fail(name, std::string("expected a value name, found ") + TypeOf(*j));
        const std::string s = j->get<std::string>();
        for (const EnumName& n : names)
            if (n.name == s) {
                value = n.value;
                m_out.push_back(Value(FieldValue::Kind::Enum, name, value));
                return;
            }
        std::string known;
        for (const EnumName& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
        Fail(name, "\"" + s + "\" is not one of " + known);
    }

    void LeafAsset(std::string_view name, std::string& path, AssetKind kind) override {
        const auto* j = Child(name);
        if (!j) return;
        if (j->is_null()) {
            path.clear();
        } else {
            if (!j->is_string()) return Fail(name, std::string("expected an asset path, found ") + TypeOf(*j));
            const std::string p = j->get<std::string>();
            if (!p.empty() && !m_assets.Exists(p, kind))
                return Fail(name, std::string("no ") + KindName(kind) + " \"" + p + "\"");
            path = p;
        }
        m_out.push_back(Value(FieldValue::Kind::Asset, name, path));
    }

    void LeafObject(std::string_view name, Ref<Object>& ref) override {
        const auto* j = Child(name);
        if (!j) return;
        FieldValue v = Value(FieldValue::Kind::Object, name);
        if (j->is_null()) {
            ref.Reset();
        } else {
            if (!j->is_string()) return Fail(name, std::string("expected an object path, found ") + TypeOf(*j));
            const std::string p = j->get<std::string>();
            const Target t = m_resolve(p);
            if (!t.object) return Fail(name, "no object at \"" + p + "\"");
            ref = t.object->ref();
            v.object = t.index;
        }
        m_out.push_back(std::move(v));
    }

    void LeafComponent(std::string_view name, ComponentSlot& slot) override {
        const auto* j = Child(name);
        if (!j) return;
        FieldValue v = Value(FieldValue::Kind::Component, name);
        if (j->is_null()) {
            slot.Clear();
        } else {
            if (!j->is_string()) return Fail(name, std::string("expected an object path, found ") + TypeOf(*j));
            const std::string p = j->get<std::string>();
            const Target t = m_resolve(p);
            if (!t.object) return Fail(name, "no object at \"" + p + "\"");
            if (!slot.AssignFrom(*t.object)) return Fail(name, "\"" + p + "\" has no " + std::string(slot.TypeName()));
            v.object = t.index;
        }
        m_out.push_back(std::move(v));
    }

    void LeafEvent(std::string_view name, Event& event) override {
        const auto* j = Child(name);
        if (!j) return;
        if (!j->is_array()) return Fail(name, std::string("expected a list of calls, found ") + TypeOf(*j));
        std::vector<Event::Call> calls;
        std::vector<FieldValue::Call> recorded;
        for (std::size_t i = 0; i < j->size(); ++i) {
            const auto& c = (*j)[i];
            const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
            if (!c.is_object()) return Fail(where, "expected a call object");
            for (const auto& [key, _] : c.items())
                if (key != "target" && key != "component" && key != "method" && key != "arg")
                    return Fail(where + "." + key, "unknown key of a call");
            if (!c.contains("target") || !c["target"].is_string())
                return Fail(where + ".target", "required object path is missing");
            if (!c.contains("method") || !c["method"].is_string())
                return Fail(where + ".method", "required method name is missing");
            Event::Call call;
            const std::string target = c["target"].get<std::string>();
            const Target t = m_resolve(target);
            if (!t.object) return Fail(where + ".target", "no object at \"" + target + "\"");
            Object* o = t.object;
            call.target = o->ref();
            call.method = c["method"].get<std::string>();
            if (c.contains("component")) {
                if (!c["component"].is_string()) return Fail(where + ".component", "expected a class name");
                call.component = c["component"].get<std::string>();
                if (call.component != "GameObject" && !o->GetComponent(call.component))
                    return Fail(where + ".component", "\"" + target + "\" has no " + call.component);
            }
            if (c.contains("arg")) {
                const auto& a = c["arg"];
                if (a.is_boolean()) call.argument = a.get<bool>();
                else if (a.is_number_integer()) call.argument = a.get<int>();
                else if (a.is_number()) call.argument = a.get<float>();
                else if (a.is_string()) call.argument = a.get<std::string>();
                else return Fail(where + ".arg", std::string("expected a boolean, number or text, found ") + TypeOf(a));
            }
            // The method must exist where the call points, or the event could never run.
            bool found = call.method == "SetActive";
            for (const auto& comp : o->components()) {
                if (found) break;
                if (!call.component.empty() && comp->TypeName() != call.component) continue;
                MethodVisitor lister = MethodVisitor::Lister();
                comp->Methods(lister);
                for (const auto& n : lister.Names())
                    if (n == call.method) found = true;
            }
            if (!found) return Fail(where + ".method", "\"" + target + "\" has no method \"" + call.method + "\"");
            recorded.push_back({t.index, call.component, call.method, call.argument});
            calls.push_back(std::move(call));
        }
        event.calls() = std::move(calls);
        m_out.push_back(Value(FieldValue::Kind::Event, name, std::move(recorded)));
    }

    bool EnterRecord(std::string_view name) override {
        const auto* j = Child(name);
        if (!j) return false;
        if (!j->is_object()) {
            Fail(name, std::string("expected an object, found ") + TypeOf(*j));
            return false;
        }
        m_stack.push_back({j, PathOf(name), {}});
        m_out.push_back(Value(FieldValue::Kind::Record, name));
        return true;
    }
    void ExitRecord() override {
        CheckUnused(m_stack.back());
        m_stack.pop_back();
        m_out.push_back(Value(FieldValue::Kind::EndRecord));
    }
    std::optional<std::size_t> EnterArray(std::string_view name, std::size_t) override {
        const auto* j = Child(name);
        if (!j) return std::nullopt;
        if (!j->is_array()) {
            Fail(name, std::string("expected an array, found ") + TypeOf(*j));
            return std::nullopt;
        }
        m_stack.push_back({j, PathOf(name), {}});
        FieldValue v = Value(FieldValue::Kind::Array, name);
        v.count = j->size();
        m_out.push_back(std::move(v));
        return j->size();
    }
    void EnterElement(std::size_t index) override {
        const Frame& arr = m_stack.back();
        m_stack.push_back({&(*arr.node)[index], arr.path + "[" + std::to_string(index) + "]", {}});
    }
    void ExitElement() override { m_stack.pop_back(); }  // a record element checks itself
    void ExitArray() override {
        m_stack.pop_back();
        m_out.push_back(Value(FieldValue::Kind::EndArray));
    }

private:
    struct Frame {
        const json* node;
        std::string path;
        std::set<std::string> used;  // keys read, for objects
    };

    // The node a leaf names, or nullptr when absent (the field keeps its value).
    const json* Child(std::string_view name) {
        if (failed()) return nullptr;
        Frame& f = m_stack.back();
        if (name.empty()) return f.node;
        if (!f.node->is_object()) return nullptr;
        const auto it = f.node->find(std::string(name));
        if (it == f.node->end()) return nullptr;
        f.used.insert(std::string(name));
        return &*it;
    }

    const json* Number(std::string_view name) {
        const auto* j = Child(name);
        if (j && !j->is_number()) {
            Fail(name, std::string("expected a number, found ") + TypeOf(*j));
            return nullptr;
        }
        return j;
    }

    template <class T>
    void Record(std::string_view name, const T& value) {
        m_out.push_back(Value(FieldValue::Kind::Leaf, name, value));
    }

    template <int N, class V>
    void ReadVector(std::string_view name, V& value) {
        const auto* j = Child(name);
        if (!j) return;
        if (!j->is_array() || j->size() != N)
            return Fail(name, "expected an array of " + std::to_string(N) + " numbers, found " + TypeOf(*j));
        for (int i = 0; i < N; ++i) {
            if (!(*j)[i].is_number()) return Fail(name, "element " + std::to_string(i) + " is not a number");
            value[i] = (*j)[i].template get<float>();
        }
        Record(name, value);
    }

    std::string PathOf(std::string_view name) const {
        const std::string& base = m_stack.back().path;
        if (name.empty()) return base;
        return base.empty() ? std::string(name) : base + "." + std::string(name);
    }
    void Fail(std::string_view name, const std::string& what) {
        if (m_error.empty()) m_error = PathOf(name) + ": " + what;
    }
    void CheckUnused(const Frame& frame) {
        if (failed() || !frame.node->is_object()) return;
        for (const auto& [key, _] : frame.node->items())
            if (!frame.used.count(key)) {
                if (m_error.empty()) m_error = (frame.path.empty() ? key : frame.path + "." + key) + ": unknown field";
                return;
            }
    }

    const Assets& m_assets;
    TargetResolver m_resolve;
    FieldValues& m_out;
    std::vector<Frame> m_stack;
    std::string m_error;
};

// One component waiting for its fields: they are read once every object of the file exists, so
// that references may point forwards.
struct PendingFields {
    int object;
    std::size_t component;
    const json* node;
    std::string where;  // "file: path" for errors
    int scopeRoot;      // -1: scene scope
    std::shared_ptr<const json> keepAlive;
};

Result<std::shared_ptr<const json>> ParseDocument(const Assets& assets, std::string_view path, AssetKind kind) {
    auto text = assets.ReadText(path, kind);
    if (!text) return Fail(text.error());
    auto doc = std::make_shared<json>(
        json::parse(text.value().text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true));
    if (doc->is_discarded()) return Fail(text.value().file + ": not valid JSON");
    return std::shared_ptr<const json>(std::move(doc));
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
        BuildNode(*doc, -1, m_def->file, "", -1, true, doc, 0);
        return Finish();
    }

    Result<std::shared_ptr<const PrefabDef>> ReadScene(std::shared_ptr<const json> doc) {
        const std::string& path = m_def->file;
        if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
            return Fail(path + ": objects: required array is missing");
        for (const auto& [key, _] : doc->items())
            if (key != "objects") return Fail(path + ": " + key + ": unknown key of a scene");
        m_scene = true;
        const json& objects = (*doc)["objects"];
        for (std::size_t i = 0; i < objects.size() && m_error.empty(); ++i)
            m_sceneRoots.push_back(
                BuildNode(objects[i], -1, path, "objects[" + std::to_string(i) + "]", -1, false, doc, 0));
        return Finish();
    }

private:
    Result<std::shared_ptr<const PrefabDef>> Finish() {
        if (!m_error.empty()) return Fail(m_error);
        ReadFields();
        if (!m_error.empty()) return Fail(m_error);
        return std::shared_ptr<const PrefabDef>(std::move(m_def));
    }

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
        const int index = static_cast<int>(m_def->objects.size());
        m_def->objects.push_back({});
        m_def->objects.back().name = name->get<std::string>();
        m_def->objects.back().parent = parent;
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
                auto& components = m_def->objects[static_cast<std::size_t>(index)].components;
                m_pending.push_back({index, components.size(), &c, file + ": " + cat, scope, doc});
                components.push_back(std::move(component));
            }
        }
        if (const auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) {
                Error(file, Join(at, "children"), "expected an array");
                return -1;
            }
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
            for (const auto& [p, changes] : ov->items())
                if (!ApplyOverride(*copy, p, changes, file, Join(at, "overrides." + (p.empty() ? "\"\"" : p))))
                    return -1;
        }
        for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (node.contains(key)) (*copy)[key] = node[key];
        const std::string nestedFile = m_assets.contentDir() + "/" + path + ".json";
        return BuildNode(*copy, parent, nestedFile + " (in " + file + (at.empty() ? "" : ": " + at) + ")", "", -1, true,
                         copy, depth + 1);
    }

    // A nested prefab's document, read once for the whole file however often it is used.
    Result<std::shared_ptr<const json>> Nested(const std::string& path) {
        if (const auto it = m_nested.find(path); it != m_nested.end()) return it->second;
        auto doc = ParseDocument(m_assets, path, AssetKind::Prefab);
        if (doc) m_nested.emplace(path, doc.value());
        return doc;
    }

    bool ApplyOverride(json& root, const std::string& path, const json& changes, const std::string& file,
                       const std::string& at) {
        json* target = &root;
        std::string rest = path;
        while (!rest.empty()) {
            if (target->contains("prefab")) {
                // Deeper overrides go to the nested instance's own list.
                json& inner = (*target)["overrides"][rest];
                if (!inner.is_object()) inner = json::object();
                inner.merge_patch(changes);
                return true;
            }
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
            for (const auto& [field, v] : value.items()) (*comp)[field] = v;
        }
        return true;
    }

    static bool IsObjectProp(const std::string& key) {
        return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
               key == "rotation" || key == "scale";
    }

    bool ReadObjectProps(ObjectDef& obj, const json& node, const std::string& file, const std::string& at) {
        if (const auto t = node.find("tag"); t != node.end()) {
            if (!t->is_string()) return Error(file, Join(at, "tag"), "expected a text"), false;
            obj.tag = t->get<std::string>();
        }
        if (const auto l = node.find("layer"); l != node.end()) {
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
        return m_error.empty();
    }

    std::optional<glm::vec3> ReadVec3(const json& node, const char* key, const std::string& file, const std::string& at) {
        const auto it = node.find(key);
        if (it == node.end() || !m_error.empty()) return std::nullopt;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            Error(file, Join(at, key), "expected [x, y, z]");
            return std::nullopt;
        }
        return glm::vec3{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }

    Target At(Object* object) const {
        if (!object) return {};
        const auto it = m_index.find(object);
        return it == m_index.end() ? Target{} : Target{object, it->second};
    }

    Target Resolve(std::string_view path, int scopeRoot) const {
        // "/a/b" starts at the outermost file: the scene's objects, or the prefab's own root, so
        // a nested prefab's overrides can point outside it.
        if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            scopeRoot = m_scene || m_built.empty() ? -1 : 0;
            if (scopeRoot >= 0 && path.empty()) return At(m_built.front().get());
        }
        if (scopeRoot >= 0) {
            Object* root = m_built[static_cast<std::size_t>(scopeRoot)].get();
            if (path == ".") return At(root);
            Transform* t = root->transform().Find(path);
            return t ? At(&t->gameObject()) : Target{};
        }
        if (!m_scene) return {};
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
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
        static const std::set<std::string> kIgnored = {"type", "enabled"};
        m_built = BuildObjects(m_world, *m_def);
        for (std::size_t i = 0; i < m_built.size(); ++i) m_index.emplace(m_built[i].get(), static_cast<int>(i));
        for (const PendingFields& p : m_pending) {
            ComponentDef& def = m_def->objects[static_cast<std::size_t>(p.object)].components[p.component];
            Component& component = *m_built[static_cast<std::size_t>(p.object)]->components()[p.component];
            const int scope = p.scopeRoot;
            JsonFieldReader reader(*p.node, m_assets, [this, scope](std::string_view path) { return Resolve(path, scope); },
                                   def.fields);
            component.Fields(reader);
            reader.CheckAllKeysUsed(kIgnored);
            if (reader.failed()) {
                m_error = p.where + "." + reader.error();
                return;
            }
        }
    }

    World& m_world;
    const Assets& m_assets;
    std::shared_ptr<PrefabDef> m_def;
    std::vector<PendingFields> m_pending;
    bool m_scene = false;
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
    const std::string file = assets.FilePath(path, kind).value_or(std::string(path));
    try {
        DefReader reader(world, assets, file);
        return kind == AssetKind::Scene ? reader.ReadScene(doc.value()) : reader.ReadPrefab(doc.value());
    } catch (const std::exception& e) {
        return Fail(file + ": " + e.what());
    }
}

}  // namespace engine
