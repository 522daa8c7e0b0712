// The ad controller's start-up, show dispatch, interstitial back-off and moments, against the
// mediation SDK stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/log/Log.h"
#include "engine/sdk/MediationSdk.h"
#include "game/ads/AdConstants.h"
#include "game/Services.h"
#include "game/ads/InappReviewManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsParts;
using ads_test::AdsWorld;
using game::AdController;

// The consent event is wired to the controller's StartIS, and every firing runs the whole start
// again. The SDK calls are therefore expected twice, while the review component must be added only
// the first time.
TEST(AdControllerStartUp, ConsentFiringTwiceStartsTheSdkTwiceWithTheSettingsKeyAndAddsOneReviewComponent) {
    AdsWorld w;
    // Set before the first frame, because the start reads the key during it.
    w.g.ads->settings.mediationAppKey = "key-from-settings";
    w.Frame();  // the consent component fires before its first frame
    w.consent->OnTrackingAccepted();
    EXPECT_EQ(w.sdk().CallCount("Init"), 2);
    EXPECT_EQ(w.sdk().CallCount("SetPauseGame"), 2);
    EXPECT_EQ(w.sdk().appKey(), "key-from-settings");
    EXPECT_EQ(w.ads->GetComponents<game::InappReviewManager>().size(), 1u);
    EXPECT_TRUE(w.controller->iapInstance);
    const auto* platform = game::Find<engine::Platform>(*w.g.world);
    // Ends the test here if there is no platform, before the pointer is used.
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->screenNeverSleeps);  // the display is kept awake once ads start
}

TEST(AdControllerStartUp, ConsentPassedToTheSdkIsTheSettingAndAdsRunEitherWay) {
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given ? "consent given" : "consent refused");
        AdsWorld w;
        // The answer has to be in the settings before the run, since it is handed to the SDK
        // during start-up.
        w.g.ads->settings.consentGiven = given;
        w.Run(0.5);
        // An empty value would mean that the SDK was never told. The assertion stops the test
        // before the dereference below.
        ASSERT_TRUE(w.sdk().consent().has_value());
        EXPECT_EQ(*w.sdk().consent(), given);
        EXPECT_TRUE(w.sdk().initialised());
        EXPECT_EQ(w.sdk().CallCount("LoadInterstitial"), 1);  // the first interstitial, at init
    }
}

TEST(AdControllerStartUp, AControllerNotInstancedRemovesItsObjectAndLeavesTheRegisteredOne) {
    AdsWorld w;
    auto staged = w.g.world->NewStagedObject("Second");
    // Ownership moves into the batch and then to the world, so a plain pointer is kept to look at
    // the object afterwards.
    engine::Object* second = staged.get();
    second->AddComponent<AdController>();  // isInstanced false
    std::vector<std::unique_ptr<engine::Object>> batch;
    batch.push_back(std::move(staged));
    w.g.world->Adopt(std::move(batch));
    // No frame has run since Adopt, so the controller must give up its object while it is being
    // adopted.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(AdController::instance.Get(), w.controller);
}

TEST(AdControllerStartUp, KeepsItsObjectAcrossScenesOnceStartedAndForwardsPause) {
    AdsWorld w;
    // The controller has to have started before the scene changes; surviving the change is
    // promised only from then on.
    w.Run(0.5);
    w.g.scenes.LoadScene("level");
    w.Run(0.1);
    ASSERT_TRUE(w.ads);
    EXPECT_EQ(AdController::instance.Get(), w.controller);
    w.g.world->SetPause(true);
    // The value is optional, so comparing it with a filled one also rules out that the SDK was
    // never told.
    EXPECT_EQ(w.sdk().paused(), std::optional<bool>(true));
    w.g.world->SetPause(false);
    EXPECT_EQ(w.sdk().paused(), std::optional<bool>(false));
}

// Any stored value but 1 counts as off, including 2 and -1, so the switch must not be read as "not
// zero".
TEST(AdControllerDispatch, TheAdsSwitchGatesInterstitialsAloneAndOnlyAtExactlyOne) {
    const struct {
        int stored;
        bool interstitials;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("ADS_KEY " + std::to_string(c.stored));
        AdsWorld w;
        w.store().SetInt("ADS_KEY", c.stored);
        w.Frame();
        engine::LogCapture log;
        // Start-up may ask as well, so only the difference from this count is checked.
        const int asked = w.sdk().CallCount("IsInterstitialReady");
        w.controller->ShowAd(AdController::AdType::INTERSTITIAL);
        w.controller->ShowAd(AdController::AdType::STATIC);
        // INTERSTITIAL and STATIC both take the interstitial route: two calls give two questions
        // with the switch at 1, and none otherwise.
        EXPECT_EQ(w.sdk().CallCount("IsInterstitialReady") - asked, c.interstitials ? 2 : 0);
        EXPECT_EQ(log.Count("-------- Interstitial Ad is not ready yet --------"), c.interstitials ? 2 : 0);
        const int rewarded = w.sdk().CallCount("IsRewardedVideoAvailable");
        w.controller->ShowAd(AdController::AdType::REWARDED);
        EXPECT_EQ(w.sdk().CallCount("IsRewardedVideoAvailable") - rewarded, 1);  // never gated
    }
}

TEST(AdControllerDispatch, KindsWithoutAnAdAskNothingOfTheSdk) {
    AdsWorld w;
    w.Frame();
    // The total over all call names is compared, so a call of any kind would show.
    const std::size_t calls = w.sdk().calls().size();
    w.controller->ShowAd(AdController::AdType::NO_AD);
    w.controller->ShowAd(AdController::AdType::APP_OPEN);
    w.controller->LoadAd(AdController::AdType::OFFER_WALL);
    w.controller->LoadAd(AdController::AdType::NO_AD);
    EXPECT_EQ(w.sdk().calls().size(), calls);
}

TEST(AdControllerDispatch, AnInterstitialNotReadyIsLoggedOnceAndLoadedOnce) {
    AdsWorld w;
    w.Frame();
    engine::LogCapture log;
    const int loads = w.sdk().CallCount("LoadInterstitial");
    w.controller->ShowInterstitial();
    EXPECT_EQ(log.Count("-------- Interstitial Ad is not ready yet --------"), 1);
    EXPECT_EQ(w.sdk().CallCount("LoadInterstitial") - loads, 1);
    EXPECT_EQ(w.sdk().CallCount("ShowInterstitial"), 0);
}

// Seconds from each failure report to the reload it scheduled.
std::vector<double> ReloadDelays(AdsWorld& w, int failures, int readyAfter = -1) {
    std::vector<double> delays;
    const double dt = 1.0 / 60;
    for (int i = 0; i < failures; ++i) {
        // The ready report comes just before the failure of that index. With readyAfter 3,
        // failures 0 to 2 wait 2, 4 and 8 seconds, and failure 3 is back at 2. The default of -1
        // matches no index.
        if (i == readyAfter) w.sdk().events.InterstitialAdReadyEvent.Raise();
        const int before = w.sdk().CallCount("LoadInterstitial");
        w.sdk().events.InterstitialAdLoadFailedEvent.Raise(engine::AdError{509, "No ads to show"});
        double waited = 0;
        // The limit lies well above the longest expected wait of 64 seconds. If no reload comes,
        // the loop still ends and a delay of about 200 is recorded, which fails the comparison.
        while (w.sdk().CallCount("LoadInterstitial") == before && waited < 200) {
            w.g.world->Frame(dt);
            waited += dt;
        }
        // Whole frames are counted, so the sum can run slightly past the delay; rounding brings it
        // back to full seconds.
        delays.push_back(std::round(waited));
    }
    return delays;
}

TEST(AdControllerInterstitial, ConsecutiveLoadFailuresWaitLongerUpToAMinuteAndAReadyReportStartsAgain) {
    AdsWorld w;
    // Loads never answer by themselves here: the failures are reported by hand.
    w.sdk().Script(engine::AdFormat::Interstitial, {.fill = false, .latencySeconds = 1e6});
    // Lets the first load of start-up happen now, so that it is not mistaken for a reload.
    w.Run(0.5);
    // The wait doubles with each failure in a row and stops growing at 64 seconds.
    EXPECT_EQ(ReloadDelays(w, 7), (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    // The counter goes on past the cap: the seventh failure still raises it, though the wait stays
    // at 64.
    EXPECT_EQ(w.controller->interstitialRetryAttempt, 7);

    AdsWorld again;
    again.sdk().Script(engine::AdFormat::Interstitial, {.fill = false, .latencySeconds = 1e6});
    again.Run(0.5);
    EXPECT_EQ(ReloadDelays(again, 5, 3), (std::vector<double>{2, 4, 8, 2, 4}));
}

TEST(AdControllerInterstitial, AClosedOrFailedShowReloadsAtOnceAndLeavesTheCounter) {
    AdsWorld w;
    w.Run(0.5);
    // A value that neither a reset nor an increment would leave in place.
    w.controller->interstitialRetryAttempt = 3;
    const int loads = w.sdk().CallCount("LoadInterstitial");
    w.sdk().events.InterstitialAdShowFailedEvent.Raise(engine::AdError{520, "Show failed"});
    w.sdk().events.InterstitialAdClosedEvent.Raise();
    // No frame runs between the two reports and this check, so each must reload directly, without
    // the back-off.
    EXPECT_EQ(w.sdk().CallCount("LoadInterstitial") - loads, 2);
    EXPECT_EQ(w.controller->interstitialRetryAttempt, 3);
}

TEST(AdControllerMoments, OnPauseAlternatesKindsAndCountsEvenWithAdsOffAndBecomeActiveNeedsItsSwitch) {
    AdsWorld w;
    w.Frame();
    // This capture spans the rest of the test, so the counts below are running totals: 4, 4, 4,
    // then 5.
    engine::LogCapture log;
    game::AdConstants::currentState = game::AdConstants::States::OnPause;
    for (int i = 0; i < 4; ++i) w.controller->ChangeState();
    EXPECT_EQ(w.controller->staticAdCount, 4);
    EXPECT_EQ(log.Count("Interstitial Ad is not ready yet"), 4);  // both kinds take the interstitial route

    w.store().SetInt("ADS_KEY", 0);
    w.controller->ChangeState();
    // The pause is counted before the ads switch has its say, so the counter moves while the log
    // does not.
    EXPECT_EQ(w.controller->staticAdCount, 5);
    EXPECT_EQ(log.Count("Interstitial Ad is not ready yet"), 4);

    w.store().SetInt("ADS_KEY", 1);
    game::AdConstants::currentState = game::AdConstants::States::OnBecomeActive;
    w.controller->ChangeState();
    EXPECT_EQ(log.Count("Interstitial Ad is not ready yet"), 4);
    w.controller->showAdsOnBecomeActive = true;
    w.controller->ChangeState();
    EXPECT_EQ(log.Count("Interstitial Ad is not ready yet"), 5);
    // Becoming active leaves the pause counter alone, even when it shows an ad.
    EXPECT_EQ(w.controller->staticAdCount, 5);
}

TEST(AdControllerLifetime, ADestroyedControllerHearsNoMoreOfTheSdk) {
    AdsWorld w;
    w.Run(0.5);
    w.g.world->Destroy(w.ads.Get());
    // Gives the world a frame to finish the removal before the events are raised.
    w.Frame();
    engine::LogCapture log;
    w.sdk().events.InterstitialAdLoadFailedEvent.Raise(engine::AdError{509, "No ads to show"});
    w.sdk().events.RewardedVideoAdClosedEvent.Raise();
    // A handler left subscribed would log here, or run on a component that is gone.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(AdController::instance.Get(), nullptr);
}

}  // namespace

namespace {

TEST(AdSwitches, TurningAdsOrTheRatePromptOffStoresTheSwitchAndHidesTheBanner) {
    const struct {
        const char* name;
        void (*turn)();
        const char* key;
        int stored;
        int hides;
    } cases[] = {
        {"disableAds", &game::AdConstants::disableAds, "ADS_KEY", 0, 1},
        {"userHasRatedApp", &game::AdConstants::userHasRatedApp, "RATE_KEY", 0, 1},
        {"EnableAds", &game::AdConstants::EnableAds, "ADS_KEY", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads_test::AdsWorld w;
        // Neither 0 nor 1, so the check below passes only if the call really wrote the switch.
        w.store().SetInt(c.key, 7);
        c.turn();
        EXPECT_EQ(w.store().GetInt(c.key, -1), c.stored);
        EXPECT_EQ(w.sdk().CallCount("HideBanner"), c.hides);
    }
    ads_test::AdsWorld w(ads_test::AdsParts{.controller = false});
    game::AdConstants::disableAds();  // no controller: only the switch changes
    EXPECT_FALSE(game::AdConstants::shouldDisplayAds());
}

}  // namespace
