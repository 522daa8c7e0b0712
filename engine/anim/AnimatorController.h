#pragma once
// AnimatorController: a state machine asset that Animators run. Read from a JSON file under
// content/ (AssetKind::Controller, "Animators/Boss" is content/Animators/Boss.json) and never
// changed after; a malformed file is refused whole, naming the file, the field and what was wrong.
//
//   {"parameters": {"bools": {"IsMoving": false}, "triggers": ["TriggerTakeDamage"],
//                   "ints": {"Phase": 0}, "floats": {"Speed": 1.0}},
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//                "events": [{"time": 0.5, "method": "PlayAttackEffect", "argument": 2}],
//                "transitions": [{"to": "Walk", "conditions": [{"bool": "IsMoving", "equals": true}],
//                                 "exitTime": 0.9}]}],
//    "anyState": [{"to": "Hit", "conditions": [{"trigger": "TriggerTakeDamage"}], "canTransitionToSelf": true}]}
//
// Bools, triggers, ints and floats each have their own names (a bool and a trigger may share one).
// Every section but "states" and "defaultState" may be left out; a state needs "name" and
// "length" (seconds, above 0); "loop" defaults to false and "speed" to 1. A condition names its
// parameter under its kind: {"bool": n, "equals": true|false} (equals defaults to true),
// {"trigger": n}, {"int": n, "equals"|"notEquals"|"greater"|"less": k},
// {"float": n, "greater"|"less": x}. A transition holds when all its conditions hold and, when it
// has an "exitTime" (in passes of the clip: 0.5 is half-way, 2 is after two passes), once the
// state has played that far; on a looping clip an exit time below 1 holds each pass. A transition
// needs conditions or an exit time. An event's "argument" is optional: true/false, a whole number,
// a number or a text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/base/Result.h"

namespace engine {

class Assets;

class AnimatorController {
public:
    enum class ParameterKind { Bool, Trigger, Int, Float };
    enum class Compare { Equals, NotEquals, Greater, Less };

    struct Condition {
        ParameterKind kind = ParameterKind::Bool;
        int parameter = 0;  // index into the parameters of its kind
        Compare compare = Compare::Equals;
        double value = 1;   // bools: 1 true, 0 false
    };
    struct Transition {
        int to = 0;  // state index
        std::vector<Condition> conditions;
        std::optional<double> exitTime;
        bool canTransitionToSelf = false;  // Any State transitions only
    };
    struct AnimationEvent {
        double time = 0;  // seconds into the clip
        std::string method;
        Argument argument;
    };
    struct State {
        std::string name;
        double length = 1;
        bool loop = false;
        double speed = 1;
        std::vector<AnimationEvent> events;  // by time
        std::vector<Transition> transitions;
    };

    // Parses a controller from its file's text; file names it in error lines.
    static Result<std::shared_ptr<const AnimatorController>> ParseText(std::string_view text, const std::string& file);
    // Reads and parses the controller asset at path ("Animators/Boss"); each call reads the file.
    static Result<std::shared_ptr<const AnimatorController>> Load(Assets& assets, std::string_view path);

    const std::string& file() const { return m_file; }
    const std::vector<State>& states() const { return m_states; }
    const std::vector<Transition>& anyState() const { return m_anyState; }
    int defaultState() const { return m_defaultState; }
    int FindState(std::string_view name) const;  // -1 when there is none

    // Parameters of one kind, in file order, with their first values (triggers: false).
    const std::vector<std::pair<std::string, double>>& parameters(ParameterKind kind) const {
        return m_parameters[static_cast<int>(kind)];
    }
    int FindParameter(ParameterKind kind, std::string_view name) const;  // -1 when there is none

private:
    friend class ControllerParser;
    std::string m_file;
    std::vector<std::pair<std::string, double>> m_parameters[4];
    std::vector<State> m_states;
    std::vector<Transition> m_anyState;
    int m_defaultState = 0;
};

}  // namespace engine
