/*
 * Schedules delayed and repeating calls on a Scheduler and checks which run, in which pass and in
 * what order. Frame moves the Time forward and then calls RunDue, which runs the calls whose clock
 * has reached their due time. A call belongs to an owner token and has a name; cancelling and
 * pending queries go by the token's pointer, with or without the name. Clearing a token's alive
 * flag ends its calls too.
 */
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A hand-driven frame loop: the clock advances, then the scheduler's pass runs.
struct Loop {
    Time time;
    Scheduler scheduler{time};
    LiveTokenPtr owner = MakeLiveToken();

    // The clock moves first, so a 0.1 s delay runs in the first 0.1 s frame and not one later.
    void Frame(double dt) {
        time.BeginFrame(dt);
        scheduler.RunDue();
    }
};

TEST(SchedulerDelay, ComesDueOnItsOwnClock) {
    // At double speed the game clock reads 0.2, 0.4, 0.6 and passes 0.5 in frame 3. Ten additions
    // of 0.1 in doubles give slightly less than 1.0, yet the first case must run in frame 10; a
    // plain running sum compared exactly would be one frame late.
    const struct {
        const char* name;
        bool realTime;
        double scale;
        double delay;
        double frame;
        int expectedFrame;  // -1: never within 12 frames
    } cases[] = {
        {"game time, ten frames of 0.1 s reach 1 s", false, 1, 1.0, 0.1, 10},
        {"game time at half speed", false, 0.5, 0.5, 0.1, 10},
        {"game time at double speed", false, 2, 0.5, 0.1, 3},
        {"game time is frozen at scale 0", false, 0, 0.5, 0.1, -1},
        {"even a delay of 0 waits at scale 0", false, 0, 0, 0.1, -1},
        {"a delay of 0 runs in the first pass", false, 1, 0, 0.1, 1},
        {"real time runs at scale 0", true, 0, 0.5, 0.1, 5},
        {"real time ignores a fast scale", true, 2, 0.5, 0.1, 5},
        {"a stall gives at most a third of a second of game time", false, 1, 1.0, 1.0, 3},
        {"a stall counts in full in real time", true, 1, 1.0, 1.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop;
        loop.time.SetTimeScale(c.scale);
        // A list, so that a call which runs twice in the 12 frames fails too.
        std::vector<std::int64_t> ranAt;
        loop.scheduler.Delay(loop.owner, "Go", c.delay, [&] { ranAt.push_back(loop.time.frameCount()); }, c.realTime);
        for (int i = 0; i < 12; ++i) loop.Frame(c.frame);
        if (c.expectedFrame < 0)
            EXPECT_TRUE(ranAt.empty());
        else
            EXPECT_EQ(ranAt, std::vector<std::int64_t>{c.expectedFrame});
    }
}

TEST(SchedulerDelay, DelayIsCountedFromWhenItWasScheduled) {
    Loop loop;
    for (int i = 0; i < 5; ++i) loop.Frame(0.1);
    std::int64_t ranAt = -1;
    // Scheduled at 0.5 s, so due at 0.8 s, which frame 8 reaches.
    loop.scheduler.Delay(loop.owner, "Go", 0.3, [&] { ranAt = loop.time.frameCount(); });
    for (int i = 0; i < 5; ++i) loop.Frame(0.1);
    EXPECT_EQ(ranAt, 8);
}

TEST(SchedulerDelay, DueCallsRunByDueTimeThenBySchedulingOrder) {
    Loop loop;
    std::vector<std::string> order;
    // `what` is captured by value because the inner lambda outlives this call; `order` is still
    // there when the pass runs.
    const auto note = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
    loop.scheduler.Delay(loop.owner, "", 0.3, note("late"));
    loop.scheduler.Delay(loop.owner, "", 0.1, note("a"));
    loop.scheduler.Delay(loop.owner, "", 0.1, note("b"));
    loop.scheduler.Delay(loop.owner, "", 0.1, note("real"), /*realTime=*/true);
    loop.scheduler.Delay(loop.owner, "", 0.05, note("first"));
    // One frame makes all five due, so the order comes from due time, then from scheduling. At 0.3
    // s, under the third-of-a-second cap, game and real time still agree.
    loop.Frame(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "a", "b", "real", "late"}));
}

TEST(SchedulerDelay, CallsScheduledOrCancelledDuringAPass) {
    Loop loop;
    int again = 0;
    bool laterRan = false;
    bool pendingWhileRunning = true;
    // A named std::function, because a lambda held in `auto` could not refer to itself. IsPending
    // is asked before Delay; afterwards the new call of the same name would make it true.
    std::function<void()> rearm = [&] {
        ++again;
        pendingWhileRunning = loop.scheduler.IsPending(loop.owner.get(), "Again");
        loop.scheduler.Delay(loop.owner, "Again", 0, rearm);  // same name, from inside itself
    };
    loop.scheduler.Delay(loop.owner, "Again", 0, rearm);
    // Due at the same moment as Later but scheduled before it, so the cancellation must reach a
    // call already due in the running pass.
    loop.scheduler.Delay(loop.owner, "Killer", 0.1, [&] { loop.scheduler.Cancel(loop.owner.get(), "Later"); });
    loop.scheduler.Delay(loop.owner, "Later", 0.1, [&] { laterRan = true; });

    for (int i = 0; i < 3; ++i) loop.Frame(0.1);
    EXPECT_EQ(again, 3) << "a call of delay 0 scheduled inside a pass runs in the next pass, once";
    EXPECT_FALSE(pendingWhileRunning) << "a one-shot call is no longer pending while it runs";
    EXPECT_TRUE(loop.scheduler.IsPending(loop.owner.get(), "Again"));
    EXPECT_FALSE(laterRan) << "cancelled by an earlier call of the same pass";
}

TEST(SchedulerDelay, RepeatingCallsCatchUpAndStopWhenCancelled) {
    Loop loop;
    int runs = 0;
    loop.scheduler.DelayRepeating(loop.owner, "Tick", 0.1, 0.1, [&] {
        if (++runs == 6) loop.scheduler.Cancel(loop.owner.get(), "Tick");
    });
    loop.Frame(0.1);
    loop.Frame(0.1);
    EXPECT_EQ(runs, 2);
    // Moves the clock from 0.2 to 0.5 s, covering the runs due at 0.3, 0.4 and 0.5.
    loop.Frame(0.3);
    EXPECT_EQ(runs, 5) << "a frame three periods long runs it three times";
    EXPECT_TRUE(loop.scheduler.IsPending(loop.owner.get(), "Tick"));
    for (int i = 0; i < 4; ++i) loop.Frame(0.1);
    EXPECT_EQ(runs, 6) << "it cancelled itself on the sixth run";
    EXPECT_FALSE(loop.scheduler.IsPending(loop.owner.get(), "Tick"));

    int everyPass = 0;
    // With a period of 0 the due time never gets past the clock, so catching up needs a limit of
    // one run a pass.
    loop.scheduler.DelayRepeating(loop.owner, "Spin", 0, 0, [&] { ++everyPass; });
    for (int i = 0; i < 3; ++i) loop.Frame(0.1);
    EXPECT_EQ(everyPass, 3) << "a rate of 0 runs once a pass instead of looping forever";
}

TEST(SchedulerDelay, CancelAndIsPendingGoByOwnerAndName) {
    Loop loop;
    const LiveTokenPtr other = MakeLiveToken();
    std::vector<std::string> ran;
    const auto note = [&](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    loop.scheduler.Delay(loop.owner, "Fire", 0.1, note("fire 1"));
    loop.scheduler.Delay(loop.owner, "Fire", 0.2, note("fire 2"));
    loop.scheduler.Delay(loop.owner, "Jump", 0.1, note("jump"));
    loop.scheduler.Delay(other, "Fire", 0.1, note("other fire"));
    loop.scheduler.Delay(other, "Duck", 0.1, note("other duck"));

    loop.scheduler.Cancel(loop.owner.get(), "Fire");
    EXPECT_FALSE(loop.scheduler.IsPending(loop.owner.get(), "Fire")) << "every call of that name goes";
    EXPECT_TRUE(loop.scheduler.IsPending(loop.owner.get(), "Jump"));
    EXPECT_TRUE(loop.scheduler.IsPending(other.get(), "Fire")) << "another owner's call of that name stays";

    loop.scheduler.CancelAll(other.get());
    EXPECT_FALSE(loop.scheduler.IsPendingAny(other.get()));
    EXPECT_TRUE(loop.scheduler.IsPendingAny(loop.owner.get()));

    // Reaches 0.3 s, past the longest delay of 0.2 s, so a call that survived cancelling would
    // show in `ran`.
    for (int i = 0; i < 3; ++i) loop.Frame(0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"jump"});
    EXPECT_FALSE(loop.scheduler.IsPendingAny(loop.owner.get())) << "a call that ran is no longer pending";
}

TEST(SchedulerDelay, CallsOfADeadOwnerNeverRun) {
    Loop loop;
    const LiveTokenPtr victim = MakeLiveToken();
    std::vector<std::string> ran;
    const auto captured = std::make_shared<int>();
    loop.scheduler.Delay(victim, "Late", 0.2, [&, captured] { ran.push_back("late"); });
    // Due far off: its share of `captured` must be released when the dead owner's calls are
    // dropped, not when its time comes.
    loop.scheduler.Delay(victim, "Much later", 100, [captured] {});
    loop.scheduler.Delay(victim, "Real", 0.2, [&] { ran.push_back("real"); }, /*realTime=*/true);
    loop.scheduler.DelayRepeating(victim, "Tick", 0.1, 0.1, [&] { ran.push_back("tick"); });
    loop.Frame(0.1);
    ASSERT_EQ(ran, std::vector<std::string>{"tick"});

    victim->alive = false;
    EXPECT_FALSE(loop.scheduler.IsPendingAny(victim.get()));
    EXPECT_FALSE(loop.scheduler.IsPending(victim.get(), "Late"));
    for (int i = 0; i < 3; ++i) loop.Frame(0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"tick"});
    EXPECT_EQ(captured.use_count(), 1) << "what the dropped calls held is released";

    // Killed by an earlier call of the same pass.
    const LiveTokenPtr second = MakeLiveToken();
    bool secondRan = false;
    // Runs first of the two, so the owner must be checked before each call and not once a pass.
    loop.scheduler.Delay(loop.owner, "Kill", 0, [&] { second->alive = false; });
    loop.scheduler.Delay(second, "Doomed", 0, [&] { secondRan = true; });
    loop.Frame(0.1);
    EXPECT_FALSE(secondRan);

    loop.scheduler.Delay(victim, "Ignored", 0, [&] { ran.push_back("ignored"); });
    loop.Frame(0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"tick"}) << "scheduling on a dead owner does nothing";
}

}  // namespace
}  // namespace engine
