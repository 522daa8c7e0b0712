// The hole phase's start-up, countdown and ends, on a small scene "level" loaded from content.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/view/FollowCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "game/ScreenNames.h"
#include "game/ads/AdController.h"
#include "game/ads/EventsManager.h"
#include "game/boss/BossMananger.h"
#include "game/menus/ReviveTimer.h"
#include "game/progress/SplashScreenManager.h"
#include "tests/game/hole/HoleTestContent.h"

using game::GameConstants;
using game::HoleManager;

namespace {

// Gives the index of the first captured line holding the text, or -1 if there is none, so that two
// indexes can be compared to prove which step logged first.
int LineOf(const engine::LogCapture& log, std::string_view text) {
    for (std::size_t i = 0; i < log.Lines().size(); ++i)
        if (log.Lines()[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// Adds to the shared hole scene fixture the three moves these tests repeat: starting the phase
// through its play button, running the countdown down to a given point, and reading which scene is
// active.
class HolePhase : public hole_tests::HoleSceneTest {
protected:
    void PressPlay() { Get<engine::Button>("Canvas/Play")->Click(); }
    // Frames until the stored clock passes `seconds` of countdown left (or the phase stops).
    void RunUntilTimeLeft(float seconds) {
        // The comparison is strict, so the loop stops on the first frame at or below the mark:
        // with 3.0 it ends on the frame that reads 3.0. It also ends when the clock stops, as at
        // expiry, and the cap of 10000 frames keeps a clock that never falls from hanging the
        // test.
        for (int i = 0; i < 10000 && HoleManager::startTime && HoleManager::currentTime > seconds; ++i) Frame();
    }
    std::string Scene() const { return g.scenes.activeSceneName(); }
};

// The order is read from the log: each step leaves a line, and the line indexes must rise. The
// later part reloads the scene twice to show that the first start-up is the one that adds no
// attempt.
TEST_F(HolePhase, StartUpRunsItsStepsInOrderAndCountsNoAttemptOnTheFirstPhaseAfterLaunch) {
    // Stored before the load because the start-up logs the skin it applies; the 4 comes back in
    // "set current unlock skin4".
    GameConstants::SetCurrentSkin(4);
    // Must exist before the level loads, since the lines under test are written during that
    // start-up.
    engine::LogCapture log;
    LoadLevel(2);  // level 2 before its tutorial is done: the tutorial branch logs the timer flag

    const int handler = LineOf(log, "Handler level");
    const int powerUps = LineOf(log, "Applyin PowerUps");
    const int timerFlag = LineOf(log, "start timer : False");
    const int skin = LineOf(log, "set current unlock skin4");
    // A missing line gives -1. Proving the first index is at least 0 makes each later "greater
    // than" also prove that its own line was found.
    EXPECT_GE(handler, 0);
    EXPECT_GT(powerUps, handler);
    EXPECT_GT(timerFlag, powerUps);
    EXPECT_GT(skin, timerFlag);

    EXPECT_EQ(GameConstants::GetLevelAttempts(), 0);
    EXPECT_FALSE(game::SplashScreenManager::isFromStart);
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Attempts: 0");
    EXPECT_TRUE(Shown("Canvas/ZoomOut"));
    EXPECT_TRUE(Shown("Canvas/DailyAlert"));  // nothing claimed yet
    // The clock is filled at start-up but stands still: startTime stays false until play is
    // pressed, so the full 20 s are there when the phase begins.
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 20.0f);
    EXPECT_FALSE(HoleManager::startTime);
    EXPECT_FALSE(HoleManager::isGameEND);
    EXPECT_EQ(Hole().camTransposer.Get(), Get<engine::FollowOffset>("CameraRig"));
    // The maximum and the value are checked apart, because a bar with the right value and another
    // maximum would not be drawn full.
    EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/TimerBar")->maxValue(), 20.0f);
    EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/TimerBar")->value(), 20.0f);
    // The level-2 tutorial: only the time button works, the side bars wait.
    EXPECT_TRUE(Shown("Canvas/Tutorial2"));
    EXPECT_FALSE(Shown("Canvas/LeftBar"));
    EXPECT_FALSE(Shown("Canvas/RightBar"));
    EXPECT_TRUE(Shown("Canvas/BottomBar"));
    EXPECT_TRUE(Get<engine::Button>("Canvas/TimeButton")->interactable);
    EXPECT_FALSE(Get<engine::Button>("Canvas/SizeButton")->interactable);
    EXPECT_FALSE(Get<engine::Button>("Canvas/PowerButton")->interactable);
    EXPECT_EQ(Get<engine::Image>("Canvas/Boss")->sprite.path, "Sprites/Bosses/Boss 2");
    EXPECT_FALSE(log.ContainsError(""));

    // A retry reloads the scene, and its start-up counts an attempt.
    Get<engine::Button>("Canvas/Retry")->Click();
    Frame();  // the reload happens at the end of this frame
    Frame();  // the new scene's start-up
    // The first launch flag was cleared by the first start-up, so this second one counts: 0
    // becomes 1, and the replay below makes it 2.
    EXPECT_EQ(GameConstants::GetLevelAttempts(), 1);
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Attempts: 1");

    // So does the replay after a boss fight.
    ASSERT_TRUE(g.scenes.LoadSceneNow(game::kBossScene).ok());
    Frame();
    ASSERT_TRUE(g.scenes.LoadSceneNow(game::kLevelScene).ok());
    Frame();
    EXPECT_EQ(GameConstants::GetLevelAttempts(), 2);
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Attempts: 2");
}

// The manager is created and told that analytics are ready before the level loads, so the start-up
// has something to report to. The loop then counts matching events rather than looking for one,
// which also catches a double report.
TEST_F(HolePhase, StartUpReportsTheLevelStartOnceTheEventsManagerIsReady) {
    auto* events = g.world->CreateObject("Events")->AddComponent<game::EventsManager>();
    events->OnAnalyticsReady();
    LoadLevel(3);
    int started = 0;
    for (const auto& e : g.analytics->log.events())
        if (e.name == "Levels" && !e.params.empty() && e.params[0].name == "Level_Started") ++started;
    EXPECT_EQ(started, 1);
}

// Each row sets the stored reward, the developer switch and the boss result, then loads level 3
// and checks what the start-up showed, paid and logged. In the rows the bars follow the switch
// alone, the stored upgrades follow the boss result alone, and the payment needs both the switch
// and a won fight.
TEST_F(HolePhase, StartUpSwitchesFollowTheStoredProgressAndTheDeveloperSwitch) {
    struct Case {
        const char* name;
        int lastClaimed;
        bool cheat;
        bool bossDead;
        bool alertShown;
        int coinsAdded;
        bool barsShown;
        bool powerUpsApplied;
    };
    const Case cases[] = {
        {"a claimed reward hides the alert", 1, false, false, false, 0, true, true},
        {"developer switch hides the bars", 0, true, false, true, 0, false, true},
        {"developer switch pays after a won fight", -1, true, true, true, 20000, false, false},
        {"a won fight skips the stored upgrades", 0, false, true, true, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three inputs are set again for each row, because the store and the static flag carry
        // over from the row before.
        g.store.SetInt("LastClaimedReward", c.lastClaimed);
        registry->isCheatBuild = c.cheat;
        game::BossMananger::Dead = c.bossDead;
        // Balances also carry over between rows, so the payment is measured as a difference around
        // the load: 20000 coins and 1000 gems in the third row, nothing in the others.
        const int coins = GameConstants::GetCoins();
        const int gems = GameConstants::GetGems();
        engine::LogCapture log;
        LoadLevel(3);
        EXPECT_EQ(Shown("Canvas/DailyAlert"), c.alertShown);
        EXPECT_EQ(GameConstants::GetCoins() - coins, c.coinsAdded);
        EXPECT_EQ(GameConstants::GetGems() - gems, c.coinsAdded ? 1000 : 0);
        EXPECT_EQ(Shown("Canvas/LeftBar"), c.barsShown);
        EXPECT_EQ(Shown("Canvas/Retry"), c.barsShown);
        EXPECT_EQ(log.Contains("Applyin PowerUps"), c.powerUpsApplied);
    }
}

// Three loads cover the three outcomes: the first launch marks the prompt as handled, a later load
// without an ad controller leaves it open, and a load with a registered controller marks it again.
TEST_F(HolePhase, TheRatePromptIsSkippedOnTheFirstLaunchAndNeedsALiveAdController) {
    LoadLevel(3);
    EXPECT_TRUE(HoleManager::rateusShown);  // the very first launch: marked handled, nothing prompted
    EXPECT_TRUE(GameConstants::isPlayedFirstTime());

    // The flag is static and still true from the first load; without this reset the next two
    // checks would say nothing.
    HoleManager::rateusShown = false;
    LoadLevel(3);
    EXPECT_FALSE(HoleManager::rateusShown);  // no ad controller: nothing to prompt with

    engine::Object* ads = g.world->CreateObject("Ads");
    // The next LoadLevel replaces the scene, and the controller has to outlive that to be found by
    // the new start-up.
    g.world->KeepAcrossScenes(ads);
    ads->SetActive(false);  // only an instanced controller registers, at its creation
    ads->AddComponent<game::AdController>()->isInstanced = true;
    ads->SetActive(true);
    // Shows that the set-up above worked, so a failure of the last check points at the prompt and
    // not at the registration.
    ASSERT_NE(game::AdController::instance.Get(), nullptr);
    LoadLevel(3);
    EXPECT_TRUE(HoleManager::rateusShown);
}

TEST_F(HolePhase, LevelOneRunsWithoutCountdownBehindTheTutorialAndEndsWhenEverythingIsSwallowed) {
    LoadLevel(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->name(), "CanvasTutorial");
    EXPECT_FALSE(Shown("Canvas/TimerCanvas"));
    EXPECT_FALSE(Shown("Canvas/LeftBar"));
    EXPECT_FALSE(Shown("Canvas/RightBar"));
    EXPECT_FALSE(Shown("Canvas/BottomBar"));
    EXPECT_TRUE(Shown("Canvas/Tutorial"));

    PressPlay();
    EXPECT_FALSE(Shown("Canvas/Tutorial"));
    EXPECT_FALSE(HoleManager::startTime);
    // Longer than the 20 s on the clock: had the countdown been running, the phase would have
    // expired within this time.
    Run(30);
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 20.0f);
    EXPECT_FALSE(HoleManager::isGameEND);
    EXPECT_EQ(Scene(), game::kLevelScene);

    // The tutorial popup's continue button closes it.
    engine::Transform* cont = Popup()->transform().Find("Continue");
    ASSERT_NE(cont, nullptr);
    cont->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Popup(), nullptr);

    // The three catches complete the level, which is the way this level ends, as its clock does
    // not run.
    for (int i = 0; i < 3; ++i) Catch();
    EXPECT_TRUE(HoleManager::isGameEND);
    Run(2.0);
    EXPECT_EQ(Scene(), game::kBossScene);
}

TEST_F(HolePhase, TheCountdownShowsMinutesAndSecondsAndPlaysTheLowTimeSoundOncePerPassingOfThreeSeconds) {
    LoadLevel(3);
    PressPlay();
    EXPECT_TRUE(HoleManager::startTime);
    EXPECT_TRUE(Shown("Canvas/Progress"));
    // Opened after play is pressed, so the counts below cover the countdown and nothing from the
    // start-up.
    engine::LogCapture log;
    Run(1.0);
    EXPECT_NEAR(HoleManager::currentTime, 19.0f, 1e-4f);
    EXPECT_EQ(TextOf("Canvas/TimerCanvas/Timer"), "00:19");
    EXPECT_NEAR(Get<engine::Slider>("Canvas/TimerBar")->value(), 19.0f, 1e-4f);

    RunUntilTimeLeft(3.0f);
    EXPECT_EQ(log.Count("TimeOut Sound Started"), 1);
    EXPECT_EQ(TextOf("Canvas/TimerCanvas/Timer"), "00:03");  // the frame that reached 3.0 exactly
    // A further second spent below the mark must not start the sound again; it belongs to the
    // passing, not to each frame under 3 s.
    Run(1.0);
    EXPECT_EQ(log.Count("TimeOut Sound Started"), 1);

    RunUntilTimeLeft(0.0f);
    // Compared exactly, not within a tolerance: the clock has to stop on 0 and not at the small
    // negative value a last frame step could leave.
    EXPECT_EQ(HoleManager::currentTime, 0.0f);
    EXPECT_FALSE(HoleManager::startTime);
    EXPECT_EQ(TextOf("Canvas/TimerCanvas/Timer"), "00:00");
    ASSERT_NE(Popup(), nullptr);
    auto* revive = Popup()->GetComponent<game::ReviveTimer>();
    ASSERT_NE(revive, nullptr);

    // A revive lifts the clock to 15 s; passing 3 s again plays the sound again.
    revive->OnCompleteRevive();
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 15.0f);
    // Stops at 2.5 rather than 3 so that the second passing is surely over when the sounds are
    // counted.
    RunUntilTimeLeft(2.5f);
    EXPECT_EQ(log.Count("TimeOut Sound Started"), 2);

    // Pausing exactly at 3 s and resuming does not replay it.
    HoleManager::currentTime = 3.0f;
    // The clock was put back to 3.0 itself, not above it, so the fall from there is no new passing
    // and the count stays at 2.
    Run(0.5);
    EXPECT_EQ(log.Count("TimeOut Sound Started"), 2);
}

// Calls the formatter directly with values a running phase would hardly give, and checks both its
// results: the text it returns and the position it leaves the bar at.
TEST_F(HolePhase, FormatTimeGivesWholeMinutesAndSecondsAndMovesTheTimeBar) {
    LoadLevel(3);
    auto* bar = Get<engine::Slider>("Canvas/TimerBar");
    // Start-up gave the bar a maximum of 20, too small for times such as 75.5 or 3600.
    bar->SetMaxValue(10000);
    // Parts of a second are cut, not rounded, so 59.999 reads 00:59. Minutes don't roll over into
    // hours, so 3600 reads 60:00. Negative and not-a-number times give 00:00 and an empty bar.
    const struct {
        float time;
        const char* text;
        float bar;
    } cases[] = {
        {75.5f, "01:15", 75.5f},  {9.99f, "00:09", 9.99f},   {0.0f, "00:00", 0.0f},
        {-4.0f, "00:00", 0.0f},   {59.999f, "00:59", 59.999f}, {3600.0f, "60:00", 3600.0f},
        {std::numeric_limits<float>::quiet_NaN(), "00:00", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 123, so a call that left the bar untouched would fail.
        bar->SetValue(123);
        EXPECT_EQ(Hole().FormatTime(c.time), c.text);
        EXPECT_FLOAT_EQ(bar->value(), c.bar);
    }
}

// The delay is pinned from both sides: one frame short of 2 s the level scene must still be
// active, and the very next frame must bring the boss scene.
TEST_F(HolePhase, CompletionLoadsTheBossSceneExactlyTwoSecondsAfterTheLastCatch) {
    LoadLevel(3);
    PressPlay();
    Run(1.0);
    Catch();
    Catch();
    EXPECT_FALSE(HoleManager::isGameEND);
    Catch();  // 3 of 3
    EXPECT_TRUE(HoleManager::isGameEND);
    EXPECT_EQ(TextOf("Canvas/EndStatus"), "Level complete");
    EXPECT_TRUE(Shown("Canvas/EndPanel"));
    EXPECT_FALSE(Shown("Canvas/Progress"));

    const float left = HoleManager::currentTime;
    Run(2.0 - kDt);
    EXPECT_EQ(Scene(), game::kLevelScene);
    EXPECT_LT(HoleManager::currentTime, left);  // the countdown keeps running meanwhile
    Catch();                                    // still counts; its completion does nothing more
    // The extra catch raises the count to 4, yet must not restart the delay: the scene still
    // changes on the frame below.
    EXPECT_EQ(Hole().collectedItems, 4);
    Frame();
    EXPECT_EQ(Scene(), game::kBossScene);
}

// The same expiry is played three times. Where the revive is offered, the phase waits in its
// popup; where it isn't, the end panel shows and the boss scene follows after 2 s.
TEST_F(HolePhase, ExpiryOffersTheReviveOnceUnlessTheBarIsFullOrThereIsNoMenuLoader) {
    struct Case {
        const char* name;
        bool fillBar;
        bool dropMenus;
        bool offered;
    };
    const Case cases[] = {
        {"progress below the maximum", false, false, true},
        {"a full bar", true, false, false},
        {"no menu loader", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        LoadLevel(3);
        PressPlay();
        // This row fills the bar by hand, without a catch, so the refusal comes from the bar and
        // not from a completed level.
        if (c.fillBar) Get<engine::Slider>("Canvas/Progress")->SetValue(30);
        if (c.dropMenus) g.world->Destroy(game::MenuManager::instance.Get());
        // Skips most of the 20 s: the expiry comes 0.25 s into the following half second, which
        // leaves 0.25 s of the delay already spent.
        HoleManager::currentTime = 0.25f;
        Run(0.5);
        EXPECT_TRUE(log.Contains("Timexs Up"));
        EXPECT_TRUE(HoleManager::isGameEND);
        EXPECT_EQ(TextOf("Canvas/EndStatus"), "Time over");
        EXPECT_FALSE(Shown("Canvas/Progress"));
        EXPECT_EQ(Hole().isRevivedShowed, c.offered);
        EXPECT_EQ(Shown("Canvas/EndPanel"), !c.offered);
        if (c.offered) {
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(Popup()->name(), "CanvasRevivePopUp");
            EXPECT_FALSE(HoleManager::startTime);
            // Longer than the 2 s delay, so a scene change that had been scheduled in spite of the
            // offer would show here.
            Run(3.0);
            EXPECT_EQ(Scene(), game::kLevelScene);  // waiting in the popup
        } else {
            EXPECT_EQ(Popup(), nullptr);
            Run(1.25);  // 2 s after the expiry, which came 0.25 s in
            EXPECT_EQ(Scene(), game::kLevelScene);
            // Completes the delay: 0.25 s after the expiry, then 1.25 s, then this half second
            // make 2 s.
            Run(0.5);
            EXPECT_EQ(Scene(), game::kBossScene);
        }
    }
}

// Goes through one expiry, an unanswered ad, a completed revive and a second expiry, to show that
// the offer is used up by the first.
TEST_F(HolePhase, ARevivedPhaseEndsAtItsNextExpiryWithoutASecondOffer) {
    LoadLevel(3);
    PressPlay();
    HoleManager::currentTime = 0.25f;
    Run(0.5);
    ASSERT_NE(Popup(), nullptr);
    auto* revive = Popup()->GetComponent<game::ReviveTimer>();

    // Without the ads layer the watch-ad button gets no answer: nothing changes.
    Popup()->transform().Find("Revive")->gameObject().GetComponent<engine::Button>()->Click();
    Run(0.5);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(HoleManager::currentTime, 0.0f);

    // Called directly, as no ad can finish here. It undoes the expiry: 15 s on the clock, running
    // again, and the end flag cleared.
    revive->OnCompleteRevive();
    EXPECT_FLOAT_EQ(HoleManager::currentTime, 15.0f);
    EXPECT_TRUE(HoleManager::startTime);
    EXPECT_FALSE(HoleManager::isGameEND);
    Frame();  // the popup goes at the end of the frame it closed in
    EXPECT_EQ(Popup(), nullptr);

    RunUntilTimeLeft(0.0f);
    EXPECT_TRUE(HoleManager::isGameEND);
    // With the offer spent, the second expiry has to take the plain ending: end panel, then the
    // boss scene after 2 s.
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Shown("Canvas/EndPanel"));
    Run(2.0);
    EXPECT_EQ(Scene(), game::kBossScene);
}

// Covers a scene file that is there but unusable and one that is gone. In both cases the end of
// the phase must lead back to a level that can be played.
TEST_F(HolePhase, ABossSceneThatCantBeLoadedPlaysTheHolePhaseAgainInsteadOfStayingOnItsEnd) {
    const std::string bossScene = content.dir() + "/scenes/BossFight_Level.json";
    for (const char* how : {"refused", "missing"}) {
        SCOPED_TRACE(how);
        // The first round leaves a file whose object name is a number instead of text; the second
        // round deletes that same file, so the order of the two matters.
        if (std::string(how) == "refused") content.Write("scenes/BossFight_Level.json", R"({"objects": [{"name": 3}]})");
        else std::filesystem::remove(bossScene);
        LoadLevel(3);
        PressPlay();
        for (int i = 0; i < 3; ++i) Catch();
        ASSERT_TRUE(HoleManager::isGameEND);
        // Opened after the last catch, so the single mention of the file's path comes from the
        // failed change of scene.
        engine::LogCapture log;
        Run(2.0);
        Frame();  // the new scene's start-up
        EXPECT_EQ(Scene(), game::kLevelScene);
        EXPECT_EQ(log.Count(bossScene), 1);
        EXPECT_TRUE(log.ContainsError("playing \"level\" instead"));
        EXPECT_FALSE(HoleManager::isGameEND);
        // Pressing play proves that the level was really started anew and isn't merely showing
        // with its end state cleared.
        PressPlay();
        EXPECT_TRUE(HoleManager::startTime);
    }
}

TEST_F(HolePhase, DecliningTheReviveLoadsTheBossSceneAtOnce) {
    LoadLevel(3);
    PressPlay();
    HoleManager::currentTime = 0.25f;
    Run(0.5);
    ASSERT_NE(Popup(), nullptr);
    Popup()->transform().Find("NoThanks")->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Popup(), nullptr);
    // A single frame is enough here, unlike the 2 s that follow an expiry without an offer.
    Frame();
    EXPECT_EQ(Scene(), game::kBossScene);
    // The boss scene must run at normal speed, whatever the popup did to time while it was open.
    EXPECT_EQ(g.world->time().timeScale(), 1.0);
}

TEST_F(HolePhase, TheZoomToggleSwapsItsFacesAndTheCameraFollowsItsGoal) {
    LoadLevel(3);
    auto* offset = Get<engine::FollowOffset>("CameraRig");
    Get<engine::Button>("Canvas/ZoomOut")->Click();
    EXPECT_TRUE(Hole().isZoomed);
    EXPECT_TRUE(Shown("Canvas/ZoomIn"));
    EXPECT_FALSE(Shown("Canvas/ZoomOut"));
    // The camera eases toward its goal rather than jumping, so it gets time to settle before its
    // offset is compared.
    Run(6.0);
    EXPECT_NEAR(offset->followOffset.y, 15.0f, 1e-3f);
    EXPECT_NEAR(offset->followOffset.z, -15.0f, 1e-3f);

    // Size steps move the unzoomed goal only.
    for (int i = 0; i < 3; ++i) Hole().ApplySizeUpgrade(true);
    // Time for a wrongly moved goal to show: if the size steps had touched the zoomed view, the
    // offset would have left 15 by now.
    Run(2.0);
    EXPECT_NEAR(offset->followOffset.y, 15.0f, 1e-3f);

    Get<engine::Button>("Canvas/ZoomIn")->Click();
    EXPECT_FALSE(Hole().isZoomed);
    EXPECT_FALSE(Shown("Canvas/ZoomIn"));
    EXPECT_TRUE(Shown("Canvas/ZoomOut"));
    // Settles on the unzoomed goal, which includes the three size steps taken while zoomed in on
    // the other face.
    Run(8.0);
    EXPECT_NEAR(offset->followOffset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(offset->followOffset.y, 8.0f, 1e-3f);
    EXPECT_NEAR(offset->followOffset.z, -8.0f, 1e-3f);
}

}  // namespace
