#pragma once
// Animator: runs an AnimatorController on its object. The Animators system advances it once per
// frame in the Animate pass, in game time times speed, while it is enabled on an active object:
// the current state's clip time moves on, the animation events passed on the way call their
// method on every component of this object that has it (once per pass of the clip: a looping clip
// fires them every loop), and then at most one transition is taken, Any State transitions first,
// each list in file order. A trigger stays set until a transition that tests it is taken, or
// ResetTrigger. Setting a parameter the controller lacks logs one error per name and does nothing.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
    QM_COMPONENT(Animator)
public:
    ControllerRef controller;  // designer-set: the controller asset ("Animators/Boss")
    float speed = 1;           // playback rate of every state

    void Fields(FieldVisitor& v) override;
    void Methods(MethodVisitor& m) override;
    void Awake() override;

    // Runs this controller instead, from its default state with fresh parameters. nullptr: none.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool hasController() const { return m_controller != nullptr; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;  // set and not yet consumed
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to a state at once, at a normalized time (0: its start; its events from there on fire).
    void Play(std::string_view state, float normalizedTime = 0);
    // Back to the default state with every parameter at its first value.
    void Rebind();

    // Empty when there is no controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return hasController() && currentStateName() == state; }
    // Passes of the current state's clip so far: 0.5 half-way through the first, 2.25 a quarter
    // into the third. A clip that doesn't loop holds its last frame past 1 while this grows on.
    double normalizedTime() const;
    double currentStateLength() const;

    // Engine-internal: one frame of dt game seconds (the Animators system calls it).
    void Advance(double dt);

private:
    using Kind = AnimatorController::ParameterKind;

    int Parameter(Kind kind, std::string_view name, bool logMissing) const;
    void EnterState(int state, double timeSeconds);
    bool FireEvents(double from, double to, bool includeFrom);
    bool Holds(const AnimatorController::Transition& t, double prevNormalized, double normalized) const;
    bool ExitTimeReached(double exitTime, double prevNormalized, double normalized) const;
    void Take(const AnimatorController::Transition& t);

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<double> m_values[4];  // by parameter kind, in the controller's order
    int m_state = -1;
    double m_time = 0;            // seconds into the current state, all passes together
    bool m_freshEntry = false;    // events at the entry time still due
    unsigned m_generation = 0;    // bumped by every state change, to notice one made by an event
    mutable std::set<std::string, std::less<>> m_reported;  // unknown names already logged
};

}  // namespace engine
