/*
 * Checks the popup that ends a boss fight, from the payout formula to the scene or popup that
 * follows. Most tests open it with a chosen level, result and boss health, run the clock to one
 * side of a delay, and read the coins, labels and stored values. Two ways lead out, the no-thanks
 * button and a granted reward, and the first one taken decides; the stored level moves on only
 * after that, and only for a win. The reward multiplies the base coins by 2, 3 or 5, as the events
 * of the animated bar last set it.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "PopupScene.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using game::AnimatorEvents;
using game::CanvasLevelCompletedPopUp;
using game::GameConstants;
using popups_test::PopupScene;

// The store key of the skin progress, a fraction from 0 to 1. Tests seed it before Open and look
// at it afterwards, so it has to match the key the popup uses.
constexpr const char* kFill = "fill_amount";

// Null for a closed popup, a wrong path, or an object without a Button.
engine::Button* ButtonAt(const std::string& path) {
    engine::Object* popup = PopupScene::OpenPopup();
    engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}
// A failed ASSERT returns from this helper only; the calling test carries on with its own checks.
void PressNoThanks() {
    engine::Button* b = ButtonAt("Panel/NoThanksButton");
    ASSERT_NE(b, nullptr);
    b->Click();
}

// Each percent of health removed pays 5 coins per level: half the boss on level 3 gives 50 * 5 * 3
// = 750. The percent is rounded first, with ties going to the even number, so 97.5 and 98.5 both
// become 98 and pay 490. The coins are then cut to a whole number, not rounded, which is why a
// product just under 105 pays 104. With a maximum of 0 there is no share to compute, and the
// payout is 0.
TEST(LevelCompletedPayout, CoinsForTheShareOfHealthRemoved) {
    const struct {
        const char* name;
        float remaining, maxHealth;
        int level, coins;
    } cases[] = {
        {"killed on level 1", 0, 100, 1, 500},
        {"killed on level 10", 0, 100, 10, 5000},
        {"killed below zero shows 0 on the bar", 0, 340, 29, 14500},
        {"half of the boss on level 3", 50, 100, 3, 750},
        {"3 % on level 7 lands just below 105", 97, 100, 7, 104},
        {"97.5 % rounds to the even 98", 2.5f, 100, 1, 490},
        {"98.5 % rounds to the even 98", 1.5f, 100, 1, 490},
        {"96.5 % rounds to the even 96", 3.5f, 100, 1, 480},
        {"nothing removed", 100, 100, 5, 0},
        {"a boss without health took no damage", 0, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanvasLevelCompletedPopUp::CoinsForDamage(c.remaining, c.maxHealth, c.level), c.coins);
    }
}

// The base coins arrive within the first frame, before any button is pressed, so neither way out
// can lose them. The label's text starts with a space.
TEST(LevelCompletedPopUp, PaysTheBaseCoinsAtOnceAndShowsThem) {
    PopupScene scene;
    CanvasLevelCompletedPopUp& popup = scene.Open(3, /*won=*/false, 50, 100);
    scene.game.Frames(1);
    EXPECT_EQ(scene.Earned(), 750);
    EXPECT_EQ(popup.earnedRewardonBossDamage, 750);
    EXPECT_EQ(popup.earnedCoinText->text(), " 750");
    EXPECT_EQ(popup.bossremainigHealth, 50);
    EXPECT_EQ(popup.bossMaxHealth, 100);
}

TEST(LevelCompletedPopUp, BossHealthOfZeroOrNoBossPaysNothing) {
    {
        SCOPED_TRACE("boss health 0");
        PopupScene scene;
        CanvasLevelCompletedPopUp& popup = scene.Open(4, true, 0, 0);
        scene.game.Frames(1);
        EXPECT_EQ(scene.Earned(), 0);
        EXPECT_EQ(popup.earnedCoinText->text(), " 0");
    }
    {
        SCOPED_TRACE("no boss in the scene");
        PopupScene scene;
        // Taken away before Open. With a boss, 0 of 100 health on level 4 would pay 100 * 5 * 4 =
        // 2000, so the 0 below comes from the missing boss alone.
        scene.levels->SetCurrentBoss(nullptr);
        engine::LogCapture log;
        scene.Open(4, true, 0, 100);
        scene.game.Frames(1);
        EXPECT_EQ(scene.Earned(), 0);
        EXPECT_TRUE(log.ContainsError("LevelManager has no currentBoss"));
    }
}

// Three levels fill one skin: levels 1, 2 and 3 show one, two and three thirds, and level 4 starts
// again at one. Each row has a fresh scene with no progress seeded, so level 5 reaching 67% shows
// that a win works the fill out from the level and doesn't add to a stored value.
TEST(LevelCompletedPopUp, WinShowsAndStoresTheSkinProgress) {
    const struct {
        int level;
        const char* shown;
        float fill;
        bool stored;  // "fill_amount" kept; a completed skin deletes it
    } cases[] = {
        {1, "33%", 1.0f / 3, true}, {2, "67%", 2.0f / 3, true}, {3, "100%", 1, false},
        {4, "33%", 1.0f / 3, true}, {5, "67%", 2.0f / 3, true}, {6, "100%", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PopupScene scene;
        CanvasLevelCompletedPopUp& popup = scene.Open(c.level, true);
        scene.game.Run(0.05);
        EXPECT_EQ(popup.fillSkinText->text(), "0%") << "the progress shows from 0.1 s on";
        // The 0.1 s wait, the whole fill animation and 0.1 s to spare, so the final value is read
        // and not one on the way.
        scene.game.Run(0.1 + popup.fillDuration + 0.1);
        EXPECT_EQ(popup.fillSkinText->text(), c.shown);
        EXPECT_NEAR(popup.fillImage->fillAmount(), c.fill, 1e-6);
        EXPECT_EQ(scene.store().Has(kFill), c.stored);
        if (c.stored) {
            EXPECT_FLOAT_EQ(scene.store().GetFloat(kFill), c.fill);
        }
        EXPECT_EQ(GameConstants::GetCurrentLevel(), c.level) << "the level advances only at the decision";
    }
}

// A loss shows what is stored, not what the level would give: level 5 shows 33% here, where a win
// on it shows 67%.
TEST(LevelCompletedPopUp, LossShowsTheStoredProgressAndKeepsTheLevel) {
    const struct {
        const char* name;
        int level;
        float stored;  // < 0: nothing stored
        const char* shown;
        float fill;
    } cases[] = {
        {"level 5 with a third stored", 5, 1.0f / 3, "33%", 1.0f / 3},
        {"level 7 with nothing stored", 7, -1, "0%", 0},
        {"level 8, a multiple of 4, shows 0 whatever is stored", 8, 2.0f / 3, "0%", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupScene scene;
        // Leaving the key out for a negative value lets the check below notice a loss that creates
        // it.
        if (c.stored >= 0) scene.store().SetFloat(kFill, c.stored);
        CanvasLevelCompletedPopUp& popup = scene.Open(c.level, false, 60, 100);
        scene.game.Run(0.1 + popup.fillDuration + 0.1);
        EXPECT_EQ(popup.fillSkinText->text(), c.shown);
        EXPECT_NEAR(popup.fillImage->fillAmount(), c.fill, 1e-6);
        EXPECT_EQ(scene.store().Has(kFill), c.stored >= 0) << "a loss never writes the progress";
        EXPECT_EQ(GameConstants::GetCurrentLevel(), c.level);
    }
}

// NaN fails every ordered comparison, so a plain clamp may let it through, and 1e30 as a
// percentage is far outside the range of int. Both have to be brought into 0 to 1 before the value
// becomes text or a fill.
TEST(LevelCompletedPopUp, ADamagedStoredProgressShowsWithinNoneAndFull) {
    const struct {
        const char* name;
        float stored;
        const char* shown;
        float fill;
    } cases[] = {
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "0%", 0},
        {"far too large", 1e30f, "100%", 1},
        {"negative", -4, "0%", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupScene scene;
        scene.store().SetFloat(kFill, c.stored);
        CanvasLevelCompletedPopUp& popup = scene.Open(5, false, 60, 100);
        scene.game.Run(0.1 + popup.fillDuration + 0.1);
        EXPECT_EQ(popup.fillSkinText->text(), c.shown);
        EXPECT_NEAR(popup.fillImage->fillAmount(), c.fill, 1e-6);
    }
}

TEST(LevelCompletedPopUp, LeavingAfterAWinStoresTheNextLevelAndALossReplaysIt) {
    const struct {
        const char* name;
        int level;
        bool won;
        int next;
    } cases[] = {{"win on level 1", 1, true, 2}, {"loss on level 5", 5, false, 5}, {"win on level 29", 29, true, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupScene scene;
        scene.Open(c.level, c.won, c.won ? 0.0f : 40.0f, 100);
        scene.game.Run(0.6);
        PressNoThanks();
        EXPECT_EQ(GameConstants::GetCurrentLevel(), c.next) << "stored at the press";
        scene.game.Run(0.4);
        EXPECT_FALSE(scene.SwitchedToLevelScene()) << "the scene follows 0.5 s after the press";
        scene.game.Run(0.2);
        EXPECT_TRUE(scene.SwitchedToLevelScene());
        // Reads the raw entry too, so the level is known to be in the store and not just held by
        // GameConstants.
        EXPECT_EQ(scene.store().GetInt(GameConstants::getKey(GameConstants::currentlevelKey)), c.next);
    }
}

// What follows a won fight on levels 1 to 12, by the no-thanks button (0.5 s after the press) and
// by a granted claim (3 s after the reward).
TEST(LevelCompletedPopUp, WhichClaimFollowsAWinOnLevelsOneToTwelve) {
    const char* gem = "CanvasClaimGemPopUp";
    const char* skin = "CanvasClaimSkinPopUp";
    const char* scene = "";  // straight on to the scene "level"
    // Indexed by level, with entry 0 unused. Multiples of 3 lead to the skin claim, other even
    // levels to the gem claim, and the rest straight to the scene. Level 6 is both even and a
    // multiple of 3, and there the skin wins.
    const char* expected[13] = {nullptr, scene, gem, skin, gem, scene, skin, scene, gem, skin, gem, scene, skin};
    for (int level = 1; level <= 12; ++level)
        for (bool byClaim : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (byClaim ? ", claimed" : ", no thanks"));
            PopupScene s;
            s.Open(level, true);
            s.game.Run(0.6);
            if (byClaim) {
                // Called directly in place of a watched ad. The two runs that follow end at 2.9 s
                // and 3.1 s, on either side of the claim's three-second wait.
                PopupScene::Bar()->OnGiveCoins();
                s.game.Run(2.9);
                EXPECT_EQ(s.OpenPopupName(), "CanvasLevelCompletedPopUp") << "nothing before 3 s";
                s.game.Run(0.2);
            } else {
                PressNoThanks();
                s.game.Run(0.6);
            }
            EXPECT_EQ(GameConstants::GetCurrentLevel(), level + 1);
            if (*expected[level]) {
                EXPECT_EQ(s.OpenPopupName(), expected[level]);
                EXPECT_FALSE(s.SwitchedToLevelScene());
            } else {
                s.game.Run(0.6);  // a claim's scene change waits 0.5 s more
                EXPECT_TRUE(s.SwitchedToLevelScene());
            }
        }
}

// After a win these levels would open a gem claim (2) or a skin claim (3 and 6), so reaching the
// scene shows that a loss skips both.
TEST(LevelCompletedPopUp, ALossAlwaysReloadsTheLevelScene) {
    for (int level : {2, 3, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PopupScene s;
        s.Open(level, false, 10, 100);
        s.game.Run(0.6);
        PressNoThanks();
        s.game.Run(0.6);
        EXPECT_TRUE(s.SwitchedToLevelScene());
        EXPECT_EQ(GameConstants::GetCurrentLevel(), level);
    }
}

// Starts each test with a won level 1, the 500 base coins paid and no way out taken yet. The scene
// owns the bar and the popup, so the pointers are good for as long as it lives.
class DecisionTest : public ::testing::Test {
protected:
    DecisionTest() {
        scene.Open(1, true);  // pays 500
        scene.game.Run(0.6);
        bar = PopupScene::Bar();
        popup = PopupScene::Popup();
    }
    PopupScene scene;
    AnimatorEvents* bar = nullptr;
    CanvasLevelCompletedPopUp* popup = nullptr;
};

TEST_F(DecisionTest, ASecondNoThanksPressIsIgnored) {
    PressNoThanks();
    PressNoThanks();
    // Goes past the button, so the popup itself has to remember the decision. If each of the three
    // calls counted, the level would end at 4 and not 2.
    popup->BtnNoThanks();
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 2);
    scene.game.Run(0.6);
    EXPECT_TRUE(scene.SwitchedToLevelScene());
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 2);
}

TEST_F(DecisionTest, ARewardAfterNoThanksPaysNothing) {
    PressNoThanks();
    // Sets the multiplier to 5 first, so a reward paid by mistake would show as 500 + 2500 = 3000.
    bar->Claim5xCoins();
    bar->OnGiveCoins();
    EXPECT_EQ(scene.Earned(), 500);
    EXPECT_TRUE(bar->nothanksBtn->activeSelf());
    scene.game.Run(0.6);
    EXPECT_TRUE(scene.SwitchedToLevelScene());
    EXPECT_EQ(scene.Earned(), 500);
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 2);
}

TEST_F(DecisionTest, ASecondRewardPaysNothingAndNoThanksAfterARewardIsIgnored) {
    bar->Claim3xCoins();
    bar->OnGiveCoins();
    bar->OnGiveCoins();
    popup->BtnNoThanks();
    // The answer for a missing ad can come after the reward; it must not undo the lock on the
    // claim.
    bar->OnReset();
    EXPECT_EQ(scene.Earned(), 500 + 1500);
    EXPECT_FALSE(bar->rewardBtn->interactable) << "a late no-ad answer doesn't make the claim usable again";
    EXPECT_FALSE(bar->nothanksBtn->activeSelf());
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 1) << "the claim's decision stores the level 3 s later";
    // 3.1 s passes the claim's wait, which stores the level, and 0.6 s more passes the 0.5 s
    // before the scene change.
    scene.game.Run(3.1 + 0.6);
    EXPECT_TRUE(scene.SwitchedToLevelScene());
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 2);
    EXPECT_EQ(scene.Earned(), 2000);
}

TEST_F(DecisionTest, AClaimPressAloneDisablesNothing) {
    // No ad facade in this scene: the ad never answers.
    engine::Button* claim = ButtonAt("Panel/ClaimButton");
    ASSERT_NE(claim, nullptr);
    claim->Click();
    claim->Click();
    scene.game.Run(1);
    EXPECT_TRUE(claim->interactable);
    EXPECT_TRUE(bar->nothanksBtn->activeSelf());
    EXPECT_EQ(scene.Earned(), 500);
    PressNoThanks();
    EXPECT_EQ(GameConstants::GetCurrentLevel(), 2) << "the player can still leave";
}

TEST(LevelCompletedMultiplier, IsTwoUntilTheBarsFirstEventAndNeverReadFromTheLabel) {
    PopupScene scene;
    scene.Open(1, true);  // 500 coins
    AnimatorEvents* bar = PopupScene::Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->multiplier(), 2);
    // Switched off before the first frame, so no animation event can change the starting
    // multiplier of 2.
    bar->gameObject().GetComponent<engine::Animator>()->SetEnabled(false);
    scene.game.Frames(1);
    EXPECT_EQ(bar->getRewardText->text(), "1000");
    // A label that holds no plain number: the payout must still be 500 * 2, taken from the
    // multiplier.
    bar->getRewardText->SetText("x5!");
    bar->OnGiveCoins();
    EXPECT_EQ(scene.Earned(), 500 + 1000);
}

TEST(LevelCompletedMultiplier, EachBarEventSetsTheClaimedMultiple) {
    const struct {
        const char* event;
        int multiplied;
    } cases[] = {{"Claim2xCoins", 1000}, {"Claim3xCoins", 1500}, {"Claim5xCoins", 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        PopupScene scene;
        scene.Open(1, true);
        scene.game.Frames(1);
        AnimatorEvents* bar = PopupScene::Bar();
        // Keeps the bar's own events from replacing the one called by name on the next line.
        bar->gameObject().GetComponent<engine::Animator>()->SetEnabled(false);
        ASSERT_TRUE(bar->CallMethod(c.event));
        EXPECT_EQ(bar->getRewardText->text(), std::to_string(c.multiplied));
        bar->OnGiveCoins();
        EXPECT_EQ(scene.Earned(), 500 + c.multiplied) << "on top of the base already paid";
    }
}

TEST(LevelCompletedMultiplier, TheBarsAnimationDrivesTheMultiplierUntilTheReward) {
    PopupScene scene;
    scene.Open(1, true);
    scene.game.Run(0.3);  // the bar's second segment
    AnimatorEvents* bar = PopupScene::Bar();
    EXPECT_EQ(bar->multiplier(), 3);
    EXPECT_EQ(bar->getRewardText->text(), "1500");
    scene.game.Run(0.2);  // the third
    EXPECT_EQ(bar->multiplier(), 5);
    // Granted while the bar stands at 5, so 5 * 500 is added to the base 500, and the multiplier
    // must stay there while time runs on.
    bar->OnGiveCoins();
    scene.game.Run(0.3);
    EXPECT_EQ(bar->multiplier(), 5) << "the reward stops the bar";
    EXPECT_EQ(bar->getRewardText->text(), "2500");
    EXPECT_EQ(scene.Earned(), 3000);
}

// All six wins share one scene, because the count in levelCache has to build up. The flag
// showrateUs stays true for wins 1 and 2, falls at the third and must not come back for wins 4 to
// 6, which is what limits the request to one.
TEST(LevelCompletedPopUp, TheThirdWinOfTheProcessAsksForARatingOnce) {
    PopupScene scene;
    for (int win = 1; win <= 6; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        scene.Open(win, true);
        scene.game.Run(0.2);
        EXPECT_EQ(GameConstants::levelCache, win);
        EXPECT_EQ(GameConstants::showrateUs, win < 3);
    }
}

}  // namespace
