/*
 * Runs coroutine routines on a Scheduler by hand and checks when they resume, when they end and
 * when their frames are freed. Start runs a routine to its first wait; later AfterFixedStep
 * resumes those waiting for a fixed step, and RunDue those waiting for a frame or a time, so the
 * Time must be advanced before either is called. Routines report through pointers to the test's
 * locals, which must outlive them. A shared_ptr parameter acts as a probe: the test holds one
 * share and each living frame that took it another.
 */
#include "engine/time/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Scheduler.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// A hand-driven frame loop: the clock advances, each fixed step is followed by AfterFixedStep,
// then the frame's pass runs.
struct Loop {
    Time time;
    Scheduler scheduler{time};
    LiveTokenPtr owner = MakeLiveToken();

    // BeginFrame may return 0 steps: with frames of 0.01 s the first fixed step comes in frame 2.
    // The pass runs once a frame all the same.
    void Frame(double dt) {
        const int steps = time.BeginFrame(dt);
        for (int i = 0; i < steps; ++i) {
            time.BeginFixedStep();
            time.EndFixedStep();
            scheduler.AfterFixedStep();
        }
        scheduler.RunDue();
    }
};

// Routines take what they touch as parameters (copied into the frame), never lambda captures.
// `frame` is a share that the frame holds while it exists: its use count shows whether it died.
Routine Record(Lines* log, std::string before, std::string after, [[maybe_unused]] std::shared_ptr<int> frame = {}) {
    // Both strings are taken by value, since `after` is read only once the wait is over, when the
    // caller's temporaries are gone.
    log->push_back(before);
    co_await NextFrame{};
    log->push_back(after);
}

// Counts before it waits, so Start alone gives 1 and n frames later the count is n + 1. It never
// ends by itself.
Routine CountFrames(int* count, [[maybe_unused]] std::shared_ptr<int> frame = {}) {
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

enum class Await { Seconds, Realtime, Frame, FixedStep };

// Stores the frame count only after the wait, so a wait that never ends leaves the caller's -1 in
// place. `seconds` matters only to the two timed kinds.
Routine WaitOnce(Await kind, double seconds, const Time* time, std::int64_t* resumedAt) {
    switch (kind) {
        case Await::Seconds: co_await WaitForSeconds{seconds}; break;
        case Await::Realtime: co_await WaitForSecondsRealtime{seconds}; break;
        case Await::Frame: co_await NextFrame{}; break;
        case Await::FixedStep: co_await NextFixedStep{}; break;
    }
    *resumedAt = time->frameCount();
}

TEST(Routines, CodeBeforeTheFirstWaitRunsInsideStart) {
    Loop loop;
    Lines log;
    const auto frame = std::make_shared<int>();
    Routine r = Record(&log, "before", "after", frame);
    EXPECT_TRUE(log.empty()) << "a routine starts suspended";

    const RoutineId id = loop.scheduler.Start(loop.owner, std::move(r));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(log, Lines{"before"});
    EXPECT_TRUE(loop.scheduler.IsRunning(id));

    loop.Frame(0.1);
    EXPECT_EQ(log, (Lines{"before", "after"}));
    EXPECT_FALSE(loop.scheduler.IsRunning(id));
    EXPECT_EQ(frame.use_count(), 1) << "a finished routine's frame is destroyed";

    // Never handed to a scheduler: destroyed without running a line.
    {
        Routine unused = Record(&log, "never", "never", frame);
        unused = Record(&log, "never", "never", frame);  // the first frame goes here
        EXPECT_EQ(frame.use_count(), 2);
    }
    EXPECT_EQ(frame.use_count(), 1);
    EXPECT_EQ(log.size(), 2u);
}

// Start returns 0 when the body ends before any wait, and also for an empty Routine; IsRunning(0)
// is accordingly false.
TEST(Routines, ARoutineWithoutAWaitFinishesInsideStart) {
    Loop loop;
    int ran = 0;
    // A capture would live in the closure, not in the coroutine frame, and would dangle if the
    // routine outlived the closure; a parameter is copied into the frame.
    const auto once = [](int* ran) -> Routine {
        ++*ran;
        co_return;
    };
    EXPECT_EQ(loop.scheduler.Start(loop.owner, once(&ran)), 0u);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(loop.scheduler.IsRunning(0));
    EXPECT_EQ(loop.scheduler.Start(loop.owner, Routine{}), 0u);
}

TEST(Routines, EachWaitResumesOnItsOwnClock) {
    // With frames of 0.1 s, a 0.25 s wait ends in frame 3 at scale 1 and in frame 2 at scale 2,
    // where the clock reads 0.2, then 0.4. Begun after 4 warm-up frames it is due at 0.4 + 0.25 =
    // 0.65 s, hence frame 7.
    const struct {
        const char* name;
        Await kind;
        double seconds;
        double scale;
        double frame;
        int warmup;             // frames before the routine starts
        std::int64_t resumeAt;  // frame count at resumption; -1: not within 10 frames
    } cases[] = {
        {"next frame", Await::Frame, 0, 1, 0.1, 0, 1},
        {"next frame, also at scale 0", Await::Frame, 0, 0, 0.1, 0, 1},
        {"game seconds", Await::Seconds, 0.25, 1, 0.1, 0, 3},
        {"game seconds from when the wait began", Await::Seconds, 0.25, 1, 0.1, 4, 7},
        {"game seconds, zero", Await::Seconds, 0, 1, 0.1, 0, 1},
        {"game seconds at double speed", Await::Seconds, 0.25, 2, 0.1, 0, 2},
        {"game seconds are frozen at scale 0", Await::Seconds, 0.25, 0, 0.1, 0, -1},
        {"real seconds at scale 0", Await::Realtime, 0.25, 0, 0.1, 0, 3},
        {"real seconds at double speed", Await::Realtime, 0.25, 2, 0.1, 0, 3},
        {"fixed step, frames shorter than a step", Await::FixedStep, 0, 1, 0.01, 0, 2},
        {"fixed step, frames longer than a step", Await::FixedStep, 0, 1, 0.1, 0, 1},
        {"no fixed step at scale 0", Await::FixedStep, 0, 0, 0.1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop;
        loop.time.SetTimeScale(c.scale);
        for (int i = 0; i < c.warmup; ++i) loop.Frame(c.frame);
        std::int64_t resumedAt = -1;
        loop.scheduler.Start(loop.owner, WaitOnce(c.kind, c.seconds, &loop.time, &resumedAt));
        for (int i = c.warmup; i < 10; ++i) loop.Frame(c.frame);
        EXPECT_EQ(resumedAt, c.resumeAt);
    }
}

// A wait begun during a pass must not end in that pass, even if its time has already come;
// otherwise a loop on WaitForSeconds{0} would never let the pass finish.
TEST(Routines, AWaitBegunDuringAPassEndsInALaterOne) {
    Loop loop;
    int frames = 0;
    loop.scheduler.Start(loop.owner, CountFrames(&frames));
    int zeroSeconds = 0;
    const auto zeroLoop = [](int* count) -> Routine {
        for (;;) {
            ++*count;
            co_await WaitForSeconds{0};
        }
    };
    loop.scheduler.Start(loop.owner, zeroLoop(&zeroSeconds));
    for (int i = 0; i < 3; ++i) loop.Frame(0.1);
    EXPECT_EQ(frames, 4) << "once at Start, then once a frame";
    EXPECT_EQ(zeroSeconds, 4);

    // Started during the frame but before its pass (as from a per-frame callback).
    Lines log;
    // The frame is opened by hand so that Start falls between BeginFrame and RunDue. The pass of
    // the same frame must not count as the next frame.
    loop.time.BeginFrame(0.1);
    loop.scheduler.Start(loop.owner, Record(&log, "started", "next frame"));
    loop.scheduler.RunDue();
    EXPECT_EQ(log, Lines{"started"});
    loop.Frame(0.1);
    EXPECT_EQ(log, (Lines{"started", "next frame"}));

    // Started by a delayed call inside the pass.
    log.clear();
    loop.scheduler.Delay(loop.owner, "", 0, [&] { loop.scheduler.Start(loop.owner, Record(&log, "in pass", "later")); });
    loop.Frame(0.1);
    EXPECT_EQ(log, Lines{"in pass"});
    loop.Frame(0.1);
    EXPECT_EQ(log, (Lines{"in pass", "later"}));

    // Resumed by an earlier group of the pass, then waiting on a later group's clock.
    log.clear();
    const auto mixed = [](Lines* log) -> Routine {
        co_await NextFrame{};
        log->push_back("frame");
        co_await WaitForSeconds{0};
        log->push_back("game");
        co_await WaitForSecondsRealtime{0};
        log->push_back("real");
    };
    loop.scheduler.Start(loop.owner, mixed(&log));
    // Each zero wait begins inside a pass and so costs one more frame, giving one line a frame.
    for (const char* expected : {"frame", "game", "real"}) {
        loop.Frame(0.1);
        EXPECT_EQ(log.back(), expected);
    }

    // Started inside a fixed step: resumes after that same step; waiting again, after the next.
    int steps = 0;
    const auto stepLoop = [](int* count) -> Routine {
        for (;;) {
            ++*count;
            co_await NextFixedStep{};
        }
    };
    // Stepped by hand so that Start falls inside a fixed step. Start counts 1, the first
    // AfterFixedStep 2, the second 3: a wait begun during AfterFixedStep is left for the next
    // call.
    loop.time.BeginFrame(0.04);
    loop.time.BeginFixedStep();
    loop.scheduler.Start(loop.owner, stepLoop(&steps));
    loop.time.EndFixedStep();
    loop.scheduler.AfterFixedStep();
    EXPECT_EQ(steps, 2);
    loop.time.BeginFixedStep();
    loop.time.EndFixedStep();
    loop.scheduler.AfterFixedStep();
    EXPECT_EQ(steps, 3);
}

Routine Child(Lines* log, [[maybe_unused]] std::shared_ptr<int> frame) {
    log->push_back("child starts");
    co_await NextFrame{};
    log->push_back("child after a frame");
    co_await WaitForSeconds{0.25};
    log->push_back("child ends");
}

Routine Instant(Lines* log) {
    log->push_back("instant");
    co_return;
}

Routine Parent(Lines* log, [[maybe_unused]] std::shared_ptr<int> frame) {
    log->push_back("parent starts");
    // Instant never suspends, so the parent goes on within the same call to Start.
    co_await Instant(log);
    log->push_back("parent after instant");
    co_await Child(log, frame);
    log->push_back("parent after child");
    co_await NextFrame{};
    log->push_back("parent ends");
}

TEST(Routines, AnAwaitedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    Loop loop;
    Lines log;
    const auto frame = std::make_shared<int>();
    const RoutineId id = loop.scheduler.Start(loop.owner, Parent(&log, frame));
    EXPECT_EQ(log, (Lines{"parent starts", "instant", "parent after instant", "child starts"}));

    loop.Frame(0.1);
    EXPECT_EQ(log.back(), "child after a frame");
    // The child's timed wait began at 0.1 s, when frame 1 resumed it. Frames 2 and 3 reach 0.2 and
    // 0.3 s and add nothing; frame 4 reaches 0.4 s, ends the child and resumes the parent in the
    // same pass.
    const size_t waiting = log.size();
    loop.Frame(0.1);
    loop.Frame(0.1);
    EXPECT_EQ(log.size(), waiting) << "due at 0.35 s";
    loop.Frame(0.1);
    EXPECT_EQ(log, (Lines{"parent starts", "instant", "parent after instant", "child starts", "child after a frame",
                         "child ends", "parent after child"}));
    EXPECT_EQ(frame.use_count(), 2) << "the child's frame is gone once it ended";
    EXPECT_TRUE(loop.scheduler.IsRunning(id));
    loop.Frame(0.1);
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_FALSE(loop.scheduler.IsRunning(id));
    EXPECT_EQ(frame.use_count(), 1);
}

TEST(Routines, StoppingTheParentDestroysTheChild) {
    Loop loop;
    Lines log;
    const auto frame = std::make_shared<int>();
    const RoutineId id = loop.scheduler.Start(loop.owner, Parent(&log, frame));
    ASSERT_EQ(frame.use_count(), 3);  // parent's and child's frames
    // The id is the parent's, but the wait in progress is the child's. Stop must free both frames
    // at once, 3 shares down to 1, without another pass.
    loop.scheduler.Stop(id);
    EXPECT_FALSE(loop.scheduler.IsRunning(id));
    EXPECT_EQ(frame.use_count(), 1);
    const Lines before = log;
    for (int i = 0; i < 5; ++i) loop.Frame(0.1);
    EXPECT_EQ(log, before);
}

TEST(Routines, StopFromOutside) {
    Loop loop;
    const LiveTokenPtr other = MakeLiveToken();
    int a = 0, b = 0, c = 0;
    const auto frame = std::make_shared<int>();
    const RoutineId idA = loop.scheduler.Start(loop.owner, CountFrames(&a, frame));
    loop.scheduler.Start(loop.owner, CountFrames(&b));
    loop.scheduler.Start(other, CountFrames(&c));
    loop.Frame(0.1);

    // The routine is suspended here, so Stop can free its frame at once. Its count stays at 2:
    // Start plus one frame.
    loop.scheduler.Stop(idA);
    EXPECT_EQ(frame.use_count(), 1);
    loop.scheduler.Stop(idA);  // twice is harmless
    loop.Frame(0.1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);

    loop.scheduler.StopAll(loop.owner.get());
    loop.Frame(0.1);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4) << "another owner's routine goes on";
}

// Reads the id through a pointer because it is known only once Start has returned, hence the wait
// before the read. Stop can't free a frame whose code is running, so the routine goes on to its
// next wait and is dropped there.
Routine StopsItself(Scheduler* s, const RoutineId* self, Lines* log, [[maybe_unused]] std::shared_ptr<int> frame) {
    co_await NextFrame{};
    s->Stop(*self);
    log->push_back("after Stop, up to the next wait");
    co_await NextFrame{};
    log->push_back("never");
}

Routine StopsOther(Scheduler* s, const RoutineId* other) {
    co_await NextFrame{};
    s->Stop(*other);
}

Routine StopsItsOwnerDuringStart(Scheduler* s, const LiveToken* owner, Lines* log) {
    s->StopAll(owner);
    log->push_back("goes on to its wait");
    co_await NextFrame{};
    log->push_back("never");
}

TEST(Routines, StopFromInside) {
    Loop loop;
    Lines log;
    const auto frame = std::make_shared<int>();
    RoutineId self = 0;
    self = loop.scheduler.Start(loop.owner, StopsItself(&loop.scheduler, &self, &log, frame));
    loop.Frame(0.1);
    EXPECT_EQ(log, Lines{"after Stop, up to the next wait"});
    EXPECT_FALSE(loop.scheduler.IsRunning(self));
    EXPECT_EQ(frame.use_count(), 1);

    // One routine stops another that is due later in the same pass.
    int victim = 0;
    RoutineId victimId = 0;
    // Started first so that it resumes first; victimId is set on the next line, before the pass in
    // which it is read.
    loop.scheduler.Start(loop.owner, StopsOther(&loop.scheduler, &victimId));
    victimId = loop.scheduler.Start(loop.owner, CountFrames(&victim));
    loop.Frame(0.1);
    EXPECT_EQ(victim, 1);
    EXPECT_FALSE(loop.scheduler.IsRunning(victimId));

    log.clear();
    // Stopped before Start has returned, the routine still runs to its first wait and is dropped
    // there, so there is no id to hand out.
    EXPECT_EQ(loop.scheduler.Start(loop.owner, StopsItsOwnerDuringStart(&loop.scheduler, loop.owner.get(), &log)), 0u);
    loop.Frame(0.1);
    EXPECT_EQ(log, Lines{"goes on to its wait"});
}

Routine KillsOwner(LiveToken* victim) {
    co_await NextFrame{};
    victim->alive = false;
}

Routine Sleep(double seconds, [[maybe_unused]] std::shared_ptr<int> frame) { co_await WaitForSeconds{seconds}; }

// Puts the long wait one level down: the owner's death must free the child's frame as well, long
// before the 100 s are up.
Routine SleepsInAChild(std::shared_ptr<int> frame) { co_await Sleep(100, frame); }

TEST(Routines, ADeadOwnerEndsItsRoutines) {
    Loop loop;
    const LiveTokenPtr victim = MakeLiveToken();
    int count = 0;
    const auto frame = std::make_shared<int>();
    const RoutineId id = loop.scheduler.Start(victim, CountFrames(&count, frame));
    loop.scheduler.Start(victim, SleepsInAChild(frame));
    loop.Frame(0.1);
    ASSERT_EQ(count, 2);

    victim->alive = false;
    EXPECT_FALSE(loop.scheduler.IsRunning(id));
    loop.Frame(0.1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(frame.use_count(), 1) << "every frame is dropped at the next pass";

    // Killed by an earlier routine of the same pass.
    const LiveTokenPtr second = MakeLiveToken();
    int secondCount = 0;
    // Resumed first, it clears the flag before the second routine's turn, so the owner has to be
    // checked at each resumption and not once a pass.
    loop.scheduler.Start(loop.owner, KillsOwner(second.get()));
    loop.scheduler.Start(second, CountFrames(&secondCount));
    loop.Frame(0.1);
    EXPECT_EQ(secondCount, 1);

    EXPECT_EQ(loop.scheduler.Start(victim, CountFrames(&count)), 0u);
    EXPECT_EQ(count, 2) << "a routine never starts on a dead owner";
}

// The co_await makes this a coroutine even when it is skipped, so the throw comes when the body
// runs, in Start or a pass, and not from the call that creates the routine.
Routine Thrower([[maybe_unused]] std::shared_ptr<int> frame, bool beforeFirstWait) {
    if (!beforeFirstWait) co_await NextFrame{};
    throw std::runtime_error("the boss has no weapon");
}

Routine AwaitsAThrower(Lines* log, [[maybe_unused]] std::shared_ptr<int> frame) {
    co_await Thrower(frame, false);
    log->push_back("never");
}

TEST(Routines, AnExceptionIsLoggedAndEndsTheRoutine) {
    // A static setting that outlasts this test's locals, so it is put back at the end.
    Log::SetStderr(false);
    Loop loop;
    int sibling = 0;
    loop.scheduler.Start(loop.owner, CountFrames(&sibling));
    const struct {
        const char* name;
        bool nested;
        bool beforeFirstWait;
    } cases[] = {
        {"after its first wait", false, false},
        {"before its first wait, inside Start", false, true},
        {"in an awaited routine: the parent ends too", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        Lines log;
        const auto frame = std::make_shared<int>();
        const RoutineId id = loop.scheduler.Start(
            loop.owner, c.nested ? AwaitsAThrower(&log, frame) : Thrower(frame, c.beforeFirstWait));
        const int siblingBefore = sibling;
        loop.Frame(0.1);
        loop.Frame(0.1);
        // One line only, though the nested exception passes through two routines and two passes
        // run.
        EXPECT_EQ(capture.Count("the boss has no weapon"), 1);
        EXPECT_TRUE(capture.ContainsError("Thrower")) << "the line names the routine";
        EXPECT_FALSE(loop.scheduler.IsRunning(id));
        EXPECT_EQ(frame.use_count(), 1);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(sibling, siblingBefore + 2) << "other routines go on";
    }
    Log::SetStderr(true);
}

TEST(Routines, DestroyingTheSchedulerDestroysFramesUnresumed) {
    Time time;
    const LiveTokenPtr owner = MakeLiveToken();
    Lines log;
    const auto frame = std::make_shared<int>();
    {
        // The block ends the scheduler before the probe is read again. The 4 shares are the
        // test's, Parent's, Child's and Record's; destroying suspended frames must not run the
        // code after their waits.
        Scheduler scheduler(time);
        scheduler.Start(owner, Parent(&log, frame));
        scheduler.Start(owner, Record(&log, "record starts", "never", frame));
        ASSERT_EQ(frame.use_count(), 4);
    }
    EXPECT_EQ(frame.use_count(), 1);
    EXPECT_EQ(log, (Lines{"parent starts", "instant", "parent after instant", "child starts", "record starts"}));
}

}  // namespace
}  // namespace engine
