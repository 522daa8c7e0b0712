#include "engine/time/Routine.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
    m_parent = parent;
    parent.promise().m_child = m_child.m_handle;
    m_child.m_handle.promise().m_parent = parent;
    return m_child.m_handle;  // run the child now, to its first wait
}

void Routine::ChildAwaiter::await_resume() noexcept {
    if (m_parent) m_parent.promise().m_child = {};
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Routine::Handle self) const noexcept {
    const RoutinePromise& p = self.promise();
    // A failed child leaves its parent suspended; the Scheduler sees the finished child and ends
    // the whole chain.
    if (p.m_parent && !p.m_failed) return p.m_parent;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
    m_failed = true;
    try {
        const std::string where = "routine " + std::string(m_where.function_name()) + " (" + m_where.file_name() +
                                  ":" + std::to_string(m_where.line()) + ") ended by an exception: ";
        try {
            throw;
        } catch (const std::exception& e) {
            Log::Error(where + e.what());
        } catch (...) {
            Log::Error(where + "not a std::exception");
        }
    } catch (...) {
        // Out of memory while logging: the routine still ends, and nothing may cross the scheduler.
    }
}

}  // namespace engine
