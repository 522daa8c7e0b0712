/*
 * Runs an event's wired calls and then its code listeners. Wired calls are resolved at the time of
 * the invoke: the target is fetched from its reference, and CallOn searches its components for the
 * method by name. A call that nothing accepts is logged and the next one still runs.
 */
#include "engine/core/Event.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

bool CallOn(Object& target, const Event::Call& call) {
    if (call.method == "SetActive" && (call.component.empty() || call.component == "GameObject")) {
        // An argument that is not a bool counts as false, so the object is deactivated.
        const bool* on = std::get_if<bool>(&call.argument);
        target.SetActive(on ? *on : false);
        return true;
    }
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c->IsAlive() || (!call.component.empty() && c->TypeName() != call.component)) continue;
        MethodVisitor caller = MethodVisitor::Caller(call.method, call.argument);
        c->Methods(caller);
        if (caller.Called()) return true;
        // The name matched but the argument didn't fit, so the search ends without trying later
        // components.
        if (caller.Found()) break;
    }
    return false;
}

}  // namespace

void Event::Invoke() const {
    // Copies: a call may change this event's listeners or destroy its owner.
    const std::vector<Call> calls = m_calls;
    for (const Call& call : calls) {
        Object* target = call.target.Get();
        if (!target) continue;
        if (!CallOn(*target, call))
            Log::Error("event: " + target->Describe() + " has no method \"" + call.method + "\"" +
                       (call.component.empty() ? std::string() : " on " + call.component) + " that takes the argument");
    }
    const auto listeners = m_listeners;
    for (const auto& l : listeners) l();
}

}  // namespace engine
