// The revive popup against the real ads layer: a watched ad puts 15 s on the clock, a skipped one
// leaves the popup waiting, and its countdown holds while the ad is up.
#include <gtest/gtest.h>

#include "engine/sdk/AdStandIns.h"
#include "engine/sdk/MediationSdk.h"
#include "game/hole/HoleManager.h"
#include "game/menus/ReviveTimer.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/game/hole/HoleTestContent.h"

namespace {

using game::HoleManager;

class ReviveAd : public hole_tests::HoleSceneTest {
protected:
    void SetUp() override {
        HoleSceneTest::SetUp();
        ads = ads_test::AddAdsObject(*g.world, {.analytics = false});
        g.world->KeepAcrossScenes(ads.ads.Get());
    }
    // The hole phase of level 3 run out with a rewarded ad loaded, the revive popup open.
    void Expire(engine::AdViewer viewer) {
        g.ads->mediation.Script(engine::AdFormat::Rewarded, {.viewer = viewer});
        Run(2.0);
        LoadLevel(3);
        Get<engine::Button>("Canvas/Play")->Click();
        HoleManager::currentTime = 0.25f;
        Run(0.25);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_NE(Popup()->GetComponent<game::ReviveTimer>(), nullptr);
    }
    void WatchAd() { Popup()->transform().Find("Revive")->gameObject().GetComponent<engine::Button>()->Click(); }

    ads_test::AdsObject ads;
};

TEST_F(ReviveAd, AWatchedAdPutsFifteenSecondsOnTheClockAndThePhaseGoesOn) {
    Expire(engine::AdViewer::Watch);
    WatchAd();
    Run(4.0);  // the ad is up: the popup waits beyond its own 5 s
    ASSERT_TRUE(g.ads->presenter.showing());
    ASSERT_NE(Popup(), nullptr);
    Run(2.0);  // the ad ends, the reward is paid
    EXPECT_FALSE(g.ads->presenter.showing());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(HoleManager::startTime);
    EXPECT_FALSE(HoleManager::isGameEND);
    EXPECT_NEAR(HoleManager::currentTime, 15.0f, 1.0f);
    EXPECT_EQ(g.scenes.activeSceneName(), "level");
}

TEST_F(ReviveAd, ASkippedAdPaysNothingAndThePopupCountsDownAgain) {
    Expire(engine::AdViewer::Skip);
    WatchAd();
    Run(2.0);
    EXPECT_FALSE(g.ads->presenter.showing());
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(HoleManager::startTime);
    Run(6.0);  // its countdown runs out: on to the boss
    EXPECT_EQ(g.scenes.activeSceneName(), "BossFight_Level");
}

}  // namespace
