#include "engine/assets/JsonFieldReader.h"

#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonChecks.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
using nlohmann::json;

namespace {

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
    // Covers a value that matches none of the cases.
    return "asset";
}

std::string NumberText(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", d);
    return text;
}

FieldValue Value(FieldValue::Kind kind, std::string_view name = {}, FieldValue::Data data = {}) {
    FieldValue v;
    v.kind = kind;
    v.name = std::string(name);
    v.data = std::move(data);
    return v;
}

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const json& node, const Assets& assets, const FieldTargetResolver& resolve, FieldValues& out)
        : m_assets(assets), m_resolve(resolve), m_out(out) {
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
        if (const auto v = Integer(name)) Record(name, value = *v);
    }
    void Leaf(std::string_view name, float& value) override {
        if (const auto v = Float(name)) Record(name, value = *v);
    }
    void Leaf(std::string_view name, double& value) override {
        if (const auto* j = Number(name)) Record(name, value = j->get<double>());
    }
    void LeafBounded(std::string_view name, int& value, FieldRange bounds) override {
        if (const auto v = Integer(name); v && Within(name, *v, bounds)) Record(name, value = *v);
    }
    void LeafBounded(std::string_view name, float& value, FieldRange bounds) override {
        if (const auto v = Float(name); v && Within(name, *v, bounds)) Record(name, value = *v);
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
            const auto e = (*j)[i].is_number() ? AsFloat((*j)[i]) : std::nullopt;
            if (!e) return Fail(name, "colour element " + std::to_string(i) + " is not a finite number");
            c[i] = *e;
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
            const auto t = AsFloat(k[0]);
            const auto y = AsFloat(k[1]);
            if (!t || !y) return Fail(name, "key " + std::to_string(i) + " is not finite");
            if (!curve.keys.empty() && *t < curve.keys.back().first)
                return Fail(name, "key " + std::to_string(i) + " comes before the key ahead of it");
            curve.keys.emplace_back(*t, *y);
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
            // A missing controller costs its object the animation alone: its Animator says so
            // when it starts, and the object plays on without.
            if (!p.empty() && kind != AssetKind::Controller && !m_assets.Exists(p, kind))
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
            const FieldTarget t = m_resolve(p);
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
            const FieldTarget t = m_resolve(p);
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
            const FieldTarget t = m_resolve(target);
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
                else if (a.is_number_integer()) {
                    const auto i = AsInt(a);
                    if (!i) return Fail(where + ".arg", "integer " + a.dump() + " does not fit in 32 bits");
                    call.argument = *i;
                } else if (a.is_number()) {
                    const auto f = AsFloat(a);
                    if (!f) return Fail(where + ".arg", "the number is not finite");
                    call.argument = *f;
                } else if (a.is_string()) call.argument = a.get<std::string>();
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

    std::optional<int> Integer(std::string_view name) {
        const auto* j = Child(name);
        if (!j) return std::nullopt;
        if (!j->is_number_integer()) {
            Fail(name, std::string("expected an integer, found ") + TypeOf(*j));
            return std::nullopt;
        }
        const auto v = AsInt(*j);
        if (!v) Fail(name, "integer " + j->dump() + " does not fit in 32 bits");
        return v;
    }

    std::optional<float> Float(std::string_view name) {
        const auto* j = Number(name);
        if (!j) return std::nullopt;
        const auto v = AsFloat(*j);
        if (!v) Fail(name, "the number " + NumberText(j->get<double>()) + " is not finite in single precision");
        return v;
    }

    bool Within(std::string_view name, double v, FieldRange bounds) {
        if (v < bounds.min) Fail(name, NumberText(v) + " is below the least allowed, " + NumberText(bounds.min));
        else if (v > bounds.max) Fail(name, NumberText(v) + " is above the largest allowed, " + NumberText(bounds.max));
        else return true;
        return false;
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
            const auto e = (*j)[i].is_number() ? AsFloat((*j)[i]) : std::nullopt;
            if (!e) return Fail(name, "element " + std::to_string(i) + " is not a finite number");
            value[i] = *e;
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
    const FieldTargetResolver& m_resolve;
    FieldValues& m_out;
    std::vector<Frame> m_stack;
    std::string m_error;
};

}  // namespace

template <class Node>
Result<void> ReadFields(const Node& entry, Component& component, const Assets& assets,
                        const FieldTargetResolver& resolve, FieldValues& out) {
    static const std::set<std::string> kNotFields = {"type", "enabled"};
    JsonFieldReader reader(entry, assets, resolve, out);
    component.Fields(reader);
    reader.CheckAllKeysUsed(kNotFields);
    if (reader.failed()) return Fail(reader.error());
    return {};
}

template Result<void> ReadFields<json>(const json&, Component&, const Assets&, const FieldTargetResolver&,
                                       FieldValues&);

}  // namespace engine
