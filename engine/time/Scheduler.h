#pragma once
// Scheduler: one world's delayed calls and routines, each owned by a liveness token and dropped
// unrun once that token dies. Due times are read from the world's Time, in game or real seconds.
// Starting, stopping, scheduling and cancelling are safe from inside a delayed call or a routine
// (RunDue and AfterFixedStep are not); nothing scheduled during a pass runs in that same pass.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/Lifetime.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class Scheduler {
public:
    // "Now" is read from clock whenever something is scheduled or checked; it must outlive this.
    explicit Scheduler(const Time& clock);
    ~Scheduler();  // destroys every routine's frame without resuming it
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine to its first wait inside this call. Returns its id, or 0 when it has already
    // finished, or never ran because it is empty or its owner is dead.
    RoutineId Start(std::shared_ptr<const LiveToken> owner, Routine routine);
    // Ends a routine (and the routines it awaits) without resuming it. A routine that stops itself
    // or a routine further up the call stack goes on until its next wait and ends there.
    void Stop(RoutineId id);
    void StopAll(const LiveToken* owner);
    bool IsRunning(RoutineId id) const;

    // Calls fn once, delaySeconds from now in game seconds (or real seconds). The name is for
    // Cancel and IsPending; it needn't be unique.
    void Delay(std::shared_ptr<const LiveToken> owner, std::string name, double delaySeconds, std::function<void()> fn,
               bool realTime = false);
    // Calls fn after delaySeconds of game time, then every repeatRate seconds until cancelled;
    // runs that fell behind are caught up within a pass. A rate of 0 runs it once every pass.
    void DelayRepeating(std::shared_ptr<const LiveToken> owner, std::string name, double delaySeconds,
                        double repeatRate, std::function<void()> fn);
    void Cancel(const LiveToken* owner, std::string_view name);  // every pending call of that name
    void CancelAll(const LiveToken* owner);
    bool IsPending(const LiveToken* owner, std::string_view name) const;
    bool IsPendingAny(const LiveToken* owner) const;

    // Once per frame, after the per-frame callbacks: the due delayed calls, in order of due time
    // then of scheduling; then routines waiting on NextFrame since an earlier frame, then those whose
    // WaitForSeconds, then WaitForSecondsRealtime, has run out, each group in the order started.
    void RunDue();
    // After each fixed physics step: resumes the routines that were waiting on NextFixedStep.
    void AfterFixedStep();
    // Drops, unrun, every delayed call and routine whose owner is dead (RunDue does it first too):
    // an owner about to free memory their captures or locals point at calls it before that.
    void DropDead();

private:
    struct Call {
        std::shared_ptr<const LiveToken> owner;
        std::string name;
        std::shared_ptr<const std::function<void()>> fn;  // shared: a running call may cancel itself
        double due = 0;
        double repeatRate = -1;  // negative: runs once
        bool realTime = false;
    };
    struct Task {
        std::shared_ptr<const LiveToken> owner;
        Routine routine;
        RoutineWait wait = RoutineWait::None;
        double due = 0;
        std::int64_t frame = 0;       // frame count when it began waiting
        std::uint64_t pass = 0;       // RunDue count when it began waiting
        bool running = false;         // on the call stack: its frame can't be destroyed yet
        bool stopped = false;         // Stop came while running; ends at its next wait
    };
    using TaskMap = std::map<RoutineId, Task>;

    void Schedule(std::shared_ptr<const LiveToken> owner, std::string name, double delaySeconds, double repeatRate,
                  bool realTime, std::function<void()> fn);
    bool IsDue(bool realTime, double due) const;
    template <class Pred>
    void EraseCallsIf(Pred erase);
    void RunDueCalls();
    void Resume(TaskMap::iterator it);
    void Remove(TaskMap::iterator it);
    template <class Pred>
    void ResumeWhere(Pred ready);

    using DueKey = std::pair<double, std::uint64_t>;  // due time, scheduling order
    std::set<DueKey>& DueIndex(const Call& c) { return c.realTime ? m_dueReal : m_dueGame; }

    const Time& m_clock;
    std::map<std::uint64_t, Call> m_calls;  // by scheduling order
    // Every call by due time on its clock, so that a pass looks only at the ones that are due.
    std::set<DueKey> m_dueGame, m_dueReal;
    TaskMap m_routines;                     // by id, which is the order started
    std::uint64_t m_nextCall = 0;
    RoutineId m_lastId = 0;
    std::uint64_t m_passes = 0;  // RunDue calls so far
};

}  // namespace engine
