#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/sdk/AdTestWorld.h"

namespace {

using testing_ads::AdTestWorld;
using testing_ads::Log;

// Started and with its first rewarded video loaded; what that took is dropped from the log.
void StartUp(AdTestWorld& w) {
    // The start-up answer comes first and the rewarded load follows it, so 1.5 s covers both. A
    // script meant for that first load must be set before this is called.
    w.sdk().Init("key");
    w.Run(1.5);
    w.Take();
}

}  // namespace

TEST(MediationSdk, StartsUpLaterAndThenKeepsARewardedVideoLoadedByItself) {
    // Created before the world so that lines logged while it is being built are captured too.
    engine::LogCapture log;
    AdTestWorld w;
    w.sdk().SetConsent(false);
    w.sdk().Init("secret-app-key");
    EXPECT_TRUE(w.Take().empty()) << "nothing is heard inside a call";
    EXPECT_FALSE(w.sdk().IsRewardedVideoAvailable());
    EXPECT_FALSE(w.sdk().IsInterstitialReady());
    w.Run(0.2);
    EXPECT_EQ(w.Take(), (Log{"InitCompleted", "OfferwallAvailable"}));
    EXPECT_FALSE(w.sdk().IsRewardedVideoAvailable()) << "still loading";
    w.Run(1.1);
    EXPECT_EQ(w.Take(), (Log{"Available(true)", "info:Available"}));
    EXPECT_TRUE(w.sdk().IsRewardedVideoAvailable());

    EXPECT_EQ(w.sdk().appKey(), "secret-app-key");
    EXPECT_EQ(w.sdk().consent(), false);
    // The app key is readable through appKey(), but must not show up in the recorded call
    // arguments or in the log.
    for (const auto& call : w.sdk().calls()) EXPECT_EQ(call.args.find("secret"), std::string::npos);
    EXPECT_FALSE(log.Contains("secret-app-key"));
    EXPECT_EQ(w.sdk().CallCount("Init"), 1);
    // Queries are recorded as calls too: the three checks above make three.
    EXPECT_EQ(w.sdk().CallCount("IsRewardedVideoAvailable"), 3);
}

TEST(MediationSdk, RewardedAdsReportInTheOrderTheScriptGives) {
    engine::AdRequestScript watched, skipped, late, fails;
    skipped.viewer = engine::AdViewer::Skip;
    late.rewardAfterClose = true;
    fails.showFails = true;
    // Shared beginning of the cases in which the ad opens. The ad stops being available as soon as
    // it is on screen, not when it closes.
    const Log open{"focus lost", "RewardedOpened", "info:RewardedOpened", "RewardedStarted", "Impression",
                   "Available(false)", "info:Unavailable"};
    const struct {
        const char* name;
        engine::AdRequestScript script;
        Log shown;  // after the show call, up to the ad's close
    } cases[] = {
        {"watched to the end", watched,
         {"Rewarded", "info:Rewarded", "RewardedEnded", "RewardedClosed", "info:RewardedClosed", "focus regained"}},
        {"closed at 1 s", skipped, {"RewardedClosed", "info:RewardedClosed", "focus regained"}},
        {"reward after the close", late,
         {"RewardedEnded", "RewardedClosed", "info:RewardedClosed", "Rewarded", "info:Rewarded", "focus regained"}},
        {"show failure", fails, {"RewardedShowFailed", "info:RewardedShowFailed", "Available(false)", "info:Unavailable"}},
    };
    // A new world for each case, so no script, loaded ad or log line carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdTestWorld w;
        w.sdk().ScriptNext(engine::AdFormat::Rewarded, c.script);  // taken by the first load
        w.sdk().Init("key");
        w.Run(1.5);
        w.Take();
        ASSERT_TRUE(w.sdk().IsRewardedVideoAvailable());
        w.sdk().ShowRewardedVideo();
        EXPECT_TRUE(w.Take().empty());
        // The show takes the ad inside the call, although nothing has been heard yet.
        EXPECT_FALSE(w.sdk().IsRewardedVideoAvailable()) << "used by the show";
        w.Run(8.0);
        // A failed show never opens the ad, so its log has neither the shared beginning nor any
        // focus change.
        Log expected = c.script.showFails ? Log{} : open;
        expected.insert(expected.end(), c.shown.begin(), c.shown.end());
        // and then loaded again by itself
        expected.insert(expected.end(), {"Available(true)", "info:Available"});
        EXPECT_EQ(w.Take(), expected);
        EXPECT_FALSE(w.presenter().showing());
    }
}

TEST(MediationSdk, NothingLoadedMeansFailedShowsAndAShowBeforeStartUpFailsToo) {
    AdTestWorld w;
    w.sdk().ShowRewardedVideo();
    w.sdk().ShowInterstitial();
    w.world->Frame(0.05);
    // Shows before Init do not fail silently: they answer with an event in the next frame.
    EXPECT_EQ(w.Take(), (Log{"RewardedShowFailed", "info:RewardedShowFailed", "InterstitialShowFailed"}));

    engine::AdRequestScript nofill;
    nofill.fill = false;
    w.sdk().Script(engine::AdFormat::Rewarded, nofill);
    w.sdk().Script(engine::AdFormat::Interstitial, nofill);
    w.sdk().Init("key");
    w.Run(0.2);
    w.sdk().LoadInterstitial();
    w.Run(1.5);
    // A load without fill is still announced as Available(false), even though nothing was
    // available before it.
    EXPECT_EQ(w.Take(), (Log{"InitCompleted", "OfferwallAvailable", "Available(false)", "info:Unavailable",
                             "InterstitialLoadFailed"}));
    EXPECT_FALSE(w.sdk().IsRewardedVideoAvailable());
    w.sdk().ShowRewardedVideo();
    w.Run(0.1);
    EXPECT_EQ(w.Take(), (Log{"RewardedShowFailed", "info:RewardedShowFailed"}));
}

TEST(MediationSdk, AnInterstitialLoadsShowsOnceAndCloses) {
    AdTestWorld w;
    StartUp(w);
    w.sdk().LoadInterstitial();
    w.Run(1.1);
    EXPECT_EQ(w.Take(), (Log{"InterstitialReady"}));
    ASSERT_TRUE(w.sdk().IsInterstitialReady());
    w.sdk().ShowInterstitial();
    // Used up inside the call, before the opened event arrives.
    EXPECT_FALSE(w.sdk().IsInterstitialReady());
    w.Run(2.5);
    EXPECT_EQ(w.Take(), (Log{"focus lost", "InterstitialOpened", "InterstitialShowSucceeded",
                             "info:InterstitialShowSucceeded", "Impression", "InterstitialClosed", "focus regained"}));
}

TEST(MediationSdk, TheOfferwallCreditsOnClose) {
    AdTestWorld w;
    w.sdk().SetOfferwallAvailable(true);
    StartUp(w);
    engine::AdRequestScript script;
    // Amounts handed over with the credit event. The log keeps event names only, so what is
    // checked below is that the credit comes after the opening and before the close.
    script.credits = {{"credits", "5"}, {"totalCredits", "12"}};
    w.sdk().ScriptNext(engine::AdFormat::Offerwall, script);
    ASSERT_TRUE(w.sdk().IsOfferwallAvailable());
    w.sdk().ShowOfferwall();
    w.Run(2.5);
    EXPECT_EQ(w.Take(), (Log{"focus lost", "OfferwallOpened", "OfferwallCredited", "OfferwallClosed", "focus regained"}));
}

TEST(MediationSdk, TheOneBannerLoadsShowsHidesAndComesBackWithoutALoad) {
    AdTestWorld w;
    StartUp(w);
    w.sdk().LoadBanner(engine::BannerSize::Standard(), engine::BannerPosition::BOTTOM);
    EXPECT_FALSE(w.presenter().bannerShowing());
    w.Run(1.1);
    EXPECT_EQ(w.Take(), (Log{"BannerLoaded", "BannerPresented", "Impression"}));
    ASSERT_TRUE(w.presenter().bannerShowing());
    const engine::Rect strip = w.presenter().bannerArea();
    EXPECT_FLOAT_EQ(strip.width, 320.0f);  // the 540-wide screen of a headless run
    EXPECT_FLOAT_EQ(strip.height, 50.0f);
    // The bottom strip starts at y 0, so y grows upwards; the top one further down starts at 960 -
    // 90 = 870.
    EXPECT_FLOAT_EQ(strip.y, 0.0f);

    w.sdk().HideBanner();
    EXPECT_FALSE(w.presenter().bannerShowing());
    w.sdk().DisplayBanner();
    // Hiding and displaying change the presenter at once; only the presented event waits for a
    // frame.
    EXPECT_TRUE(w.presenter().bannerShowing());
    w.Run(0.1);
    EXPECT_EQ(w.Take(), (Log{"BannerPresented"}));
    EXPECT_EQ(w.sdk().CallCount("LoadBanner"), 1);

    // Adaptive, at the top; hidden while it loads, it stays hidden once loaded.
    w.sdk().LoadBanner(engine::BannerSize::Custom(320, 90, true), engine::BannerPosition::TOP);
    w.sdk().HideBanner();
    w.Run(1.1);
    EXPECT_EQ(w.Take(), (Log{"BannerLoaded"}));
    EXPECT_FALSE(w.presenter().bannerShowing());
    w.sdk().DisplayBanner();
    EXPECT_FLOAT_EQ(w.presenter().bannerArea().height, 90.0f);
    EXPECT_FLOAT_EQ(w.presenter().bannerArea().y, 960.0f - 90.0f);
    // LoadBanner, HideBanner and DisplayBanner are the last three recorded calls, so the load sits
    // at size - 3.
    EXPECT_EQ(w.sdk().calls()[w.sdk().calls().size() - 3].args, "320x90 adaptive,TOP");
    w.Run(0.1);
    EXPECT_EQ(w.Take(), (Log{"BannerPresented"}));

    // Destroyed while a load is out: the late answer is dropped and display shows nothing.
    w.sdk().LoadBanner(engine::BannerSize::Standard(), engine::BannerPosition::BOTTOM);
    w.sdk().DestroyBanner();
    w.Run(1.1);
    w.sdk().DisplayBanner();
    EXPECT_TRUE(w.Take().empty());
    EXPECT_FALSE(w.presenter().bannerShowing());
}

TEST(MediationSdk, AListenerRemovedByOwnerHearsNothingMore) {
    AdTestWorld w;
    int heard = 0;
    // Its address is all that matters: it is the identity under which the listeners are filed.
    const int owner = 0;
    w.sdk().events.SdkInitializationCompletedEvent.Subscribe(&owner, [&] { ++heard; });
    w.sdk().events.RewardedVideoAvailabilityChangedEvent.Subscribe(&owner, [&](bool) { ++heard; });
    w.sdk().events.UnsubscribeAll(&owner);
    // Raises both events subscribed to above, so a listener left behind would be counted.
    StartUp(w);
    EXPECT_EQ(heard, 0);
}
