#pragma once
// Routine: the return type of a resumable routine (a C++20 coroutine) that the Scheduler runs.
// It may co_await WaitForSeconds, WaitForSecondsRealtime, NextFrame, NextFixedStep or another
// Routine, and nothing else. It starts suspended; Scheduler::Start runs it to its first wait.
#include <coroutine>
#include <cstdint>
#include <source_location>
#include <utility>

namespace engine {

// Identifies a started routine within its Scheduler; 0 means none.
using RoutineId = std::uint64_t;

class RoutinePromise;

// What the innermost routine of a chain is waiting for; the Scheduler reads it after each resume.
enum class RoutineWait { None, GameSeconds, RealSeconds, NextFrame, NextFixedStep };

struct WaitForSeconds {  // game seconds, frozen while the time scale is 0
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // real seconds, whatever the time scale
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {  // the next frame's routine pass
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFixedStep {  // after the next fixed physics step
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Owns a coroutine frame: destroying a Routine that still holds one destroys it unresumed.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // co_await Child(): the child runs at once to its first wait; the awaiting routine resumes
    // when the child finishes. The child's frame lives in the parent's, so stopping the parent
    // destroys it too.
    class ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

private:
    friend class RoutinePromise;
    friend class Scheduler;
    explicit Routine(Handle h) : m_handle(h) {}

    Handle m_handle;
};

class Routine::ChildAwaiter {
public:
    explicit ChildAwaiter(Routine child) : m_child(std::move(child)) {}
    bool await_ready() const noexcept { return !m_child.m_handle; }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    void await_resume() noexcept;

private:
    Routine m_child;
    Routine::Handle m_parent;
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept { return ChildAwaiter(std::move(*this)); }

class RoutinePromise {
public:
    // The default argument is evaluated where the compiler builds the promise, so it names the
    // routine's own function: that is what an error line reports.
    explicit RoutinePromise(std::source_location where = std::source_location::current()) : m_where(where) {}

    Routine get_return_object() noexcept { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Routine::Handle self) const noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;  // logs it; the whole chain ends, the parent never resumes

    // Only these can be awaited: anything else would suspend with nobody to resume it.
    WaitForSeconds await_transform(WaitForSeconds w) const noexcept { return w; }
    WaitForSecondsRealtime await_transform(WaitForSecondsRealtime w) const noexcept { return w; }
    NextFrame await_transform(NextFrame w) const noexcept { return w; }
    NextFixedStep await_transform(NextFixedStep w) const noexcept { return w; }
    Routine&& await_transform(Routine&& child) const noexcept { return static_cast<Routine&&>(child); }

    RoutineWait wait() const { return m_wait; }
    double waitSeconds() const { return m_waitSeconds; }
    void SetWait(RoutineWait wait, double seconds = 0) {
        m_wait = wait;
        m_waitSeconds = seconds;
    }
    Routine::Handle child() const { return m_child; }
    bool failed() const { return m_failed; }

private:
    friend class Routine::ChildAwaiter;

    std::source_location m_where;
    RoutineWait m_wait = RoutineWait::None;
    double m_waitSeconds = 0;
    Routine::Handle m_parent;  // the routine awaiting this one, if any
    Routine::Handle m_child;   // the routine this one awaits; not owned (its awaiter owns it)
    bool m_failed = false;
};

inline void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().SetWait(RoutineWait::GameSeconds, seconds);
}
inline void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().SetWait(RoutineWait::RealSeconds, seconds);
}
inline void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().SetWait(RoutineWait::NextFrame);
}
inline void NextFixedStep::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().SetWait(RoutineWait::NextFixedStep);
}

}  // namespace engine
