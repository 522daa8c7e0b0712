#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Ten frames of 0.1 s add up to a hair under 1 s; a delay of 1 s must still come due on the tenth.
constexpr double kDueTolerance = 1e-9;

// The innermost routine of a chain: the one that is waiting, or the one that has just ended.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child()) h = h.promise().child();
    return h;
}

}  // namespace

Scheduler::Scheduler(const Time& clock) : m_clock(clock) {}

Scheduler::~Scheduler() {
    // Moved out first: a frame's destructors may call back in, and must find empty maps.
    TaskMap routines = std::move(m_routines);
    m_routines.clear();
    routines.clear();
    std::map<std::uint64_t, Call> calls = std::move(m_calls);
    m_calls.clear();
    m_dueGame.clear();
    m_dueReal.clear();
}

RoutineId Scheduler::Start(std::shared_ptr<const LiveToken> owner, Routine routine) {
    assert(owner && "a routine needs an owner");
    if (!routine || !IsAlive(owner)) return 0;
    const RoutineId id = ++m_lastId;
    const auto it = m_routines.emplace(id, Task{std::move(owner), std::move(routine)}).first;
    Resume(it);
    return m_routines.contains(id) ? id : 0;
}

void Scheduler::Stop(RoutineId id) {
    const auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    if (it->second.running) {
        it->second.stopped = true;
        return;
    }
    Remove(it);
}

void Scheduler::StopAll(const LiveToken* owner) {
    std::vector<RoutineId> ids;
    for (const auto& [id, task] : m_routines)
        if (task.owner.get() == owner) ids.push_back(id);
    for (const RoutineId id : ids) Stop(id);
}

bool Scheduler::IsRunning(RoutineId id) const {
    const auto it = m_routines.find(id);
    return it != m_routines.end() && !it->second.stopped && IsAlive(it->second.owner);
}

void Scheduler::Delay(std::shared_ptr<const LiveToken> owner, std::string name, double delaySeconds,
                      std::function<void()> fn, bool realTime) {
    Schedule(std::move(owner), std::move(name), delaySeconds, -1, realTime, std::move(fn));
}

void Scheduler::DelayRepeating(std::shared_ptr<const LiveToken> owner, std::string name, double delaySeconds,
                               double repeatRate, std::function<void()> fn) {
    Schedule(std::move(owner), std::move(name), delaySeconds, std::max(0.0, repeatRate), false, std::move(fn));
}

void Scheduler::Schedule(std::shared_ptr<const LiveToken> owner, std::string name, double delaySeconds,
                         double repeatRate, bool realTime, std::function<void()> fn) {
    assert(owner && "a delayed call needs an owner");
    if (!IsAlive(owner) || !fn) return;
    const double now = realTime ? m_clock.unscaledTime() : m_clock.time();
    Call call{std::move(owner), std::move(name), std::make_shared<const std::function<void()>>(std::move(fn)),
              now + std::max(0.0, delaySeconds), repeatRate, realTime};
    const auto it = m_calls.emplace(++m_nextCall, std::move(call)).first;
    DueIndex(it->second).emplace(it->second.due, it->first);
}

void Scheduler::Cancel(const LiveToken* owner, std::string_view name) {
    EraseCallsIf([&](const Call& c) { return c.owner.get() == owner && c.name == name; });
}

void Scheduler::CancelAll(const LiveToken* owner) {
    EraseCallsIf([&](const Call& c) { return c.owner.get() == owner; });
}

template <class Pred>
void Scheduler::EraseCallsIf(Pred erase) {
    // Extracted, then destroyed once the map is whole again: a lambda's captures may call back in.
    std::vector<decltype(m_calls)::node_type> erased;
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        const auto next = std::next(it);
        if (erase(it->second)) {
            DueIndex(it->second).erase({it->second.due, it->first});
            erased.push_back(m_calls.extract(it));
        }
        it = next;
    }
}

bool Scheduler::IsPending(const LiveToken* owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const auto& entry) {
        return entry.second.owner.get() == owner && entry.second.name == name && owner->alive;
    });
}

bool Scheduler::IsPendingAny(const LiveToken* owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const auto& entry) { return entry.second.owner.get() == owner && owner->alive; });
}

bool Scheduler::IsDue(bool realTime, double due) const {
    if (realTime) return m_clock.unscaledTime() + kDueTolerance >= due;
    return m_clock.timeScale() > 0 && m_clock.time() + kDueTolerance >= due;
}

void Scheduler::RunDue() {
    ++m_passes;
    DropDead();
    RunDueCalls();
    const std::int64_t frame = m_clock.frameCount();
    ResumeWhere([&](const Task& t) { return t.wait == RoutineWait::NextFrame && t.frame < frame; });
    ResumeWhere([&](const Task& t) {
        return t.wait == RoutineWait::GameSeconds && t.pass < m_passes && IsDue(false, t.due);
    });
    ResumeWhere([&](const Task& t) {
        return t.wait == RoutineWait::RealSeconds && t.pass < m_passes && IsDue(true, t.due);
    });
}

void Scheduler::AfterFixedStep() {
    ResumeWhere([](const Task& t) { return t.wait == RoutineWait::NextFixedStep; });
}

void Scheduler::RunDueCalls() {
    // Only calls due before the pass began: one scheduled inside it waits for the next.
    // Keys, not references: a call may schedule or cancel others, itself included.
    using Key = std::pair<double, std::uint64_t>;  // due time, scheduling order
    std::priority_queue<Key, std::vector<Key>, std::greater<>> due;
    for (const bool realTime : {false, true})
        for (const DueKey& key : realTime ? m_dueReal : m_dueGame) {
            if (!IsDue(realTime, key.first)) break;  // the rest come due later still
            due.push(key);
        }

    while (!due.empty()) {
        const std::uint64_t seq = due.top().second;
        due.pop();
        auto it = m_calls.find(seq);
        if (it == m_calls.end()) continue;
        if (!IsAlive(it->second.owner)) {
            DueIndex(it->second).erase({it->second.due, seq});
            const auto dropped = m_calls.extract(it);
            continue;
        }
        const auto fn = it->second.fn;
        if (it->second.repeatRate < 0) {
            DueIndex(it->second).erase({it->second.due, seq});
            m_calls.erase(it);  // fn is still held here
        }
        (*fn)();
        if (it = m_calls.find(seq); it == m_calls.end()) continue;  // once, or cancelled by itself
        Call& call = it->second;
        DueIndex(call).erase({call.due, seq});
        call.due += call.repeatRate;
        DueIndex(call).emplace(call.due, seq);
        // Caught up within the pass; a rate of 0 would never catch up, so it waits for the next.
        if (call.repeatRate > 0 && IsDue(call.realTime, call.due)) due.emplace(call.due, seq);
    }
}

// Picks the routines before resuming any, so that a wait begun during the group is not in it.
template <class Pred>
void Scheduler::ResumeWhere(Pred ready) {
    std::vector<RoutineId> ids;
    for (const auto& [id, task] : m_routines)
        if (!task.running && ready(task)) ids.push_back(id);
    for (const RoutineId id : ids) {
        const auto it = m_routines.find(id);
        if (it == m_routines.end() || it->second.running || !ready(it->second)) continue;
        if (IsAlive(it->second.owner))
            Resume(it);
        else
            Remove(it);
    }
}

void Scheduler::Resume(TaskMap::iterator it) {
    // A map's iterators survive inserts and other erasures, and a running task is never erased.
    Task& task = it->second;
    task.running = true;
    Leaf(task.routine.m_handle).resume();
    task.running = false;

    const Routine::Handle leaf = Leaf(task.routine.m_handle);
    if (leaf.done() || task.stopped || !IsAlive(task.owner)) {
        Remove(it);
        return;
    }
    const RoutinePromise& p = leaf.promise();
    task.wait = p.wait();
    const double seconds = std::max(0.0, p.waitSeconds());
    if (task.wait == RoutineWait::GameSeconds) task.due = m_clock.time() + seconds;
    if (task.wait == RoutineWait::RealSeconds) task.due = m_clock.unscaledTime() + seconds;
    task.frame = m_clock.frameCount();
    task.pass = m_passes;
}

void Scheduler::Remove(TaskMap::iterator it) {
    assert(!it->second.running);
    // Erased before the frame dies: its destructors may call back into the scheduler.
    const Routine dying = std::move(it->second.routine);
    m_routines.erase(it);
}

void Scheduler::DropDead() {
    EraseCallsIf([](const Call& c) { return !IsAlive(c.owner); });
    std::vector<RoutineId> dead;
    for (const auto& [id, task] : m_routines)
        if (!task.running && !IsAlive(task.owner)) dead.push_back(id);
    for (const RoutineId id : dead)
        if (const auto it = m_routines.find(id); it != m_routines.end()) Remove(it);
}

}  // namespace engine
