#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/sdk/AdTestWorld.h"

namespace {

using testing_ads::AdTestWorld;
using testing_ads::Log;

// Parallel lists: index i is the i-th answer to arrive, not the i-th request made.
struct Loads {
    std::vector<std::shared_ptr<engine::AppOpenAd>> ads;
    std::vector<std::optional<engine::AdError>> errors;
};

void Load(AdTestWorld& w, const std::string& unit, Loads& into) {
    engine::AppOpenSdk& sdk = w.ads->appOpen;
    // The callback runs in a later frame and writes through a reference, so the Loads must still
    // exist then.
    sdk.Load(unit, sdk.CreateDefaultRequest(), [&into](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> e) {
        into.ads.push_back(std::move(ad));
        into.errors.push_back(std::move(e));
    });
}

}  // namespace

TEST(AppOpenSdk, LoadsCompleteLaterInTheOrderTheyComeDue) {
    AdTestWorld w;
    engine::AppOpenSdk& sdk = w.ads->appOpen;
    sdk.ScriptNext({.fill = true, .latencySeconds = 1.0});
    sdk.ScriptNext({.fill = false, .latencySeconds = 0.5});
    sdk.ScriptNext({.fill = true, .latencySeconds = 0.2});
    Loads loads;
    Load(w, "first", loads);
    Load(w, "second", loads);
    Load(w, "third", loads);
    EXPECT_TRUE(loads.ads.empty()) << "never inside the call";
    w.Run(1.1);
    // Answers arrive at 0.2, 0.5 and 1.0 s, which reverses the order of the requests. The unfilled
    // one brings a null ad and an error.
    ASSERT_EQ(loads.ads.size(), 3u);
    EXPECT_EQ(loads.ads[0]->adUnitId(), "third");
    EXPECT_EQ(loads.ads[1], nullptr);
    EXPECT_TRUE(loads.errors[1].has_value());
    EXPECT_EQ(loads.ads[2]->adUnitId(), "first");
    EXPECT_EQ(sdk.loads(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST(AppOpenSdk, AnAdShowsOnce) {
    AdTestWorld w;
    engine::AppOpenSdk& sdk = w.ads->appOpen;
    // Logged into the world's own list, so their order against the focus changes shows.
    sdk.AdOpenedEvent.Subscribe(&w, [&] { w.seen.push_back("AppOpenOpened"); });
    sdk.AdClosedEvent.Subscribe(&w, [&] { w.seen.push_back("AppOpenClosed"); });
    sdk.AdShowFailedEvent.Subscribe(&w, [&](const engine::AdError&) { w.seen.push_back("AppOpenShowFailed"); });
    Loads loads;
    Load(w, "unit", loads);
    w.Run(1.1);
    ASSERT_EQ(loads.ads.size(), 1u);
    sdk.Show(loads.ads[0]);
    EXPECT_TRUE(w.Take().empty());
    w.world->Frame(0.05);
    EXPECT_EQ(w.presenter().kind(), engine::FullScreenAdKind::AppOpen);
    w.Run(2.1);
    EXPECT_EQ(w.Take(), (Log{"focus lost", "AppOpenOpened", "AppOpenClosed", "focus regained"}));
    // A used ad and a null one each fail by event, and neither adds to shows().
    sdk.Show(loads.ads[0]);
    sdk.Show(nullptr);
    w.world->Frame(0.05);
    EXPECT_EQ(w.Take(), (Log{"AppOpenShowFailed", "AppOpenShowFailed"}));
    EXPECT_EQ(sdk.shows(), 1);
}
