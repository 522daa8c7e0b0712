/*
 * Checks how the game clock turns real frame lengths into fixed steps. BeginFrame takes a frame's
 * real seconds and returns how many fixed steps the caller has to run; what is left of a step
 * stays in the same Time object for the next call. So every test starts with its own Time, and the
 * table test makes one per case.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr double kStep = Time::kFixedDeltaTime;

TEST(Time, FixedStepsRunWholeStepsAndCarryTheRest) {
    const struct {
        const char* name;
        double scale;
        std::vector<double> frames;
        std::vector<int> steps;
    } cases[] = {
        {"less than a step is carried to the next frame", 1, {0.5 * kStep, 0.5 * kStep}, {0, 1}},
        {"the remainder of several steps survives", 1, {2.5 * kStep, 0.5 * kStep}, {2, 1}},
        {"half speed needs twice the real time", 0.5, {kStep, kStep, 2 * kStep}, {0, 1, 1}},
        {"double speed takes two steps a frame", 2, {kStep, kStep}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time time;
        time.SetTimeScale(c.scale);
        for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(time.BeginFrame(c.frames[i]), c.steps[i]) << "frame " << i;
    }
}

// 1/60 has no exact binary form, so a sum can land a hair below a step boundary and must still
// count as a step. The 600 frames last 10 s, which 500 steps of 0.02 s fill.
TEST(Time, RoundingNeverLosesAStep) {
    Time time;
    int steps = 0;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(time.BeginFrame(kStep), 1) << "frame " << i;
    for (int i = 0; i < 600; ++i) steps += time.BeginFrame(1.0 / 60.0);
    EXPECT_EQ(steps, 500);  // 10 s of 60 Hz frames
}

TEST(Time, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Time time;
    time.SetTimeScale(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(time.BeginFrame(0.1), 0);
    EXPECT_EQ(time.time(), 0);
    EXPECT_EQ(time.deltaTime(), 0);
    EXPECT_NEAR(time.unscaledTime(), 0.3, 1e-12);
    EXPECT_EQ(time.frameCount(), 3);

    time.SetTimeScale(-1);  // a negative scale would run time backwards
    EXPECT_EQ(time.timeScale(), 0);
}

TEST(Time, AStallIsClamped) {
    Time time;
    EXPECT_EQ(time.BeginFrame(5.0), 16);  // a third of a second of game time at most
    EXPECT_NEAR(time.deltaTime(), Time::kMaximumDeltaTime, 1e-12);
    EXPECT_EQ(time.unscaledDeltaTime(), 5.0);
    EXPECT_NEAR(time.time(), Time::kMaximumDeltaTime, 1e-12);

    // Faster than the step cap can serve: the backlog is dropped, not carried into the next frames.
    Time fast;
    fast.SetTimeScale(3);
    EXPECT_EQ(fast.BeginFrame(5.0), Time::kMaxFixedStepsPerFrame);
    // A frame of length 0 adds no time, so a step here can only come from what the capped frame
    // left behind: at most one, then none.
    EXPECT_LE(fast.BeginFrame(0), 1);
    EXPECT_EQ(fast.BeginFrame(0), 0);
}

TEST(Time, InsideAFixedStepTheClocksReadTheStep) {
    Time time;
    // 0.05 s holds two steps of 0.02 s and leaves 0.01 s over, so time() ends ahead of
    // fixedTime().
    ASSERT_EQ(time.BeginFrame(0.05), 2);
    for (int i = 1; i <= 2; ++i) {
        time.BeginFixedStep();
        EXPECT_TRUE(time.inFixedStep());
        EXPECT_EQ(time.deltaTime(), kStep);
        EXPECT_NEAR(time.time(), i * kStep, 1e-12);
        time.EndFixedStep();
    }
    EXPECT_NEAR(time.deltaTime(), 0.05, 1e-12);
    EXPECT_NEAR(time.time(), 0.05, 1e-12);
    EXPECT_NEAR(time.fixedTime(), 2 * kStep, 1e-12);
}

}  // namespace
}  // namespace engine
