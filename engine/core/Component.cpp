/*
 * Links a component to its object, its world and that world's scheduler. Delayed calls and
 * routines are registered with the component's live token, and the same token is used to query,
 * cancel or stop them. Calls by name go through Methods(), where a visitor picks the method to
 * run.
 */
#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

Object& Component::gameObject() const {
    assert(m_object && "placeholder components have no object");
    return *m_object;
}

Transform& Component::transform() const { return gameObject().transform(); }

World& Component::world() const {
    if (m_object) return m_object->world();
    World* w = World::Active();
    assert(w && "no world is running");
    return *w;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The world is told only about a live component on an object; otherwise the flag is just
    // stored.
    if (m_object && m_token->alive) m_object->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_token->alive && m_object->activeInHierarchy();
}

bool Component::CallMethod(std::string_view name, const Argument& arg) {
    MethodVisitor caller = MethodVisitor::Caller(name, arg);
    // Methods() offers its methods to the visitor, which runs the one that fits. Found without
    // Called means the name exists but the argument doesn't fit, and that chooses the error text.
    Methods(caller);
    if (caller.Called()) return true;
    Log::Error(Describe() + (caller.Found() ? ": the argument doesn't fit method \"" : ": no method named \"") +
               std::string(name) + "\"");
    return false;
}

void Component::Invoke(std::string_view method, double delay) {
    // An owned copy, because the caller's text may be gone when the delay ends. The name is looked
    // up when the call fires, so a misspelt one is reported then, not here.
    std::string name(method);
    world().scheduler().Delay(m_token, name, delay, [this, name] { CallMethod(name); });
}

void Component::InvokeRepeating(std::string_view method, double delay, double repeatRate) {
    std::string name(method);
    world().scheduler().DelayRepeating(m_token, name, delay, repeatRate, [this, name] { CallMethod(name); });
}

void Component::CancelInvoke(std::string_view method) { world().scheduler().Cancel(m_token.get(), method); }
void Component::CancelInvoke() { world().scheduler().CancelAll(m_token.get()); }
bool Component::IsInvoking(std::string_view method) const { return world().scheduler().IsPending(m_token.get(), method); }
bool Component::IsInvoking() const { return world().scheduler().IsPendingAny(m_token.get()); }

RoutineId Component::StartCoroutine(Routine routine) {
    // IsAlive also checks m_object, so the dereference after it is valid. The enabled flag isn't
    // tested: a disabled component on an active object can still start a routine.
    if (!IsAlive() || !m_object->activeInHierarchy()) {
        Log::Error(Describe() + ": a routine can't start on an inactive or destroyed object");
        return RoutineId{};
    }
    return world().scheduler().Start(m_token, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { world().scheduler().Stop(id); }
void Component::StopAllCoroutines() { world().scheduler().StopAll(m_token.get()); }

std::string Component::Describe() const {
    // Works without an object, so error lines can name a placeholder too.
    return (m_object ? m_object->Describe() : std::string("(no object)")) + " (" + std::string(TypeName()) + ")";
}

}  // namespace engine
