#pragma once
// Event: a designer-wired event (a list of target object, component class, method name and an
// optional argument, set in assets) plus listeners that code adds. Invoke runs the wired calls in
// order, then the listeners in the order they were added. Calls to destroyed targets are skipped.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

class Event {
public:
    struct Call {
        Ref<Object> target;
        std::string component;  // class name; empty: the first component with the method
        std::string method;     // a method of Methods(), or "SetActive" on the object itself
        Argument argument;
    };

    std::vector<Call>& calls() { return m_calls; }
    const std::vector<Call>& calls() const { return m_calls; }
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    void Invoke() const;

private:
    std::vector<Call> m_calls;
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace engine
