// App-open ads and consent: start-up from the consent event, which load's ad is kept, what a show
// needs, and the tracking-consent script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/AppOpenSdk.h"
#include "game/ads/AppTrackingTransparencyExample.h"
#include "game/ads/IAppOpenAdManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsParts;
using ads_test::AdsWorld;

constexpr std::string_view kNoConsentManager = "the consent manager script (AdConsentManager) was not found";

// Borrows the back end from the component that owns it. The result is null when there is no
// manager or it is of another type, so callers check it before heldAd().
const game::AppOpenAdBackEnd* BackEnd(const AdsWorld& w) {
    return dynamic_cast<const game::AppOpenAdBackEnd*>(w.appOpen->appOpenAdManager.get());
}

// No frame runs before the show, so the consent event has not fired. The two seconds after it
// would bring out a show that was only delayed.
TEST(AppOpen, AShowBeforeStartUpWritesTheErrorLineAndShowsNothing) {
    AdsWorld w;
    engine::LogCapture log;
    w.appOpen->ShowAppOpenAd();  // before the consent event, as a very early refocus would
    EXPECT_TRUE(log.ContainsError(kNoConsentManager));
    w.Run(2.0);
    EXPECT_EQ(w.appOpenSdk().shows(), 0);
}

// Completion order decides, not the order of the ids. With latencies 0.3 and 1.0 the second id
// finishes last and is kept; with 1.0 and 0.3 the first one is.
TEST(AppOpen, OfTwoIdsTheAdOfTheLaterCompletionIsKept) {
    const struct {
        double firstLatency;
        double secondLatency;
        const char* kept;
    } cases[] = {{0.3, 1.0, "second"}, {1.0, 0.3, "first"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        AdsWorld w;
        // The ids and scripts have to be set before the first frame, which asks for the loads.
        // Each ScriptNext answers one load, in id order.
        w.g.ads->settings.appOpenAdUnitIds = {"first", "second"};
        w.appOpenSdk().ScriptNext({.latencySeconds = c.firstLatency});
        w.appOpenSdk().ScriptNext({.latencySeconds = c.secondLatency});
        w.Run(2.0);
        ASSERT_NE(BackEnd(w), nullptr);
        ASSERT_NE(BackEnd(w)->heldAd(), nullptr);
        EXPECT_EQ(BackEnd(w)->heldAd()->adUnitId(), c.kept);
    }
}

TEST(AppOpen, AShowWhileTheLoadRunsSendsNothing) {
    AdsWorld w;
    w.Run(0.2);
    w.appOpen->ShowAppOpenAd();
    w.Run(0.2);
    EXPECT_EQ(w.appOpenSdk().shows(), 0);
    EXPECT_EQ(w.Sent("ad_app_open"), 0);
}

// The first frame fires consent and loads the one default id; the second firing loads it again,
// hence two loads. An empty id list goes through the same start-up with no load and no ad to show.
TEST(AppOpen, ConsentFiringTwiceLoadsTheIdsTwiceAndAnEmptyListLoadsNothing) {
    AdsWorld w;
    w.Frame();
    w.consent->OnTrackingAccepted();
    EXPECT_EQ(w.appOpenSdk().loads().size(), 2u);

    AdsWorld empty;
    empty.g.ads->settings.appOpenAdUnitIds.clear();
    empty.Run(2.0);
    EXPECT_TRUE(empty.appOpenSdk().loads().empty());
    empty.appOpen->ShowAppOpenAd();
    empty.Frame();
    EXPECT_EQ(empty.appOpenSdk().shows(), 0);
}

TEST(AppOpen, WithoutTheConsentComponentBesideItAdsLoadButNeverShow) {
    AdsWorld w(AdsParts{.consent = false});
    engine::LogCapture log;
    // Nothing fires consent in this world, so start-up is called by hand. It logs the missing
    // component and still loads; the show logs it a second time and stops.
    w.appOpen->StartAppOpenManager();
    EXPECT_EQ(log.Count(kNoConsentManager), 1);
    w.Run(2.0);
    EXPECT_EQ(w.appOpenSdk().loads().size(), 1u);
    w.appOpen->ShowAppOpenAd();
    w.Frame();
    EXPECT_EQ(log.Count(kNoConsentManager), 2);
    EXPECT_EQ(w.appOpenSdk().shows(), 0);
}

// The load is still under way when its component is destroyed, so its completion has no owner left
// to hand the ad to.
TEST(AppOpen, ALoadThatCompletesAfterItsComponentIsGoneFindsNothingToFill) {
    AdsWorld w;
    w.Frame();  // the loads are asked for
    w.g.world->Destroy(w.ads.Get());
    w.Run(2.0);  // their completions arrive
    EXPECT_EQ(w.appOpenSdk().loads().size(), 1u);
    EXPECT_EQ(w.appOpenSdk().shows(), 0);
}

TEST(TrackingConsent, ActivatesTheConsentObjectFiresConsentEarlyAndReportsItsAnswer) {
    testing_support::GameWorld g;
    auto consentObject = g.world->NewStagedObject("Consent");
    auto* consent = consentObject->AddComponent<game::AdConsentManager>();
    int fired = 0;
    consent->onConsentDone.AddListener([&] { ++fired; });
    consentObject->SetActive(false);
    auto tracking = g.world->NewStagedObject("Tracking");
    auto* script = tracking->AddComponent<game::AppTrackingTransparencyExample>();
    script->adconsentManager = consent;
    // Taken before the move below, which leaves consentObject empty.
    engine::Object* consentHost = consentObject.get();
    // Both objects are staged outside the running world and adopted together, so the link between
    // them is set before any frame runs.
    std::vector<std::unique_ptr<engine::Object>> batch;
    batch.push_back(std::move(consentObject));
    batch.push_back(std::move(tracking));
    g.world->Adopt(std::move(batch));
    g.Frames(1);
    EXPECT_TRUE(consentHost->activeSelf());
    EXPECT_EQ(fired, 2);  // early, and before the consent component's first frame

    script->appTracking("authorized");
    ASSERT_FALSE(g.analytics->log.events().empty());
    const auto& sent = g.analytics->log.events().back();
    EXPECT_EQ(sent.name, "AppTracking");
    EXPECT_EQ(sent.backend, "engine");
    ASSERT_EQ(sent.params.size(), 1u);
    // The parameter's name is the app version and its value the tracking answer.
    EXPECT_EQ(sent.params[0].name, g.platform.appVersion);
    EXPECT_EQ(sent.params[0].value, engine::AnalyticsValue(std::string("authorized")));
}

}  // namespace
