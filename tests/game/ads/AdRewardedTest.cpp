// Rewarded ads through the controller: the show path, the reward decision at each close, the late
// reward, and the offerwall's no-ad answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/sdk/MediationSdk.h"
#include "game/ads/AdConstants.h"
#include "game/ads/InappReviewManager.h"
#include "game/progress/WeaponManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using game::AdConstants;
using game::AdController;

// Counts the two decision events and the no-ad event.
struct Outcomes {
    // The three totals start at zero with each object, which is why the tests make one per case.
    int granted = 0;
    int cancelled = 0;
    int noAd = 0;
    Outcomes() {
        // The events are static and outlive this object. A handler is found again by its owner and
        // name, so the destructor has to use exactly these pairs.
        AdController::gaveRewardMethod.Add(this, "granted", [this] { ++granted; });
        AdController::cancelRewardedAdMethod.Add(this, "cancelled", [this] { ++cancelled; });
        AdController::noRewardedVideoMethod.Add(this, "noAd", [this] { ++noAd; });
    }
    // Without this, a raise in a later test would call lambdas that hold a dangling pointer.
    ~Outcomes() {
        AdController::gaveRewardMethod.Remove(this, "granted");
        AdController::cancelRewardedAdMethod.Remove(this, "cancelled");
        AdController::noRewardedVideoMethod.Remove(this, "noAd");
    }
};

void SetCheat(AdsWorld& w, bool on) {
    engine::Object* registry = w.g.world->CreateObject("Registry");
    // The manager is added in both cases, so "off" is tested as a manager with the switch off, not
    // as a missing one.
    registry->AddComponent<game::WeaponManager>()->isCheatBuild = on;
}

TEST(RewardDecision, ACloseGrantsWhenTheRewardCameFirstOrTheDeveloperSwitchIsOn) {
    const struct {
        const char* name;
        bool sawRewarded;
        bool cheat;
        int granted;
        int cancelled;
    } cases[] = {
        {"reward reported", true, false, 1, 0},
        {"reward reported, developer switch", true, true, 1, 0},
        {"no reward, developer switch", false, true, 1, 0},
        {"no reward", false, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        SetCheat(w, c.cheat);
        Outcomes o;
        // The flag is static and stands in for a reward report, so the close can be tested without
        // playing an ad.
        AdConstants::sawRewarded = c.sawRewarded;
        w.sdk().events.RewardedVideoAdClosedEvent.Raise();
        // With both the reward and the developer switch, the grant still comes once, not twice.
        EXPECT_EQ(o.granted, c.granted);
        EXPECT_EQ(o.cancelled, c.cancelled);
        // The close uses the flag up whichever way it decides, so one reward cannot pay for two
        // closes.
        EXPECT_FALSE(AdConstants::sawRewarded);
        EXPECT_TRUE(AdConstants::IsAdWasShowing);
    }
}

TEST(RewardedShow, WithNoneAvailableItSaysSoTwiceRaisesNoAdOnceAndAsksForOneLoad) {
    AdsWorld w;
    w.sdk().Script(engine::AdFormat::Rewarded, {.fill = false});
    // Long enough for start-up and the first unfilled load, so the count taken below holds only
    // what the show request adds.
    w.Run(2.0);
    Outcomes o;
    engine::LogCapture log;
    const int loads = w.sdk().CallCount("LoadRewardedVideo");
    w.controller->ShowRewardedAd();
    // Checked first because the next lines index into the list.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "-------- Rewarded Ad is not ready yet --------");
    EXPECT_EQ(log.Lines()[1].text, "-------- No Rewarded Ad Available --------");
    EXPECT_EQ(o.noAd, 1);
    EXPECT_EQ(w.sdk().CallCount("LoadRewardedVideo") - loads, 1);
    EXPECT_EQ(w.sdk().CallCount("ShowRewardedVideo"), 0);
}

TEST(RewardedShow, AWatchedAdGrantsOnceAndASkippedOneCancelsOnce) {
    const struct {
        const char* name;
        engine::AdViewer viewer;
        int granted;
        int cancelled;
    } cases[] = {{"watched", engine::AdViewer::Watch, 1, 0}, {"closed early", engine::AdViewer::Skip, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.sdk().Script(engine::AdFormat::Rewarded, {.viewer = c.viewer});
        w.Run(2.0);
        Outcomes o;
        w.controller->ShowAd(AdController::AdType::REWARDED);
        // Covers the whole ad, from the show to its close, where the decision is made.
        w.Run(8.0);
        EXPECT_EQ(o.granted, c.granted);
        EXPECT_EQ(o.cancelled, c.cancelled);
        EXPECT_FALSE(AdConstants::sawRewarded);
    }
}

TEST(RewardedShow, ARewardReportedAfterTheCloseIsASkipAndTheNextCloseGrantsWithoutOne) {
    AdsWorld w;
    // Applies to the next ad only: its reward is reported after its close.
    w.sdk().ScriptNext(engine::AdFormat::Rewarded, {.rewardAfterClose = true});
    w.Run(2.0);
    Outcomes o;
    w.controller->ShowRewardedAd();
    w.Run(8.0);
    // At the close the flag was still false, so the decision was a skip; the late report does not
    // reopen it.
    EXPECT_EQ(o.cancelled, 1);
    EXPECT_EQ(o.granted, 0);
    EXPECT_TRUE(AdConstants::sawRewarded);  // kept as it is: the late report sticks

    w.sdk().events.RewardedVideoAdClosedEvent.Raise();
    // This close had no reward of its own. It grants because the flag left over from the earlier
    // ad is still set.
    EXPECT_EQ(o.granted, 1);
}

TEST(RewardedShow, AFailedShowRaisesNoAdThenShowFailed) {
    AdsWorld w;
    w.sdk().Script(engine::AdFormat::Rewarded, {.showFails = true});
    w.Run(2.0);
    std::string order;
    AdController::noRewardedVideoMethod.Add(&order, "n", [&] { order += 'n'; });
    AdController::rewardedAdShowingFailedMethod.Add(&order, "f", [&] { order += 'f'; });
    w.controller->ShowRewardedAd();
    w.Run(1.0);
    // Listeners of both events hear "no ad" first, so the show-failed handler runs when that
    // answer has already been given.
    EXPECT_EQ(order, "nf");
}

TEST(Offerwall, NoneAvailableRaisesTheNoAdEventSoAPendingRewardedRequestHearsNoAd) {
    AdsWorld w;
    w.Run(2.0);
    ads_test::Answers a;
    w.facade->ShowRewardedAd(a.complete(), a.noAd(), a.skip());  // an ad goes up: the request is pending
    ASSERT_EQ(a.heard, "");
    engine::LogCapture log;
    const int loads = w.sdk().CallCount("LoadRewardedVideo");
    w.controller->ShowOfferwall();
    // The offerwall raises the same event as a missing rewarded ad, so the waiting request is
    // answered "no ad" although its own ad is up.
    EXPECT_EQ(a.heard, "n");
    EXPECT_TRUE(log.Contains("-------- Offerwall Ad is not ready yet --------"));
    // Unlike ShowRewardedAd, the offerwall route does not ask for a new rewarded load.
    EXPECT_EQ(w.sdk().CallCount("LoadRewardedVideo"), loads);
}

TEST(StaticEvents, AHandlerSubscribedTwiceRunsTwiceAndADestroyedOwnerIsSkipped) {
    AdsWorld w;
    int runs = 0;
    AdController::rewardedAdLoadMethod.Add(&runs, "r", [&] { ++runs; });
    AdController::rewardedAdLoadMethod.Add(&runs, "r", [&] { ++runs; });
    w.controller->RewardedAdLoaded();
    EXPECT_EQ(runs, 2);
    // Removes a single copy, so the next raise runs the remaining one and takes the total from 2
    // to 3.
    AdController::rewardedAdLoadMethod.Remove(&runs, "r");
    w.controller->RewardedAdLoaded();
    EXPECT_EQ(runs, 3);

    // A component that never unsubscribes is not reached once destroyed.
    engine::Object* owner = w.g.world->CreateObject("Listener");
    auto* listener = owner->AddComponent<game::InappReviewManager>();
    int heard = 0;
    // The owner is a component here, not a plain address, and so its end can be noticed.
    AdController::rewardedAdLoadMethod.Add(listener, "heard", [&] { ++heard; });
    w.g.world->Destroy(owner);
    w.controller->RewardedAdLoaded();
    // No frame passes between Destroy and the raise, so the owner has to be skipped at once.
    EXPECT_EQ(heard, 0);
}

}  // namespace
