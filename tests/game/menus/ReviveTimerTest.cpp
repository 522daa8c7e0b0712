// The revive popup's own countdown, its pause while a rewarded ad shows, and its three ways out.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/ScreenNames.h"
#include "game/ads/AdController.h"
#include "game/ads/QM_AdsManager.h"
#include "game/menus/ReviveTimer.h"
#include "game/progress/ServiceRegistration.h"
#include "tests/game/hole/HoleTestContent.h"

using game::AdController;
using game::HoleManager;
using game::ReviveTimer;

namespace {

// Each test begins with Expire, which plays the hole phase to its end and leaves a freshly opened
// popup in timer.
class Revive : public hole_tests::HoleSceneTest {
protected:
    // The hole phase of level 3 run out, with the revive popup open.
    void Expire() {
        LoadLevel(3);
        Get<engine::Button>("Canvas/Play")->Click();
        // Cuts the phase down to a quarter second, so the run below uses it up and the popup opens
        // without playing the whole level.
        HoleManager::currentTime = 0.25f;
        Run(0.25);
        ASSERT_NE(Popup(), nullptr);
        timer = Popup()->GetComponent<ReviveTimer>();
        ASSERT_NE(timer, nullptr);
    }
    engine::Image& Fill() { return *timer->uiFill.Get(); }
    std::string Scene() const { return g.scenes.activeSceneName(); }

    // Set by Expire and valid while that popup is open. Closing it or switching the scene ends its
    // life, so later checks go through Popup() or Scene().
    ReviveTimer* timer = nullptr;
};

TEST_F(Revive, ItStopsTheHoleCountdownAndExpiresAfterItsTimeInRealTimeWithGameTimeFrozen) {
    Expire();
    EXPECT_FALSE(HoleManager::startTime);
    EXPECT_FLOAT_EQ(timer->time, 5.0f);
    Run(2.5);
    EXPECT_NEAR(Fill().fillAmount(), 0.5f, 0.01f);
    // Stops one frame short of the full five seconds, where the level scene must still be active.
    Run(2.5 - kDt);
    EXPECT_EQ(Scene(), game::kLevelScene);
    Run(3 * kDt);  // the last fill, then the frame that finds the time below 0
    EXPECT_EQ(Scene(), game::kBossScene);
    EXPECT_EQ(g.world->time().timeScale(), 0.0);
}

TEST_F(Revive, ARewardedAdPausesTheCountdownUntilTheAdControllerReportsItFailedSkippedOrMissing) {
    const struct {
        const char* name;
        // A reference, so raising it reaches the listeners of the real static event and not those
        // of a copy.
        game::AdEvent& resume;
    } cases[] = {
        {"show failed", AdController::rewardedAdShowingFailedMethod},
        {"closed without reward", AdController::cancelRewardedAdMethod},
        {"no ad available", AdController::noRewardedVideoMethod},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the level again for each row, giving a new popup with its full five seconds.
        Expire();
        Run(1.0);
        AdController::rewardedAdShowingMethod.Raise();
        EXPECT_TRUE(ReviveTimer::stopTimerByAd);
        const float left = timer->remaningTime;
        const float fill = Fill().fillAmount();
        // Twice the whole countdown, so a timer that kept running would have expired and taken the
        // popup with it.
        Run(10.0);
        EXPECT_EQ(timer->remaningTime, left);
        EXPECT_EQ(Fill().fillAmount(), fill);
        ASSERT_NE(Popup(), nullptr);
        c.resume.Raise();
        EXPECT_FALSE(ReviveTimer::stopTimerByAd);
        Run(1.0);
        // Counting goes on from where it stopped: with about 4 seconds left at the pause, about 3
        // remain after one more second.
        EXPECT_NEAR(timer->remaningTime, left - 1.0f, 1e-4f);
    }
}

TEST_F(Revive, ThePopupHearsTheAdEventsOnlyWhileItIsOpen) {
    Expire();
    EXPECT_EQ(AdController::rewardedAdShowingMethod.size(), 1u);
    EXPECT_EQ(AdController::noRewardedVideoMethod.size(), 1u);
    timer->OnClickNoThanks();
    // The popup needs this frame to go away and drop its subscriptions before they are counted.
    Frame();
    EXPECT_EQ(AdController::rewardedAdShowingMethod.size(), 0u);
    EXPECT_EQ(AdController::rewardedAdShowingFailedMethod.size(), 0u);
    EXPECT_EQ(AdController::cancelRewardedAdMethod.size(), 0u);
    EXPECT_EQ(AdController::noRewardedVideoMethod.size(), 0u);
    AdController::rewardedAdShowingMethod.Raise();  // nobody left to call
    // The flag is static and outlives the popup, so a leftover listener would show up here.
    EXPECT_FALSE(ReviveTimer::stopTimerByAd);
}

TEST_F(Revive, ARevivePutsFifteenSecondsOnTheClockAndResumesThePhase) {
    Expire();
    EXPECT_EQ(HoleManager::currentTime, 0.0f);
    // Called directly in place of a finished ad. The clock stood at 0, so it now reads 15, and the
    // second run below brings it to 14.
    timer->OnCompleteRevive();
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 15.0f);
    EXPECT_TRUE(HoleManager::startTime);
    EXPECT_FALSE(HoleManager::isGameEND);
    EXPECT_EQ(Popup(), nullptr);
    Run(1.0);
    EXPECT_NEAR(HoleManager::currentTime, 14.0f, 1e-4f);
    EXPECT_EQ(Scene(), game::kLevelScene);
}

TEST_F(Revive, WithoutTheAdsLayerTheWatchAdButtonDoesNothing) {
    // Without an ad controller a live facade answers no request.
    engine::Object* facade = g.world->CreateObject("Ads");
    facade->AddComponent<game::QM_AdsManager>();
    // Expire loads a level, and without this the facade would go with the old scene and the test
    // would run with none.
    g.world->KeepAcrossScenes(facade);
    Expire();
    ASSERT_TRUE(game::IsLive(&game::QM_AdsManager::Instance()));
    Popup()->transform().Find("Revive")->gameObject().GetComponent<engine::Button>()->Click();
    // Shorter than the popup's five seconds, so it can't have closed by its own countdown. The
    // clock still at 0 shows that no revive was granted.
    Run(1.0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(HoleManager::currentTime, 0.0f);
    EXPECT_FALSE(HoleManager::startTime);
}

TEST_F(Revive, ACountdownOfZeroExpiresOnTheSecondFrame) {
    Expire();
    engine::Object* popup = Popup();
    // A second copy with time 0 beside the open one, so its first frame is known.
    auto* quick = popup->AddComponent<ReviveTimer>();
    // Set before the component's first frame, so it counts from 0. The original timer still has
    // nearly five seconds, so the scene switch below can come only from this copy.
    quick->time = 0;
    Frame();
    EXPECT_FALSE(quick->isDone);
    EXPECT_EQ(Scene(), game::kLevelScene);
    Frame();  // it expires, and the popup goes with the scene
    EXPECT_EQ(Scene(), game::kBossScene);
    EXPECT_EQ(g.world->time().timeScale(), 0.0);
}

TEST_F(Revive, OnTimerCompleteFreezesGameTimeAndLoadsTheBossScene) {
    Expire();
    timer->OnTimerComplete();
    // The scene changes during a frame and not inside the call. The countdown had barely begun, so
    // the switch is the work of the direct call.
    Frame();
    EXPECT_EQ(Scene(), game::kBossScene);
    EXPECT_EQ(g.world->time().timeScale(), 0.0);
}

}  // namespace
