// The ads facade: one callback per rewarded request, the reward flag, the level-end policy, the
// refocus rule and the banner, against the SDK stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdk/AppOpenSdk.h"
#include "engine/sdk/MediationSdk.h"
#include "game/ads/AdConstants.h"
#include "game/progress/GameConstants.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsParts;
using ads_test::AdsWorld;
using ads_test::Answers;
using game::AdController;
using game::GameConstants;

constexpr double kLoaded = 2.0;    // every stand-in load has answered
constexpr double kAdOver = 8.0;    // any full-screen ad has come and gone

// heard collects a letter per callback: c for complete, s for skip, n for no ad. One letter
// therefore proves both which callback ran and that it ran once.
TEST(RewardedRequest, EachOutcomeRunsExactlyOneCallbackAndThenNothingIsPending) {
    const struct {
        const char* name;
        engine::AdRequestScript script;
        const char* heard;
    } cases[] = {
        {"watched", {}, "c"},
        {"closed early", {.viewer = engine::AdViewer::Skip}, "s"},
        {"no fill", {.fill = false}, "n"},
        {"show fails", {.showFails = true}, "n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        // The script has to be in place before the Run below, in which the ad is loaded.
        w.sdk().Script(engine::AdFormat::Rewarded, c.script);
        w.Run(kLoaded);
        Answers a;
        w.facade->ShowRewardedAd(a.complete(), a.noAd(), a.skip());
        w.Run(kAdOver);
        EXPECT_EQ(a.heard, c.heard);
        // Later outcomes find nothing pending.
        AdController::gaveRewardMethod.Raise();
        AdController::noRewardedVideoMethod.Raise();
        AdController::cancelRewardedAdMethod.Raise();
        EXPECT_EQ(a.heard, c.heard);
    }
}

// Without a controller the facade keeps none of the three callbacks, so the outcomes raised by
// hand find nothing to run.
TEST(RewardedRequest, WithoutAnAdControllerNoCallbackEverRuns) {
    AdsWorld w(AdsParts{.controller = false});
    w.Run(kLoaded);
    Answers a;
    w.facade->ShowRewardedAd(a.complete(), a.noAd(), a.skip());
    EXPECT_FALSE(w.facade->OnRewardComplete || w.facade->OnNoRWAdAvailable || w.facade->OnRwSkip);
    AdController::gaveRewardMethod.Raise();
    AdController::noRewardedVideoMethod.Raise();
    w.Run(kAdOver);
    EXPECT_EQ(a.heard, "");
    EXPECT_FALSE(w.facade->isRwAdAvailable());
}

// The facade holds one set of callbacks. The second request overwrites the first one's, finds the
// only ad taken, answers n and leaves nothing pending, so the end of the first ad grants nothing
// and RWFlag stays false.
TEST(RewardedRequest, ASecondRequestReplacesThePendingOneAndTheFirstAdEndsWithoutACallback) {
    AdsWorld w;
    w.Run(kLoaded);
    Answers first, second;
    w.facade->ShowRewardedAd(first.complete(), first.noAd(), first.skip());
    w.facade->ShowRewardedAd(second.complete(), second.noAd(), second.skip());  // the one ad is taken
    EXPECT_EQ(second.heard, "n");
    w.Run(kAdOver);  // the first ad is watched to its end
    EXPECT_EQ(first.heard, "");
    EXPECT_EQ(second.heard, "n");
    EXPECT_FALSE(GameConstants::RWFlag);
}

// The facade clears its pending callbacks after running one, and that also wipes those a nested
// request has just stored. Only an answer given at once, inside the nested call, gets through.
TEST(RewardedRequest, ARequestMadeInsideACallbackIsDropped) {
    {
        SCOPED_TRACE("the inner request finds no ad: it hears that at once");
        AdsWorld w;
        w.Run(kLoaded);
        Answers outer, inner;
        w.facade->ShowRewardedAd([&] { outer.heard += 'c'; w.facade->ShowRewardedAd(inner.complete(), inner.noAd(), inner.skip()); },
                                 outer.noAd(), outer.skip());
        w.Run(kAdOver);
        EXPECT_EQ(outer.heard, "c");
        EXPECT_EQ(inner.heard, "n");
    }
    {
        SCOPED_TRACE("the inner request shows an ad: it is cleared and hears nothing");
        AdsWorld w;
        w.Run(kLoaded);
        Answers inner;
        // Sets the callback directly and raises the reward by hand, so the loaded ad is still
        // unused when the inner request asks for it.
        w.facade->OnRewardComplete = [&] { w.facade->ShowRewardedAd(inner.complete(), inner.noAd(), inner.skip()); };
        AdController::gaveRewardMethod.Raise();
        EXPECT_EQ(w.sdk().CallCount("ShowRewardedVideo"), 1);
        w.Run(kAdOver);
        EXPECT_EQ(inner.heard, "");
    }
}

// The first ad closes before its reward is reported, so the close counts as a skip and the reward
// stays recorded. The second ad is skipped, but its close finds that record and completes: s, then
// c.
TEST(RewardedRequest, ALateRewardMakesThatCloseASkipAndTheNextCloseGrants) {
    AdsWorld w;
    w.sdk().ScriptNext(engine::AdFormat::Rewarded, {.rewardAfterClose = true});
    w.sdk().ScriptNext(engine::AdFormat::Rewarded, {.viewer = engine::AdViewer::Skip});
    w.Run(kLoaded);
    Answers first, second;
    w.facade->ShowRewardedAd(first.complete(), first.noAd(), first.skip());
    w.Run(kAdOver);
    EXPECT_EQ(first.heard, "s");
    w.facade->ShowRewardedAd(second.complete(), second.noAd(), second.skip());
    w.Run(kAdOver);
    EXPECT_EQ(second.heard, "c");  // closed early, yet the earlier late report pays
}

TEST(RewardedRequest, ADisabledAndReEnabledFacadeAnswersOnce) {
    AdsWorld w;
    w.facade->SetEnabled(false);
    w.facade->SetEnabled(true);
    w.Run(kLoaded);
    Answers a;
    w.facade->ShowRewardedAd(a.complete(), a.noAd(), a.skip());
    w.Run(kAdOver);
    EXPECT_EQ(a.heard, "c");
    // One subscriber after switching off and on: a subscription left over from before would make
    // this 2.
    EXPECT_EQ(AdController::gaveRewardMethod.size(), 1u);
}

// Whether the facade asked for an interstitial or showed an app-open ad during `act`.
struct LevelEndAd {
    bool interstitial = false;
    bool appOpen = false;
    friend bool operator==(const LevelEndAd&, const LevelEndAd&) = default;
};

// Reports what act set off by comparing the SDK counters from before and after it. An interstitial
// counts as soon as the SDK is asked whether one is ready, shown or not. An app-open ad counts
// only when it goes up, so the caller has to run the loads first.
template <class Act>
LevelEndAd Observe(AdsWorld& w, Act act) {
    const int asked = w.sdk().CallCount("IsInterstitialReady");
    const int shown = w.appOpenSdk().shows();
    act();
    w.Frame();  // an app-open ad goes up on the next frame
    return {w.sdk().CallCount("IsInterstitialReady") > asked, w.appOpenSdk().shows() > shown};
}

constexpr LevelEndAd kNothing{false, false};
constexpr LevelEndAd kInterstitial{true, false};
constexpr LevelEndAd kAppOpen{false, true};

// In these rows multiples of 3 from 6 up ask for an interstitial, and the other multiples of 4
// show an app-open ad. Level 12 is both, and the interstitial wins; level 3 gets nothing.
TEST(LevelEndPolicy, AWinAsksByTheStoredLevel) {
    const struct {
        int level;
        LevelEndAd ad;
    } cases[] = {{1, kNothing},       {2, kNothing},       {3, kNothing},       {5, kNothing},       {7, kNothing},
                 {10, kNothing},      {4, kAppOpen},       {8, kAppOpen},       {16, kAppOpen},      {20, kAppOpen},
                 {28, kAppOpen},      {6, kInterstitial},  {9, kInterstitial},  {12, kInterstitial}, {15, kInterstitial},
                 {24, kInterstitial}, {27, kInterstitial}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        AdsWorld w;
        w.Run(kLoaded);
        GameConstants::SetCurrentLevel(c.level);
        EXPECT_EQ(Observe(w, [&] { w.facade->ShowLevelWinAd(); }), c.ad);
    }
}

// With ADS_KEY at 0 the SDK isn't even asked whether an interstitial is ready at level 6. Level 4
// still shows its app-open ad.
TEST(LevelEndPolicy, TheAdsSwitchStopsTheInterstitialButNotTheAppOpenAd) {
    for (const auto& [level, ad] : {std::pair{6, kNothing}, std::pair{4, kAppOpen}}) {
        SCOPED_TRACE("level " + std::to_string(level));
        AdsWorld w;
        w.Run(kLoaded);
        w.store().SetInt("ADS_KEY", 0);
        GameConstants::SetCurrentLevel(level);
        EXPECT_EQ(Observe(w, [&] { w.facade->ShowLevelWinAd(); }), ad);
    }
}

// A loss and a retry follow one rule in these rows: attempts divisible by 4, 0 included, show an
// app-open ad, the other even numbers ask for an interstitial, and odd ones, -1 among them, do
// nothing. So 4 gives an app-open ad and 6 an interstitial.
TEST(LevelEndPolicy, ALossAndARetryAskByTheStoredAttempts) {
    const struct {
        int attempts;
        LevelEndAd ad;
    } cases[] = {{-1, kNothing}, {0, kAppOpen}, {1, kNothing}, {2, kInterstitial}, {3, kNothing},
                 {4, kAppOpen},  {6, kInterstitial}, {8, kAppOpen}, {10, kInterstitial}};
    for (const auto& c : cases) {
        for (const bool retry : {false, true}) {
            SCOPED_TRACE((retry ? "retry, attempts " : "loss, attempts ") + std::to_string(c.attempts));
            AdsWorld w;
            w.Run(kLoaded);
            w.store().SetInt(GameConstants::getKey(GameConstants::levelAttemptsKey), c.attempts);
            EXPECT_EQ(Observe(w, [&] { retry ? w.facade->ShowRetryAd() : w.facade->ShowLevelFailAd(); }), c.ad);
        }
    }
}

// Level 6 would otherwise ask for an interstitial at once. Each phase start under RWFlag calls
// SetAttemptsrecorded, and the third such call ends the hold: starts 1 and 2 give nothing, start 3
// asks. The claim popup is held back in the same way.
TEST(LevelEndPolicy, AGrantedRewardHoldsLevelEndAdsUntilTheThirdPhaseStartAfterIt) {
    AdsWorld w;
    w.Run(kLoaded);
    GameConstants::SetCurrentLevel(6);
    Answers a;
    w.facade->ShowRewardedAd(a.complete(), a.noAd(), a.skip());
    w.Run(kAdOver);
    ASSERT_EQ(a.heard, "c");
    ASSERT_TRUE(GameConstants::RWFlag);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("hole-phase start " + std::to_string(start));
        if (GameConstants::RWFlag) GameConstants::SetAttemptsrecorded();  // as each phase start does
        const LevelEndAd expected = start < 3 ? kNothing : kInterstitial;
        EXPECT_EQ(Observe(w, [&] { w.facade->ShowLevelWinAd(); }), expected);
        EXPECT_EQ(Observe(w, [&] { w.facade->ShowClaimPopupAd(); }).interstitial, start == 3);
    }
}

// The ad is watched to its end, but RWFlag goes up only along with a completion callback, so a
// null one holds back no level-end ads.
TEST(LevelEndPolicy, AGrantWithAnEmptyCompletionSetsNoFlag) {
    AdsWorld w;
    w.Run(kLoaded);
    Answers a;
    w.facade->ShowRewardedAd(nullptr, a.noAd(), a.skip());
    w.Run(kAdOver);
    EXPECT_EQ(a.heard, "");
    EXPECT_FALSE(GameConstants::RWFlag);
}

// IsAdWasShowing decides what a focus return does. An ad that was up raises it, the return after
// that ad uses it up and shows nothing, and the next return finds it false and shows an app-open
// ad.
TEST(Refocus, ReturningFromAFullScreenAdShowsNoAppOpenAdAndTheNextReturnDoes) {
    AdsWorld w;
    w.Run(kLoaded);
    Answers a;
    w.facade->ShowRewardedAd(a.complete(), a.noAd(), a.skip());
    w.Run(kAdOver);  // the presenter reports focus lost and regained around the ad
    EXPECT_EQ(w.appOpenSdk().shows(), 0);
    EXPECT_FALSE(game::AdConstants::IsAdWasShowing);

    w.g.world->SetFocus(false);
    w.g.world->SetFocus(true);
    w.Frame();
    EXPECT_EQ(w.appOpenSdk().shows(), 1);
    EXPECT_EQ(w.Sent("ad_app_open"), 1);
    EXPECT_TRUE(game::AdConstants::IsAdWasShowing);  // its own return asks for no other
}

TEST(Refocus, AShownAppOpenAdIsDroppedAndTheIdsLoadAgainSoNoRefocusReportsAnAdThatCannotShow) {
    AdsWorld w;
    w.g.ads->settings.appOpenAdUnitIds = {"first", "second"};
    w.Run(kLoaded);
    ASSERT_EQ(w.appOpenSdk().loads(), (std::vector<std::string>{"first", "second"}));
    w.facade->ShowAppOpenAd();
    // Read before any further frame: the show itself asks for both ids again, without waiting for
    // the ad to close.
    EXPECT_EQ(w.appOpenSdk().loads(), (std::vector<std::string>{"first", "second", "first", "second"}));
    w.Frame();
    w.facade->ShowAppOpenAd();  // while it is up: the fresh one has not loaded, nothing is reported
    w.Run(kAdOver);             // its close brings focus back, which asks for no other ad
    EXPECT_EQ(w.appOpenSdk().shows(), 1);
    EXPECT_EQ(w.Sent("ad_app_open"), 1);
    w.facade->ShowAppOpenAd();  // the fresh one
    w.Frame();
    EXPECT_EQ(w.appOpenSdk().shows(), 2);
    EXPECT_EQ(w.Sent("ad_app_open"), 2);
}

// isBannerLoaded outlives a hide, so the second show displays the banner already loaded. Over both
// shows the SDK gets one LoadBanner and one DisplayBanner call.
TEST(Banner, LoadsOnceShowsHidesAndShowsAgainWithoutANewLoad) {
    AdsWorld w;
    w.Run(0.5);
    w.facade->ShowBannerAds();
    EXPECT_EQ(w.sdk().CallCount("LoadBanner"), 1);
    w.Run(kLoaded);
    EXPECT_TRUE(w.presenter().bannerShowing());
    EXPECT_TRUE(w.controller->isBannerLoaded);
    EXPECT_EQ(w.Sent("ad_banner"), 2);  // loaded, then presented

    w.facade->HideBannerAds();
    w.Run(0.1);
    EXPECT_FALSE(w.presenter().bannerShowing());
    EXPECT_TRUE(w.controller->isBannerLoaded);

    w.facade->ShowBannerAds();
    w.Run(0.5);
    EXPECT_TRUE(w.presenter().bannerShowing());
    EXPECT_EQ(w.sdk().CallCount("LoadBanner"), 1);
    EXPECT_EQ(w.sdk().CallCount("DisplayBanner"), 1);
}

// ADS_KEY gates the show but not the hide, so a banner already up when ads are switched off can
// still be taken down.
TEST(Banner, WithAdsOffNoBannerIsAskedForButAHideStillReachesTheSdk) {
    AdsWorld w;
    w.store().SetInt("ADS_KEY", 0);
    w.Run(0.5);
    w.facade->ShowBannerAds();
    w.facade->HideBannerAds();
    EXPECT_EQ(w.sdk().CallCount("LoadBanner"), 0);
    EXPECT_EQ(w.sdk().CallCount("HideBanner"), 1);
}

}  // namespace
