/*
 * Plays a controller's states on one object: time in the current state moves forward, animation
 * events call methods on the object's components, and transitions pick the next state. Awake
 * registers with the Animators system and loads the controller, SetController and Rebind reset
 * playback, and Advance drives each frame through FireEvents, Holds and Take. A state is entered
 * only through EnterState, whose generation counter tells FireEvents that an event switched the
 * state. Parameters are held as doubles in one list per kind, at the controller's own indices.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/Animators.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kMaxPassesPerFrame = 1000;  // a tiny looping clip in a long frame fires no more
const std::string kNoState;

const char* KindName(AnimatorController::ParameterKind kind) {
    switch (kind) {
        case AnimatorController::ParameterKind::Bool: return "bool";
        case AnimatorController::ParameterKind::Trigger: return "trigger";
        case AnimatorController::ParameterKind::Int: return "int";
        case AnimatorController::ParameterKind::Float: return "float";
    }
    return "";
}

}  // namespace

void Animator::Fields(FieldVisitor& v) {
    Field(v, "controller", controller);
    Field(v, "speed", speed);
}

void Animator::Methods(MethodVisitor& m) {
    m.Method("SetTrigger", [this](const std::string& name) { SetTrigger(name); });
    m.Method("ResetTrigger", [this](const std::string& name) { ResetTrigger(name); });
    m.Method("Play", [this](const std::string& state) { Play(state); });
    m.Method("Rebind", [this] { Rebind(); });
}

void Animator::Awake() {
    Animators* system = world().Service<Animators>();
    if (!system) {
        Log::Error(Describe() + ": no animation system in this world (InstallAnim was not called); it won't play");
        return;
    }
    // Registration comes before the load, so an animator whose controller fails to load stays
    // registered; Advance returns early until SetController supplies one.
    system->Add(*this);
    // A controller set from code before Awake wins over the asset path.
    if (!controller.empty() && !m_controller) {
        auto loaded = system->Controller(controller.path);
        if (!loaded) {
            Log::Error(Describe() + ": controller \"" + controller.path + "\" can't be used, so it plays without animation: " +
                       loaded.error());
            return;
        }
        SetController(loaded.value());
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    m_controller = std::move(c);
    m_reported.clear();
    Rebind();
}

void Animator::Rebind() {
    for (auto& values : m_values) values.clear();
    m_state = -1;
    if (!m_controller) return;
    // The list index is the numeric value of Kind, and the accessors below write it out: 0 bool, 1
    // trigger, 2 int, 3 float. Reordering the enum would mix up the lists.
    for (int k = 0; k < 4; ++k)
        for (const auto& [name, first] : m_controller->parameters(static_cast<Kind>(k))) m_values[k].push_back(first);
    EnterState(m_controller->defaultState(), 0);
}

// Without a controller this returns -1 and logs nothing, so setters do nothing and getters give
// false or 0.
int Animator::Parameter(Kind kind, std::string_view name, bool logMissing) const {
    if (!m_controller) return -1;
    const int i = m_controller->FindParameter(kind, name);
    if (i < 0 && logMissing) {
        // The kind is part of the key, so a missing bool and a missing trigger of the same name
        // are each reported once.
        std::string key = std::string(KindName(kind)) + ":" + std::string(name);
        if (m_reported.insert(key).second)
            Log::Error(Describe() + ": the controller " + m_controller->file() + " has no " + KindName(kind) +
                       " parameter \"" + std::string(name) + "\"");
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(Kind::Bool, name, true); i >= 0) m_values[0][i] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(Kind::Bool, name, true);
    return i >= 0 && m_values[0][i] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(Kind::Trigger, name, true); i >= 0) m_values[1][i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(Kind::Trigger, name, true); i >= 0) m_values[1][i] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int i = Parameter(Kind::Trigger, name, true);
    return i >= 0 && m_values[1][i] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(Kind::Int, name, true); i >= 0) m_values[2][i] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(Kind::Int, name, true);
    return i >= 0 ? static_cast<int>(m_values[2][i]) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(Kind::Float, name, true); i >= 0) m_values[3][i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(Kind::Float, name, true);
    return i >= 0 ? static_cast<float>(m_values[3][i]) : 0.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!m_controller) {
        Log::Error(Describe() + ": Play(\"" + std::string(state) + "\") without a controller");
        return;
    }
    const int i = m_controller->FindState(state);
    if (i < 0) {
        Log::Error(Describe() + ": the controller " + m_controller->file() + " has no state \"" + std::string(state) +
                   "\"");
        return;
    }
    // Negative times count as 0. Times past 1 keep their whole passes: 2.25 on a 2 s clip enters
    // at 4.5 s, a quarter into the third pass.
    EnterState(i, std::max(0.0f, normalizedTime) * m_controller->states()[i].length);
}

const std::string& Animator::currentStateName() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    return m_controller && m_state >= 0 ? m_controller->states()[m_state].name : kNoState;
}

double Animator::normalizedTime() const {
    return m_controller && m_state >= 0 ? m_time / m_controller->states()[m_state].length : 0.0;
}

double Animator::currentStateLength() const {
    return m_controller && m_state >= 0 ? m_controller->states()[m_state].length : 0.0;
}

void Animator::EnterState(int state, double timeSeconds) {
    m_state = state;
    m_time = timeSeconds;
    m_freshEntry = true;
    // Bumped even when the same state is entered again, so an event that replays its own state
    // still ends the frame's work.
    ++m_generation;
}

void Animator::Advance(double dt) {
    // A frame without time leaves m_freshEntry set, so events at the entry time wait for the first
    // frame that moves.
    if (!m_controller || m_state < 0 || dt <= 0) return;
    const AnimatorController::State& s = m_controller->states()[m_state];
    const double from = m_time;
    // The flag is copied and cleared before the events run. An event may call Play, which sets it
    // for the new state; clearing it afterwards would lose that state's entry events.
    const bool entry = m_freshEntry;
    // A negative speed counts as 0. The clip then stands still, but transitions are still tested
    // below.
    m_time += dt * std::max(0.0f, speed) * s.speed;
    m_freshEntry = false;
    if (!FireEvents(from, m_time, entry)) return;

    const double prev = from / s.length, now = m_time / s.length;
    for (const auto& t : m_controller->anyState()) {
        // Without this skip, a bool condition that stays true would restart its target state every
        // frame.
        if (t.to == m_state && !t.canTransitionToSelf) continue;
        if (Holds(t, prev, now)) return Take(t);
    }
    for (const auto& t : s.transitions)
        if (Holds(t, prev, now)) return Take(t);
}

// Calls the events in clip time (from, to] ([from, to] right after entering); false when an event
// changed the state, or disabled or destroyed this animator, so that the rest of the frame is off.
bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorController::State& s = m_controller->states()[m_state];
    if (s.events.empty() || to < from) return true;
    const unsigned generation = m_generation;
    // The open start keeps an event from firing twice: one at 1.0 s fires in the frame 0.9 to 1.0
    // and not in 1.0 to 1.1.
    const auto due = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    int firstPass = 0, lastPass = 0;
    if (s.loop) {
        // With a 2 s clip and a frame from 3.5 to 6.2 s, passes 1 to 3 are looked at. An event at
        // 0.1 s falls at 2.1, 4.1 and 6.1 s, and the last two are due. A clip that doesn't loop
        // has pass 0 only.
        firstPass = static_cast<int>(std::floor(from / s.length));
        lastPass = static_cast<int>(std::min(std::floor(to / s.length), firstPass + double(kMaxPassesPerFrame)));
    }
    for (int pass = firstPass; pass <= lastPass; ++pass)
        for (const auto& ev : s.events) {
            if (!due(pass * s.length + ev.time)) continue;
            // The list is copied: a method may add or destroy components.
            std::vector<Ref<Component>> receivers;
            for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
            bool found = false;
            for (const auto& r : receivers) {
                Component* c = r.Get();
                // A method called earlier in this loop may have destroyed this component.
                if (!c) continue;
                MethodVisitor caller = MethodVisitor::Caller(ev.method, ev.argument);
                // Methods offers the component's methods by name and the visitor calls the one
                // that matches. An event can thus name this class's own SetTrigger, and the
                // transitions of the same frame already see that trigger.
                c->Methods(caller);
                if (caller.Mismatch())
                    Log::Error(c->Describe() + ": the argument of animation event \"" + ev.method + "\" (state \"" +
                               s.name + "\") doesn't fit the method");
                found = found || caller.Found();
                // Checked after each call, and IsAlive first, since the other tests read this
                // object. Advance must touch no member once this returns false.
                if (!IsAlive() || !isActiveAndEnabled() || m_generation != generation) return false;
            }
            if (!found)
                Log::Error(Describe() + ": animation event \"" + ev.method + "\" of state \"" + s.name +
                           "\" has no receiver on this object");
        }
    return true;
}

bool Animator::ExitTimeReached(double exitTime, double prev, double now) const {
    const AnimatorController::State& s = m_controller->states()[m_state];
    // Here the exit time stays reached on later frames, so a condition that comes true afterwards
    // can still take the transition. For a looping clip and an exit time below 1, only the frame
    // that crosses it counts.
    if (!s.loop || exitTime >= 1) return now >= exitTime;
    // Each pass of a looping clip reaches the exit time once: is some n + exitTime in (prev, now]?
    const double n = std::max(0.0, std::floor(prev - exitTime) + 1);
    // With exit time 0.75, a frame from 1.7 to 1.8 gives n = 1, and 1.75 is reached. From 1.8 to
    // 1.9, n is 2, and 2.75 is not.
    return n + exitTime <= now;
}

bool Animator::Holds(const AnimatorController::Transition& t, double prev, double now) const {
    using Compare = AnimatorController::Compare;
    // Exit time and conditions are joined by "and": a transition with both needs the conditions to
    // hold in a frame where the exit time counts as reached.
    if (t.exitTime && !ExitTimeReached(*t.exitTime, prev, now)) return false;
    for (const auto& c : t.conditions) {
        const double v = m_values[static_cast<int>(c.kind)][c.parameter];
        bool ok = false;
        switch (c.kind) {
            case Kind::Bool: ok = (v != 0) == (c.value != 0); break;
            case Kind::Trigger: ok = v != 0; break;
            case Kind::Int: {
                const auto a = static_cast<long long>(v), b = static_cast<long long>(c.value);
                ok = c.compare == Compare::Equals      ? a == b
                     : c.compare == Compare::NotEquals ? a != b
                     : c.compare == Compare::Greater   ? a > b
                                                       : a < b;
                break;
            }
            case Kind::Float: {
                // Compared as the floats they were set as: SetFloat(0.1f) is not above 0.1.
                const auto a = static_cast<float>(v), b = static_cast<float>(c.value);
                // The parser lets only greater and less through for floats, so anything but
                // Greater means Less here.
                ok = c.compare == Compare::Greater ? a > b : a < b;
                break;
            }
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorController::Transition& t) {
    // Only the triggers this transition tests are used up; others stay set for later frames.
    for (const auto& c : t.conditions)
        if (c.kind == Kind::Trigger) m_values[1][c.parameter] = 0;
    // The new state starts at 0; time by which the frame overshot the exit time is not carried
    // over.
    EnterState(t.to, 0);
}

}  // namespace engine
