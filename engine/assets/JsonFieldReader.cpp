/*
 * Walks a JSON tree in step with the visit of a component's fields. A stack of frames follows the
 * records and arrays being visited, and each leaf looks its key up in the innermost frame. An
 * absent key leaves the field as it was, and keys that were found are remembered so that leftovers
 * can be reported as unknown. The first failure stays in m_error, and from then on lookups find
 * nothing. Enter and exit calls must pair up, and CheckAllKeysUsed belongs after the visit, when
 * the outermost frame's key set is complete.
 */
#include "engine/assets/JsonFieldReader.h"

#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

const char* TypeOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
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

}  // namespace

// The node is held by pointer, so the JSON document must outlive the reader. basePath only
// prefixes the paths in error messages.
JsonFieldReader::JsonFieldReader(const nlohmann::json& node, std::string basePath, Assets& assets,
                                 ObjectResolver resolve)
    : m_assets(assets), m_resolve(std::move(resolve)) {
    m_stack.push_back({&node, std::move(basePath), {}});
}

// An empty name stands for the frame's own node. With base "items[2]" and name "price" the result
// is "items[2].price"; with an empty base it is just "price".
std::string JsonFieldReader::PathOf(std::string_view name) const {
    const std::string& base = m_stack.back().path;
    if (name.empty()) return base;
    return base.empty() ? std::string(name) : base + "." + std::string(name);
}

void JsonFieldReader::Fail(std::string_view name, const std::string& what) {
    // Later errors are dropped, so the message names the first cause. The path comes from the
    // current stack, so fail before popping the frame concerned.
    if (m_error.empty()) m_error = PathOf(name) + ": " + what;
}

const nlohmann::json* JsonFieldReader::Child(std::string_view name) {
    // After an error every lookup reports "absent", so the rest of the visit runs through without
    // touching more fields.
    if (failed()) return nullptr;
    Frame& f = m_stack.back();
    // Lets an array element that is a plain value, and so has no key, be read as the frame's node
    // itself.
    if (name.empty()) return f.node;
    if (!f.node->is_object()) return nullptr;
    const auto it = f.node->find(std::string(name));
    if (it == f.node->end()) return nullptr;
    // Marked as soon as it is found, even if its type proves wrong, so that CheckUnused reports
    // only keys nobody asked for.
    f.used.insert(std::string(name));
    return &*it;
}

void JsonFieldReader::Leaf(std::string_view name, bool& value) {
    if (const auto* j = Child(name)) {
        if (j->is_boolean()) value = j->get<bool>();
        else Fail(name, std::string("expected true or false, found ") + TypeOf(*j));
    }
}

void JsonFieldReader::Leaf(std::string_view name, int& value) {
    if (const auto* j = Child(name)) {
        if (j->is_number_integer()) {
            // Read wide first, so that 3000000000 is refused instead of being cut down to an int.
            // A literal such as 5.0 is a float in JSON terms and does not get this far.
            const auto v = j->get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) Fail(name, "integer out of range");
            else value = static_cast<int>(v);
        } else {
            Fail(name, std::string("expected an integer, found ") + TypeOf(*j));
        }
    }
}

void JsonFieldReader::Leaf(std::string_view name, float& value) {
    // Starts from the current value: when the key is absent or wrong, d is unchanged, and float to
    // double and back is exact, so the field keeps its value.
    double d = value;
    Leaf(name, d);
    value = static_cast<float>(d);
}

void JsonFieldReader::Leaf(std::string_view name, double& value) {
    if (const auto* j = Child(name)) {
        // Integers count as numbers too, so 3 is as good as 3.0 here.
        if (j->is_number()) value = j->get<double>();
        else Fail(name, std::string("expected a number, found ") + TypeOf(*j));
    }
}

void JsonFieldReader::Leaf(std::string_view name, std::string& value) {
    if (const auto* j = Child(name)) {
        if (j->is_string()) value = j->get<std::string>();
        else Fail(name, std::string("expected a text, found ") + TypeOf(*j));
    }
}

template <int N, class V>
void JsonFieldReader::ReadVector(std::string_view name, V& value) {
    if (const auto* j = Child(name)) {
        // The length must match exactly: [1, 2] is refused for a three-part vector, not padded.
        if (!j->is_array() || j->size() != N) {
            Fail(name, "expected an array of " + std::to_string(N) + " numbers, found " + TypeOf(*j));
            return;
        }
        for (int i = 0; i < N; ++i) {
            if (!(*j)[i].is_number()) {
                Fail(name, "element " + std::to_string(i) + " is not a number");
                return;
            }
            value[i] = (*j)[i].template get<float>();
        }
    }
}

void JsonFieldReader::Leaf(std::string_view name, glm::vec2& value) { ReadVector<2>(name, value); }
void JsonFieldReader::Leaf(std::string_view name, glm::vec3& value) { ReadVector<3>(name, value); }
void JsonFieldReader::Leaf(std::string_view name, glm::vec4& value) { ReadVector<4>(name, value); }

void JsonFieldReader::Leaf(std::string_view name, Color& value) {
    const auto* j = Child(name);
    if (!j) return;
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested as well because sscanf would ignore text after the last digit pair.
        // "#FF8000" has 7 characters and gives (1, 0.502, 0, 1); the 9-character "#FF800080" sets
        // alpha to 128/255, about 0.502.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) return Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
        value = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j->is_array() || (j->size() != 3 && j->size() != 4))
        return Fail(name, std::string("expected a colour [r, g, b(, a)], found ") + TypeOf(*j));
    // Alpha stays 1 when only three elements are given. Array numbers are used as they are,
    // without dividing by 255: [1, 0.5, 0] gives (1, 0.5, 0, 1).
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_number()) return Fail(name, "colour element " + std::to_string(i) + " is not a number");
        c[i] = (*j)[i].get<float>();
    }
    value = {c[0], c[1], c[2], c[3]};
}

void JsonFieldReader::Leaf(std::string_view name, Curve& value) {
    const auto* j = Child(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, std::string("expected a curve [[time, value], ...], found ") + TypeOf(*j));
    // Built aside and moved in at the end, so a bad key leaves the field's old curve whole. An
    // empty array gives a curve without keys.
    Curve curve;
    for (std::size_t i = 0; i < j->size(); ++i) {
        const auto& k = (*j)[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            return Fail(name, "key " + std::to_string(i) + " is not [time, value]");
        const float t = k[0].get<float>();
        // Times may repeat but not go back: 0, 1, 1 passes, while 0, 2, 1 fails at key 2.
        if (!curve.keys.empty() && t < curve.keys.back().first)
            return Fail(name, "key " + std::to_string(i) + " comes before the key ahead of it");
        curve.keys.emplace_back(t, k[1].get<float>());
    }
    value = std::move(curve);
}

void JsonFieldReader::LeafEnum(std::string_view name, int& value, std::span<const EnumName> names) {
    const auto* j = Child(name);
    if (!j) return;
    if (!j->is_string()) return Fail(name, std::string("expected a value name, found ") + TypeOf(*j));
    const std::string s = j->get<std::string>();
    // The match is exact, including case, and stores the value paired with the name, not its
    // position in the list.
    for (const EnumName& n : names)
        if (n.name == s) {
            value = n.value;
            return;
        }
    std::string known;
    for (const EnumName& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
    Fail(name, "\"" + s + "\" is not one of " + known);
}

void JsonFieldReader::LeafAsset(std::string_view name, std::string& path, AssetKind kind) {
    const auto* j = Child(name);
    if (!j) return;
    // An explicit null clears the field, unlike an absent key, which keeps it.
    if (j->is_null()) {
        path.clear();
        return;
    }
    if (!j->is_string()) return Fail(name, std::string("expected an asset path, found ") + TypeOf(*j));
    const std::string p = j->get<std::string>();
    // An empty path skips the lookup and clears the field, as null does. For others only the
    // file's existence is checked; nothing is loaded here.
    if (!p.empty() && !m_assets.Exists(p, kind)) return Fail(name, std::string("no ") + KindName(kind) + " \"" + p + "\"");
    path = p;
}

void JsonFieldReader::LeafObject(std::string_view name, Ref<Object>& ref) {
    const auto* j = Child(name);
    if (!j) return;
    if (j->is_null()) {
        ref.Reset();
        return;
    }
    if (!j->is_string()) return Fail(name, std::string("expected an object path, found ") + TypeOf(*j));
    const std::string p = j->get<std::string>();
    // An object the resolver cannot find is an error, so objects must exist before the references
    // to them are read.
    Object* o = m_resolve(p);
    if (!o) return Fail(name, "no object at \"" + p + "\"");
    ref = o->ref();
}

void JsonFieldReader::LeafComponent(std::string_view name, ComponentSlot& slot) {
    const auto* j = Child(name);
    if (!j) return;
    if (j->is_null()) {
        slot.Clear();
        return;
    }
    if (!j->is_string()) return Fail(name, std::string("expected an object path, found ") + TypeOf(*j));
    const std::string p = j->get<std::string>();
    Object* o = m_resolve(p);
    if (!o) return Fail(name, "no object at \"" + p + "\"");
    // The slot picks the component it needs from the object and refuses an object that has none.
    if (!slot.AssignFrom(*o)) Fail(name, "\"" + p + "\" has no " + std::string(slot.TypeName()));
}

void JsonFieldReader::LeafEvent(std::string_view name, Event& event) {
    const auto* j = Child(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, std::string("expected a list of calls, found ") + TypeOf(*j));
    // Collected aside and swapped in only when every call has passed. The list replaces the
    // event's calls rather than adding to them, so [] empties it.
    std::vector<Event::Call> calls;
    for (std::size_t i = 0; i < j->size(); ++i) {
        const auto& c = (*j)[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        if (!c.is_object()) return Fail(where, "expected a call object");
        // A call object never gets a frame of its own, so CheckUnused cannot see its keys and they
        // are checked by hand.
        for (const auto& [key, _] : c.items())
            if (key != "target" && key != "component" && key != "method" && key != "arg")
                return Fail(where + "." + key, "unknown key of a call");
        if (!c.contains("target") || !c["target"].is_string()) return Fail(where + ".target", "required object path is missing");
        if (!c.contains("method") || !c["method"].is_string()) return Fail(where + ".method", "required method name is missing");
        Event::Call call;
        const std::string target = c["target"].get<std::string>();
        Object* o = m_resolve(target);
        if (!o) return Fail(where + ".target", "no object at \"" + target + "\"");
        call.target = o->ref();
        call.method = c["method"].get<std::string>();
        // Optional: without it, a method of any component on the target will do. "GameObject" is
        // not looked up among the components.
        if (c.contains("component")) {
            if (!c["component"].is_string()) return Fail(where + ".component", "expected a class name");
            call.component = c["component"].get<std::string>();
            if (call.component != "GameObject" && !o->GetComponent(call.component))
                return Fail(where + ".component", "\"" + target + "\" has no " + call.component);
        }
        if (c.contains("arg")) {
            const auto& a = c["arg"];
            // The order matters: is_number is also true for integers, so they are tested first. 3
            // is kept as an int and 3.0 as a float.
            if (a.is_boolean()) call.argument = a.get<bool>();
            else if (a.is_number_integer()) call.argument = a.get<int>();
            else if (a.is_number()) call.argument = a.get<float>();
            else if (a.is_string()) call.argument = a.get<std::string>();
            else return Fail(where + ".arg", std::string("expected a boolean, number or text, found ") + TypeOf(a));
        }
        // The method must exist where the call points, or the event could never run.
        bool found = call.method == "SetActive";
        // SetActive passes without a search. Other names are sought by having each candidate
        // component list its methods to a visitor; a named component narrows the candidates to
        // that class.
        for (const auto& comp : o->components()) {
            if (found) break;
            if (!call.component.empty() && comp->TypeName() != call.component) continue;
            MethodVisitor lister = MethodVisitor::Lister();
            comp->Methods(lister);
            for (const auto& n : lister.Names())
                if (n == call.method) found = true;
        }
        if (!found) return Fail(where + ".method", "\"" + target + "\" has no method \"" + call.method + "\"");
        calls.push_back(std::move(call));
    }
    event.calls() = std::move(calls);
}

// False means absent or of the wrong type, and nothing was pushed, so ExitRecord may follow only a
// true result. An empty name enters the current node again under the same path, which gives a
// record inside an array element its own key set.
bool JsonFieldReader::EnterRecord(std::string_view name) {
    const auto* j = Child(name);
    if (!j) return false;
    if (!j->is_object()) {
        Fail(name, std::string("expected an object, found ") + TypeOf(*j));
        return false;
    }
    m_stack.push_back({j, PathOf(name), {}});
    return true;
}

void JsonFieldReader::ExitRecord() {
    // Must come before the pop, since the frame holds both the path and the keys read.
    CheckUnused(m_stack.back());
    m_stack.pop_back();
}

// No value means "keep what the field has", while 0 means the file gives an empty array. Only a
// returned size calls for ExitArray.
std::optional<std::size_t> JsonFieldReader::EnterArray(std::string_view name, std::size_t) {
    const auto* j = Child(name);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        Fail(name, std::string("expected an array, found ") + TypeOf(*j));
        return std::nullopt;
    }
    m_stack.push_back({j, PathOf(name), {}});
    return j->size();
}

// The index must be below the size EnterArray returned, and the array's frame must be on top of
// the stack.
void JsonFieldReader::EnterElement(std::size_t index) {
    const Frame& arr = m_stack.back();
    // The new frame is complete before push_back can move the stack's storage; arr must not be
    // used after this line.
    m_stack.push_back({&(*arr.node)[index], arr.path + "[" + std::to_string(index) + "]", {}});
}

void JsonFieldReader::ExitElement() { m_stack.pop_back(); }  // a record element checks itself

void JsonFieldReader::ExitArray() { m_stack.pop_back(); }

void JsonFieldReader::CheckUnused(const Frame& frame) {
    // After a failure lookups no longer mark keys, so unread keys would prove nothing.
    if (failed() || !frame.node->is_object()) return;
    for (const auto& [key, _] : frame.node->items())
        if (!frame.used.count(key)) {
            if (m_error.empty()) m_error = (frame.path.empty() ? key : frame.path + "." + key) + ": unknown field";
            return;
        }
}

// The outermost frame is pushed by the constructor and never passes through ExitRecord, so its
// keys are checked here. The ignored keys may be present without having been read.
void JsonFieldReader::CheckAllKeysUsed(const std::set<std::string>& ignored) {
    if (failed()) return;
    const Frame& top = m_stack.front();
    if (!top.node->is_object()) return;
    for (const auto& [key, _] : top.node->items())
        if (!top.used.count(key) && !ignored.count(key)) {
            m_error = (top.path.empty() ? key : top.path + "." + key) + ": unknown field";
            return;
        }
}

}  // namespace engine
