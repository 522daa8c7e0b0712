/*
 * Runs a session-time manager through simulated minutes and compares the events that reach the
 * recording analytics log with the expected milestone names. The manager builds its threshold list
 * at creation, then samples the world's time and moves currentThresholdIndex along the list,
 * sending one event per milestone passed. Several tests repeat the same run for the Coroutine and
 * Update methods, which must give the same events although they sample at different moments. Run
 * takes the simulated length and the step, both in seconds, so the minute counts are multiplied by
 * 60.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "game/ads/ZorvSessionTimeManager.h"
#include "tests/game/ads/AnalyticsTestSupport.h"

using game::ZorvSessionTimeManager;
using testing_support::GameWorld;
using Method = ZorvSessionTimeManager::SessionTimeMethods;

namespace {

// Built outside the world so that the designer-set values are in place at creation.
ZorvSessionTimeManager* AddSessionManager(GameWorld& g, Method method, int maxThreshold = 50) {
    // The threshold list is built from maxSessionThreshold during creation, so a value set after
    // Adopt would come too late. The raw pointer stays valid after the moves, because only the
    // owning pointer changes hands and the object itself stays where it is.
    auto staged = g.world->NewStagedObject("Session");
    auto* m = staged->AddComponent<ZorvSessionTimeManager>();
    m->sessionTimeMethod = method;
    m->maxSessionThreshold = maxThreshold;
    std::vector<std::unique_ptr<engine::Object>> batch;
    batch.push_back(std::move(staged));
    g.world->Adopt(std::move(batch));
    return m;
}

// Returns the first count names in sending order. The count must lie between 0 and 11, the size of
// the list, since the end iterator isn't checked.
std::vector<std::string> Milestones(int count) {
    const std::vector<std::string> all = {
        "Session_2_Minutes",  "Session_5_Minutes",  "Session_10_Minutes", "Session_15_Minutes",
        "Session_20_Minutes", "Session_25_Minutes", "Session_30_Minutes", "Session_35_Minutes",
        "Session_40_Minutes", "Session_45_Minutes", "Session_50_Plus",
    };
    return {all.begin(), all.begin() + count};
}

}  // namespace

// A limit of 12 gives 2, 5 and 10, because 15 would exceed it. The two-minute milestone is there
// even for a limit of 1. No frame is run, so the list and startSession must both be ready straight
// after creation.
TEST(ZorvSessionTimeManager, MilestonesAreTwoMinutesThenEveryFiveUpToTheLast) {
    const struct {
        int maxThreshold;
        std::vector<int> minutes;
    } cases[] = {
        {50, {2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {12, {2, 5, 10}},
        {1, {2}},
        {100, {2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}},  // no names beyond the 50-minute one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxThreshold);
        GameWorld g;
        ZorvSessionTimeManager* m = AddSessionManager(g, Method::Update, c.maxThreshold);
        ASSERT_EQ(m->sessionThresholds.size(), c.minutes.size());
        const auto names = Milestones(static_cast<int>(c.minutes.size()));
        for (std::size_t i = 0; i < c.minutes.size(); ++i) {
            EXPECT_EQ(m->sessionThresholds[i].SessionThreshold, c.minutes[i]);
            EXPECT_EQ(engine::EnumToString(m->sessionThresholds[i].thresholdsState), names[i]);
            EXPECT_FALSE(m->sessionThresholds[i].isDone);
        }
        EXPECT_TRUE(m->startSession);
    }
}

TEST(ZorvSessionTimeManager, ATwelveMinuteSessionSendsTheFirstThreeMilestonesOnceInOrder) {
    for (const Method method : {Method::Coroutine, Method::Update}) {
        SCOPED_TRACE(engine::EnumToString(method));
        GameWorld g;
        ZorvSessionTimeManager* m = AddSessionManager(g, method);
        // 720 seconds pass the milestones at 120, 300 and 600 but not the one at 900, so three are
        // sent and index 3 is the next one due.
        g.Run(12 * 60, 0.25);
        EXPECT_EQ(g.analytics->log.Names(), Milestones(3));
        for (const auto& e : g.analytics->log.events()) EXPECT_TRUE(e.params.empty());
        EXPECT_EQ(m->currentThresholdIndex, 3);
        EXPECT_TRUE(m->sessionThresholds[2].isDone);
        EXPECT_FALSE(m->sessionThresholds[3].isDone);
        // The last sample may lie a little before the end of the run, so the time is given a
        // range. Minutes and seconds are compared exactly, as both must come from that same
        // sample: 719.5 would give 11 and 59.5.
        EXPECT_GE(m->sessionTime, 718.0f);
        EXPECT_LE(m->sessionTime, 720.0f);
        EXPECT_EQ(m->sessionMinutes, std::trunc(m->sessionTime / 60));
        EXPECT_EQ(m->sessionSeconds, std::fmod(m->sessionTime, 60.0f));
    }
}

TEST(ZorvSessionTimeManager, AManagerCreatedLateSendsTheTwoMinuteMilestoneAtItsFirstSample) {
    for (const Method method : {Method::Coroutine, Method::Update}) {
        SCOPED_TRACE(engine::EnumToString(method));
        GameWorld g;
        // Three minutes pass before the manager exists, and they count: session time is the
        // world's time, not the manager's age. At 180 seconds the 120 mark is passed and the 300
        // mark isn't.
        g.Run(3 * 60, 0.25);
        ZorvSessionTimeManager* m = AddSessionManager(g, method);
        EXPECT_TRUE(g.analytics->log.events().empty());
        // The coroutine is given a full second to reach its first sample, while Update takes one
        // on the next 0.25 second step.
        g.Run(method == Method::Coroutine ? 1.0 : 0.25, 0.25);
        EXPECT_EQ(g.analytics->log.Names(), Milestones(1));
        // About 210 seconds by now, still short of 300, so a second event could only be a repeat
        // of the first.
        g.Run(30, 0.25);
        EXPECT_EQ(g.analytics->log.Names(), Milestones(1));
        EXPECT_EQ(m->currentThresholdIndex, 1);
    }
}

TEST(ZorvSessionTimeManager, AfterTheLastMilestoneTheNextSampleStopsSamplingForGood) {
    for (const Method method : {Method::Coroutine, Method::Update}) {
        SCOPED_TRACE(engine::EnumToString(method));
        GameWorld g;
        ZorvSessionTimeManager* m = AddSessionManager(g, method);
        g.Run(50 * 60, 0.5);
        EXPECT_EQ(g.analytics->log.Names(), Milestones(11));
        // The sample that sends the last milestone leaves sampling on. It takes a further sample,
        // with no threshold left, to clear startSession.
        g.Run(2, 0.5);
        EXPECT_FALSE(m->startSession);
        const float lastSample = m->sessionTime;
        g.Run(120, 0.5);
        EXPECT_FLOAT_EQ(m->sessionTime, lastSample) << "still sampling";
        EXPECT_EQ(g.analytics->log.events().size(), 11u);
    }
}

TEST(ZorvSessionTimeManager, AnAnalyticsManagerWithSendingOffHoldsTheEventBackButTheMilestonePasses) {
    GameWorld g;
    auto* analytics = g.world->CreateObject("Analytics")->AddComponent<game::ZorvAnalysisManager>();
    analytics->sendAnalytics = false;
    analytics->SetEnabled(false);  // no start-up: sending stays off
    ZorvSessionTimeManager* m = AddSessionManager(g, Method::Update);
    // At 121 seconds the two-minute milestone is marked done and the index moves on, although no
    // event went out.
    g.Run(2 * 60 + 1, 0.5);
    EXPECT_TRUE(g.analytics->log.events().empty());
    EXPECT_EQ(m->currentThresholdIndex, 1);
    EXPECT_TRUE(m->sessionThresholds[0].isDone);

    analytics->sendAnalytics = true;
    // The clock reaches 301 seconds, just past the five-minute mark. The held-back two-minute
    // event isn't sent afterwards, since its threshold is already behind the index.
    g.Run(3 * 60, 0.5);
    EXPECT_EQ(g.analytics->log.Names(), (std::vector<std::string>{"Session_5_Minutes"}));
}

TEST(ZorvSessionTimeManager, AFailingSendIsLoggedAndSamplingGoesOn) {
    GameWorld g;
    g.analytics->sdk.SetSendFailure("offline");
    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    ZorvSessionTimeManager* m = AddSessionManager(g, Method::Update);
    // 301 seconds cover the marks at 120 and 300. The second error line shows that the first
    // failure neither stopped the sampling nor kept the index on the failed milestone.
    g.Run(5 * 60 + 1, 0.5);
    engine::Log::SetStderr(true);
    EXPECT_TRUE(capture.ContainsError("\"Session_2_Minutes\" failed: offline"));
    EXPECT_TRUE(capture.ContainsError("\"Session_5_Minutes\" failed: offline"));
    EXPECT_EQ(m->currentThresholdIndex, 2);
    EXPECT_TRUE(g.analytics->log.events().empty());
}
