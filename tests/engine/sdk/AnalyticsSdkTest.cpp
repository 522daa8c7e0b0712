#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/EngineAnalytics.h"

using engine::AnalyticsEvent;
using engine::DependencyStatus;

namespace {

struct SdkWorld {
    engine::World world;
    // Declared after the world it is built on, so it is also destroyed before it.
    engine::AnalyticsStandIns standIns{world, nullptr};
};

}  // namespace

TEST(AnalyticsSdk, StandInsAreTheWorldsServices) {
    SdkWorld w;
    // The addresses are compared because a test scripts the objects in standIns, while other code
    // finds them through the world; both must reach the same ones.
    EXPECT_EQ(w.world.Service<engine::AnalyticsSdk>(), &w.standIns.sdk);
    EXPECT_EQ(w.world.Service<engine::EngineAnalytics>(), &w.standIns.engineAnalytics);
    EXPECT_EQ(w.world.Service<engine::AnalyticsLog>(), &w.standIns.log);
    EXPECT_EQ(w.world.Service<engine::SdkEventQueue>(), &w.standIns.queue);
}

TEST(AnalyticsSdk, TheDependencyCheckAnswersOnALaterFrameAsScripted) {
    const struct {
        const char* label;
        engine::AnalyticsSdk::DependencyScript script;
        // An answer is delivered at the start of a frame, before that frame's time is added. With
        // a latency of 0.35 the first four frames deliver at 0, 0.1, 0.2 and 0.3 and leave the
        // check pending; the fifth delivers at 0.4.
        int framesBeforeDone;  // frames of 0.1 s that pass with the check still pending
    } cases[] = {
        {"available", {DependencyStatus::Available, "", 0}, 0},
        {"a problem status", {DependencyStatus::UpdateRequired, "", 0}, 0},
        {"a failing check", {DependencyStatus::Available, "disk on fire", 0}, 0},
        {"with latency", {DependencyStatus::Missing, "", 0.35}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each case starts the clock and the count of checks at zero.
        SdkWorld w;
        w.standIns.sdk.ScriptDependencyCheck(c.script);
        const auto check = w.standIns.sdk.CheckAndFixDependenciesAsync();
        EXPECT_FALSE(check->done()) << "answered inside the call";
        for (int i = 0; i < c.framesBeforeDone; ++i) {
            w.world.Frame(0.1);
            EXPECT_FALSE(check->done()) << "frame " << i;
        }
        w.world.Frame(0.1);
        ASSERT_TRUE(check->done());
        EXPECT_EQ(check->status(), c.script.status);
        // The failing case still carries the status Available, so the status alone doesn't tell
        // whether the check succeeded.
        EXPECT_EQ(check->failed(), !c.script.failure.empty());
        EXPECT_EQ(check->failure(), c.script.failure);
        EXPECT_EQ(w.standIns.sdk.dependencyChecks(), 1);
    }
}

TEST(AnalyticsSdk, EventsReachTheLogWithTypedParameters) {
    SdkWorld w;
    auto& sdk = w.standIns.sdk;
    sdk.LogEvent("NoParam");
    sdk.LogEvent("OneText", "Name", "Desk");
    sdk.LogEvent("OneNumber", "Skins", std::int64_t{7});
    sdk.LogEvent("List", {{"a", "x"}, {"b", 2}});
    const std::vector<AnalyticsEvent> expected = {
        {"sdk", "NoParam", {}},
        {"sdk", "OneText", {{"Name", "Desk"}}},
        {"sdk", "OneNumber", {{"Skins", 7}}},
        {"sdk", "List", {{"a", "x"}, {"b", 2}}},
    };
    // The integer type doesn't matter to the comparison: the std::int64_t 7 that was sent equals
    // the plain 7 expected here.
    EXPECT_EQ(w.standIns.log.events(), expected);
    EXPECT_EQ(sdk.DefaultInstance().name, "[default]");
    // Only the explicit DefaultInstance call counts; the four LogEvent calls before it add
    // nothing.
    EXPECT_EQ(sdk.defaultInstanceFetches(), 1);
}

TEST(AnalyticsSdk, ScriptedSendFailuresThrowAndRecordNothing) {
    SdkWorld w;
    w.standIns.sdk.SetSendFailure("offline");
    w.standIns.engineAnalytics.SetSendFailure("quota");
    EXPECT_THROW(w.standIns.sdk.LogEvent("A"), engine::AnalyticsError);
    EXPECT_THROW(w.standIns.sdk.LogEvent("A", "p", "v"), engine::AnalyticsError);
    // Caught by hand because EXPECT_THROW checks the type but gives no access to the message.
    try {
        w.standIns.engineAnalytics.CustomEvent("B", {{"k", "v"}});
        ADD_FAILURE() << "no throw";
    } catch (const engine::AnalyticsError& e) {
        EXPECT_STREQ(e.what(), "quota");
    }
    // The throw has to come before anything is recorded, or a failed send would look like a sent
    // event.
    EXPECT_TRUE(w.standIns.log.events().empty());

    // Each service holds its own failure, so both are reset before the sends that should succeed.
    w.standIns.sdk.SetSendFailure("");
    w.standIns.engineAnalytics.SetSendFailure("");
    w.standIns.sdk.LogEvent("A");
    w.standIns.engineAnalytics.CustomEvent("B", {{"first", "1"}, {"second", 2}, {"third", 0.5}});
    const std::vector<AnalyticsEvent> expected = {
        {"sdk", "A", {}},
        {"engine", "B", {{"first", "1"}, {"second", 2}, {"third", 0.5}}},
    };
    EXPECT_EQ(w.standIns.log.events(), expected);
}
