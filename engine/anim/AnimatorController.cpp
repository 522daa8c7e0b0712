/*
 * Turns a controller's JSON text into an immutable AnimatorController, or into one error naming
 * the file and the place in it. Load reads the asset and hands it to ParseText, which parses the
 * JSON, checks its depth and runs a ControllerParser. The parser works in a fixed order:
 * parameters, state names, state bodies, default state, Any State transitions, because later parts
 * refer to earlier ones by name. Names are resolved to list indices on the way, so the Animator
 * follows transitions and tests conditions without looking names up. FindState and FindParameter
 * serve both the half-built controller and the finished one.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonChecks.h"

namespace engine {

using nlohmann::json;

// Reads one controller document; the first error wins and the whole file is refused.
class ControllerParser {
public:
    // The controller is filled in through this non-const pointer and leaves the parser only as a
    // pointer to const.
    explicit ControllerParser(const std::string& file) : m_file(file) {
        m_out = std::make_shared<AnimatorController>();
        m_out->m_file = file;
    }

    // Good for one call per parser, since the result is moved out.
    Result<std::shared_ptr<const AnimatorController>> Run(const json& doc) {
        Document(doc);
        // Qualified because the member Fail hides the namespace function; the member records a
        // message and returns bool, while this one makes the failed Result.
        if (!m_error.empty()) return engine::Fail(m_error);
        return std::shared_ptr<const AnimatorController>(std::move(m_out));
    }

private:
    using Kind = AnimatorController::ParameterKind;

    bool Fail(const std::string& at, const std::string& what) {
        if (m_error.empty()) m_error = m_file + ": " + (at.empty() ? "" : at + ": ") + what;
        return false;
    }
    static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }
    static std::string Index(const std::string& a, std::size_t i) { return a + "[" + std::to_string(i) + "]"; }

    // The checks of every content file: a number must be finite in single precision (1e39 or
    // 1e999 would be an infinite clip or speed), a whole number must fit in 32 bits.
    std::optional<double> Finite(const json& v, const std::string& at, const char* expected) {
        if (!v.is_number()) {
            Fail(at, expected);
            return std::nullopt;
        }
        if (!AsFloat(v)) {
            Fail(at, "expected a finite number, found one beyond single precision");
            return std::nullopt;
        }
        return v.get<double>();
    }
    std::optional<int> WholeNumber(const json& v, const std::string& at) {
        // The JSON library tells 3 from 3.0 by how it is written, so 3.0 is refused here even
        // though its value is whole.
        if (!v.is_number_integer()) {
            Fail(at, "expected a whole number");
            return std::nullopt;
        }
        const auto i = AsInt(v);
        if (!i) Fail(at, "expected a whole number within 32 bits, found " + v.dump());
        return i;
    }

    // Makes a misspelled optional key an error; otherwise "lop" instead of "loop" would silently
    // leave the default in place. The node must already be known to be an object.
    bool OnlyKeys(const json& node, const std::string& at, const std::set<std::string>& keys, const char* what) {
        for (const auto& [key, _] : node.items())
            if (!keys.count(key)) return Fail(Join(at, key), std::string("unknown key of ") + what);
        return true;
    }

    bool Document(const json& doc) {
        if (!doc.is_object()) return Fail("", "expected an object");
        if (!OnlyKeys(doc, "", {"parameters", "defaultState", "states", "anyState"}, "a controller")) return false;
        // The contains test must come first: on a const json object, operator[] with an absent key
        // is undefined. Parameters are read before the states because conditions look them up.
        if (doc.contains("parameters") && !Parameters(doc["parameters"])) return false;

        const auto states = doc.find("states");
        if (states == doc.end() || !states->is_array() || states->empty())
            return Fail("states", "required non-empty array is missing");
        // Names first, so that transitions may name states further down.
        for (std::size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            const std::string at = Index("states", i);
            if (!s.is_object()) return Fail(at, "expected a state object");
            const auto name = s.find("name");
            if (name == s.end() || !name->is_string() || name->get<std::string>().empty())
                return Fail(Join(at, "name"), "required text is missing");
            // Looks through the states added so far, so the second of two equal names is the one
            // reported.
            if (m_out->FindState(name->get<std::string>()) >= 0)
                return Fail(Join(at, "name"), "a second state named \"" + name->get<std::string>() + "\"");
            // Each state lands at the same index as in the JSON array. The next loop relies on
            // that to pair bodies with names, and transitions store these indices as their
            // targets.
            m_out->m_states.push_back({});
            m_out->m_states.back().name = name->get<std::string>();
        }
        // The list of states no longer grows here, so the reference handed to StateBody stays
        // valid.
        for (std::size_t i = 0; i < states->size(); ++i)
            if (!StateBody((*states)[i], Index("states", i), m_out->m_states[i])) return false;

        const auto def = doc.find("defaultState");
        if (def == doc.end() || !def->is_string()) return Fail("defaultState", "required state name is missing");
        m_out->m_defaultState = m_out->FindState(def->get<std::string>());
        if (m_out->m_defaultState < 0) return Fail("defaultState", "no state named \"" + def->get<std::string>() + "\"");

        // Optional; a controller without it has an empty Any State list.
        if (const auto any = doc.find("anyState"); any != doc.end())
            return Transitions(*any, "anyState", m_out->m_anyState, true);
        return true;
    }

    bool Parameters(const json& node) {
        if (!node.is_object()) return Fail("parameters", "expected an object of bools, triggers, ints and floats");
        if (!OnlyKeys(node, "parameters", {"bools", "triggers", "ints", "floats"}, "the parameters")) return false;
        // Triggers are a plain list of names because they have no first value to give: each starts
        // unset, as 0.
        if (const auto t = node.find("triggers"); t != node.end()) {
            if (!t->is_array()) return Fail("parameters.triggers", "expected an array of names");
            for (std::size_t i = 0; i < t->size(); ++i) {
                const std::string at = Index("parameters.triggers", i);
                if (!(*t)[i].is_string() || (*t)[i].get<std::string>().empty()) return Fail(at, "expected a name");
                if (!AddParameter(Kind::Trigger, (*t)[i].get<std::string>(), 0, at)) return false;
            }
        }
        const struct {
            const char* key;
            Kind kind;
        } valued[] = {{"bools", Kind::Bool}, {"ints", Kind::Int}, {"floats", Kind::Float}};
        for (const auto& v : valued) {
            const auto it = node.find(v.key);
            if (it == node.end()) continue;
            const std::string at = std::string("parameters.") + v.key;
            if (!it->is_object()) return Fail(at, "expected an object of names and first values");
            // The JSON library's default object iterates in key order, not file order, so "b"
            // before "a" in the file still puts "a" at index 0. Nothing depends on the order, as
            // conditions and the Animator both use the resulting index.
            for (const auto& [name, value] : it->items()) {
                const std::string vat = Join(at, name);
                double first = 0;
                if (v.kind == Kind::Bool) {
                    if (!value.is_boolean()) return Fail(vat, "expected true or false");
                    // All kinds share one double per parameter: true is 1, false is 0, and a
                    // 32-bit whole number fits exactly.
                    first = value.get<bool>() ? 1 : 0;
                } else if (v.kind == Kind::Int) {
                    const auto i = WholeNumber(value, vat);
                    if (!i) return false;
                    first = *i;
                } else {
                    const auto x = Finite(value, vat, "expected a number");
                    if (!x) return false;
                    first = *x;
                }
                if (!AddParameter(v.kind, name, first, vat)) return false;
            }
        }
        return true;
    }

    bool AddParameter(Kind kind, const std::string& name, double first, const std::string& at) {
        if (name.empty()) return Fail(at, "a parameter needs a name");
        // Names must be unique within a kind only, so a bool and a trigger may share one. The JSON
        // library keeps one value per object key, so in practice this catches a trigger listed
        // twice.
        if (m_out->FindParameter(kind, name) >= 0) return Fail(at, "a second parameter named \"" + name + "\"");
        m_out->m_parameters[static_cast<int>(kind)].emplace_back(name, first);
        return true;
    }

    // The name was stored by the earlier pass over the states, so it is accepted as a key here but
    // not read again. Optional keys that are absent leave the state's defaults.
    bool StateBody(const json& s, const std::string& at, AnimatorController::State& state) {
        if (!OnlyKeys(s, at, {"name", "length", "loop", "speed", "events", "transitions"}, "a state")) return false;
        const auto length = s.find("length");
        if (length == s.end()) return Fail(Join(at, "length"), "required number of seconds is missing");
        const auto seconds = Finite(*length, Join(at, "length"), "required number of seconds is missing");
        if (!seconds) return false;
        state.length = *seconds;
        // The Animator divides clip times by the length, so 0 must never get through.
        if (!(state.length > 0)) return Fail(Join(at, "length"), "expected more than 0 seconds, found " + length->dump());
        if (const auto loop = s.find("loop"); loop != s.end()) {
            if (!loop->is_boolean()) return Fail(Join(at, "loop"), "expected true or false");
            state.loop = loop->get<bool>();
        }
        if (const auto speed = s.find("speed"); speed != s.end()) {
            const auto x = Finite(*speed, Join(at, "speed"), "expected a number of 0 or more");
            if (!x) return false;
            // A speed of 0 is allowed and freezes the clip; its transitions are still tested. A
            // negative one would run time backwards, which the Animator's event and exit time
            // tests don't handle.
            if (*x < 0) return Fail(Join(at, "speed"), "expected a number of 0 or more");
            state.speed = *x;
        }
        // Must come after the length, since each event's time is checked against it.
        if (const auto events = s.find("events"); events != s.end()) {
            if (!events->is_array()) return Fail(Join(at, "events"), "expected an array");
            for (std::size_t i = 0; i < events->size(); ++i)
                if (!Event((*events)[i], Index(Join(at, "events"), i), state)) return false;
            // FireEvents calls events in list order, so the list has to be in time order. The
            // stable sort keeps events at the same time in file order.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        if (const auto tr = s.find("transitions"); tr != s.end())
            return Transitions(*tr, Join(at, "transitions"), state.transitions, false);
        return true;
    }

    bool Event(const json& e, const std::string& at, AnimatorController::State& state) {
        if (!e.is_object()) return Fail(at, "expected an event object");
        if (!OnlyKeys(e, at, {"time", "method", "argument"}, "an event")) return false;
        AnimatorController::AnimationEvent ev;
        const auto time = e.find("time");
        if (time == e.end()) return Fail(Join(at, "time"), "required number of seconds is missing");
        const auto seconds = Finite(*time, Join(at, "time"), "required number of seconds is missing");
        if (!seconds) return false;
        ev.time = *seconds;
        // Both ends are allowed. In a looping 2 s clip, an event at 2 and one at 0 fall on the
        // same moment, 2 s into the state; the one at 2 belongs to the earlier pass and fires
        // first.
        if (ev.time < 0 || ev.time > state.length)
            return Fail(Join(at, "time"), "expected a time within the clip's " + Number(state.length) + " s, found " +
                                              time->dump());
        const auto method = e.find("method");
        if (method == e.end() || !method->is_string() || method->get<std::string>().empty())
            return Fail(Join(at, "method"), "required method name is missing");
        ev.method = method->get<std::string>();
        // The JSON type decides the argument's type: true is a bool, 3 an int, 3.0 a float, "x" a
        // text. A missing key or null leaves the event's default argument.
        if (const auto arg = e.find("argument"); arg != e.end()) {
            const std::string aat = Join(at, "argument");
            if (arg->is_boolean()) {
                ev.argument = arg->get<bool>();
            } else if (arg->is_number_integer()) {
                const auto i = WholeNumber(*arg, aat);
                if (!i) return false;
                ev.argument = *i;
            } else if (arg->is_number()) {
                const auto x = Finite(*arg, aat, "expected a number");
                if (!x) return false;
                // Finite has already refused values beyond single precision, so the cast can't
                // overflow.
                ev.argument = static_cast<float>(*x);
            } else if (arg->is_string()) {
                ev.argument = arg->get<std::string>();
            }
            else if (!arg->is_null()) return Fail(aat, "expected true/false, a number or a text");
        }
        state.events.push_back(std::move(ev));
        return true;
    }

    // Shared by the states' own lists and the Any State list. Transitions are appended in file
    // order, which is also their priority: the Animator takes the first one that holds.
    bool Transitions(const json& node, const std::string& at, std::vector<AnimatorController::Transition>& out,
                     bool fromAny) {
        if (!node.is_array()) return Fail(at, "expected an array of transitions");
        for (std::size_t i = 0; i < node.size(); ++i) {
            const json& t = node[i];
            const std::string tat = Index(at, i);
            if (!t.is_object()) return Fail(tat, "expected a transition object");
            // In a state's own list, canTransitionToSelf counts as an unknown key; only the Any
            // State loop of the Animator looks at it.
            if (fromAny ? !OnlyKeys(t, tat, {"to", "conditions", "exitTime", "canTransitionToSelf"}, "a transition")
                        : !OnlyKeys(t, tat, {"to", "conditions", "exitTime"}, "a transition"))
                return false;
            AnimatorController::Transition tr;
            const auto to = t.find("to");
            if (to == t.end() || !to->is_string()) return Fail(Join(tat, "to"), "required state name is missing");
            // Finds states further down the file too, because every name was registered before the
            // first transition is read.
            tr.to = m_out->FindState(to->get<std::string>());
            if (tr.to < 0) return Fail(Join(tat, "to"), "no state named \"" + to->get<std::string>() + "\"");
            // Counted in passes of the clip, not seconds: 0.5 is half-way, and values above 1 are
            // accepted, so 2.5 is half-way through the third pass. A null means the same as no
            // exit time.
            if (const auto exit = t.find("exitTime"); exit != t.end() && !exit->is_null()) {
                const auto x = Finite(*exit, Join(tat, "exitTime"), "expected a number of 0 or more");
                if (!x) return false;
                if (*x < 0) return Fail(Join(tat, "exitTime"), "expected a number of 0 or more");
                tr.exitTime = *x;
            }
            if (const auto self = t.find("canTransitionToSelf"); self != t.end()) {
                if (!self->is_boolean()) return Fail(Join(tat, "canTransitionToSelf"), "expected true or false");
                tr.canTransitionToSelf = self->get<bool>();
            }
            if (const auto conds = t.find("conditions"); conds != t.end()) {
                if (!conds->is_array()) return Fail(Join(tat, "conditions"), "expected an array");
                for (std::size_t c = 0; c < conds->size(); ++c)
                    if (!Condition((*conds)[c], Index(Join(tat, "conditions"), c), tr)) return false;
            }
            // With neither, Holds would find nothing to object to and the transition would be
            // taken on the state's first frame.
            if (tr.conditions.empty() && !tr.exitTime)
                return Fail(tat, "a transition needs conditions or an exit time");
            out.push_back(std::move(tr));
        }
        return true;
    }

    // Reads one test of one parameter: the key gives the parameter's kind and its text the name,
    // as in {"int": "Ammo", "less": 3}. The tests of a transition must all hold together.
    bool Condition(const json& c, const std::string& at, AnimatorController::Transition& tr) {
        using Compare = AnimatorController::Compare;
        if (!c.is_object()) return Fail(at, "expected a condition object");
        const struct {
            const char* key;
            Kind kind;
        } kinds[] = {{"bool", Kind::Bool}, {"trigger", Kind::Trigger}, {"int", Kind::Int}, {"float", Kind::Float}};
        const char* key = nullptr;
        Kind kind = Kind::Bool;
        // Goes through all four kinds even after a match, so that a condition naming two
        // parameters is refused instead of one being ignored.
        for (const auto& k : kinds)
            if (c.contains(k.key)) {
                if (key) return Fail(at, std::string("names both a ") + key + " and a " + k.key);
                key = k.key;
                kind = k.kind;
            }
        if (!key) return Fail(at, "expected a \"bool\", \"trigger\", \"int\" or \"float\" parameter");
        const std::string pat = Join(at, key);
        const std::string aKind = std::string(kind == Kind::Int ? "an " : "a ") + key;
        if (!c[key].is_string()) return Fail(pat, "expected a parameter name");
        const std::string name = c[key].get<std::string>();
        AnimatorController::Condition cond;
        cond.kind = kind;
        // Looked up within the kind only: a trigger condition doesn't find a float of the same
        // name. The index is the one the Animator uses in its value list for that kind.
        cond.parameter = m_out->FindParameter(kind, name);
        if (cond.parameter < 0) return Fail(pat, std::string("no ") + key + " parameter named \"" + name + "\"");

        const struct {
            const char* key;
            Compare compare;
        } compares[] = {{"equals", Compare::Equals}, {"notEquals", Compare::NotEquals},
                        {"greater", Compare::Greater}, {"less", Compare::Less}};
        // Starts with the parameter's key and gains the comparisons that fit its kind, which makes
        // it the complete list of keys for OnlyKeys below.
        std::set<std::string> allowed = {key};
        const char* op = nullptr;
        for (const auto& cmp : compares) {
            // Ints take all four comparisons, bools only equals, floats only greater and less,
            // triggers none. Holds depends on this: it ignores the comparison for bools and reads
            // each float comparison other than Greater as Less.
            const bool fits = kind == Kind::Int || (kind == Kind::Bool && cmp.compare == Compare::Equals) ||
                              (kind == Kind::Float && (cmp.compare == Compare::Greater || cmp.compare == Compare::Less));
            if (fits) allowed.insert(cmp.key);
            if (!c.contains(cmp.key)) continue;
            // Reported here, before OnlyKeys runs, so that "equals" on a float gets a message
            // about the kind instead of being called an unknown key.
            if (!fits) return Fail(Join(at, cmp.key), aKind + " condition can't use " + cmp.key);
            // One comparison per condition; a range such as above 2 and below 5 takes two
            // conditions on the same parameter.
            if (op) return Fail(Join(at, cmp.key), std::string("a second comparison besides ") + op);
            op = cmp.key;
            cond.compare = cmp.compare;
            const json& v = c[cmp.key];
            if (kind == Kind::Bool) {
                if (!v.is_boolean()) return Fail(Join(at, cmp.key), "expected true or false");
                cond.value = v.get<bool>() ? 1 : 0;
            } else if (kind == Kind::Int) {
                const auto i = WholeNumber(v, Join(at, cmp.key));
                if (!i) return false;
                cond.value = *i;
            } else {
                const auto x = Finite(v, Join(at, cmp.key), "expected a number");
                if (!x) return false;
                cond.value = *x;
            }
        }
        // Has to wait until the loop is done, because the allowed keys are complete only then.
        if (!OnlyKeys(c, at, allowed, (aKind + " condition").c_str())) return false;
        // A bool may omit its comparison and then keeps the condition's default value; a trigger
        // has none to give.
        if (!op && (kind == Kind::Int || kind == Kind::Float))
            return Fail(at, aKind + " condition needs a comparison (" +
                                (kind == Kind::Int ? "equals, notEquals, greater or less" : "greater or less") + ")");
        tr.conditions.push_back(cond);
        return true;
    }

    // Shortens the six decimals of to_string for messages: 2.500000 becomes 2.5. For 10.000000 the
    // zeros go as far as the point, which ends the loop, and then the point goes too, leaving 10
    // with its own zero intact.
    static std::string Number(double x) {
        std::string s = std::to_string(x);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    std::string m_file;
    std::shared_ptr<AnimatorController> m_out;
    // Empty means no error so far; Run decides by this, not by Document's return value.
    std::string m_error;
};

Result<std::shared_ptr<const AnimatorController>> AnimatorController::ParseText(std::string_view text,
                                                                              const std::string& file) {
    // With exceptions off, malformed text comes back as a discarded value, which the next line
    // tests. Comments in the file are accepted.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded()) return Fail(file + ": not valid JSON");
    if (const auto deep = TooDeep(doc))
        return Fail(file + ": " + *deep + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                    " arrays and objects");
    // An exception thrown while the document is being read becomes an ordinary failed Result that
    // names the file.
    try {
        return ControllerParser(file).Run(doc);
    } catch (const std::exception& e) {
        return Fail(file + ": " + e.what());
    }
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Load(Assets& assets, std::string_view path) {
    auto text = assets.ReadText(path, AssetKind::Controller);
    if (!text) return Fail(text.error());
    // The file name that came with the text goes along, so it is the one that appears in error
    // messages.
    return ParseText(text.value().text, text.value().file);
}

// Exact, case-sensitive match; -1 when there is none. Also called while the list is still growing,
// to detect duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index counts within the kind's own list, so it means something only together with the kind.
// Returns -1 when the name is absent from that list, even if another kind has it.
int AnimatorController::FindParameter(ParameterKind kind, std::string_view name) const {
    const auto& list = m_parameters[static_cast<int>(kind)];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].first == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
