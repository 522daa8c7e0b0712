// The spin wheel popup on the player's clock: the first-launch spin, the daily free spin, the
// prize table and the prize paid even when the popup closes before the payment is due.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/LocalDateTime.h"
#include "engine/ui/Text.h"
#include "game/menus/SpinningWheelController.h"
#include "game/progress/GameConstants.h"
#include "tests/support/GameWorld.h"

namespace {

using game::GameConstants;
using game::SpinningWheelController;

// The wheel reads the player's clock and the stored FirstSpin and PlayTime, so a test sets these
// before it opens the popup and then moves the clock to make the wait pass.
class SpinWheelTest : public ::testing::Test {
protected:
    SpinWheelTest() { SetClock("2027-01-05 12:00:00"); }
    // The player's clock reads `when` from now on.
    void SetClock(const std::string& when) {
        // Takes off the time already run, because the clock adds it again. After 12 seconds of
        // play, a wanted 11:59:58 needs a start of 11:59:46.
        game.world->time().SetLocalStart(
            {engine::ParseLocalDateTime(when, engine::kDateTimePattern)->seconds -
             static_cast<std::int64_t>(game.world->time().unscaledTime())});
    }
    SpinningWheelController& Open() {
        m_popup = game.assets.Instantiate("PopUps/SpinningWheel");
        EXPECT_TRUE(m_popup);
        game.Frames(1);
        return *m_popup->GetComponent<SpinningWheelController>();
    }
    bool SpinShown(const SpinningWheelController& wheel) const { return wheel.spinBtn->activeSelf(); }
    int Wealth() const { return GameConstants::GetCoins() + GameConstants::GetGems(); }
    // The reward is known from the draw on, before it is paid, so a test can compare the payment
    // with it.
    int Prize(const SpinningWheelController& wheel) const { return wheel.reward; }

    testing_support::GameWorld game;
    engine::Object* m_popup = nullptr;
};

TEST_F(SpinWheelTest, TheFirstLaunchGrantsOneSpinAndASpinRestartsTheWait) {
    SpinningWheelController& wheel = Open();
    EXPECT_TRUE(SpinShown(wheel));
    game.Run(0.3);
    EXPECT_EQ(game.store.GetInt("FirstSpin"), 1);
    EXPECT_EQ(GameConstants::GetSpinners(), 1);
    EXPECT_EQ(wheel.RemaininSpins->text(), "1");

    const int before = Wealth();
    wheel.Spin();
    EXPECT_EQ(GameConstants::GetSpinners(), 0);
    // The spin stores its own time as the new reference for the daily wait. Less than a second has
    // run, so the clock still reads noon to the second.
    EXPECT_EQ(game.store.GetString("PlayTime"), "2027-01-05 12:00:00");
    game.Run(9.2);  // the longest spin has stopped
    EXPECT_TRUE(wheel.dialogueBox->activeSelf());
    EXPECT_FALSE(SpinShown(wheel));
    // Searching backwards from position 0 matches only at the start, which makes this a prefix
    // test. Some 9 seconds into a wait of 24 hours, the hours left read 23.
    EXPECT_EQ(wheel.rewardTimer->text().rfind(SpinningWheelController::kNextSpinPrefix + "23:", 0), 0u)
        << wheel.rewardTimer->text();
    // The dialogue opens before the prize is paid; this run covers the delay between them.
    game.Run(1.6);
    EXPECT_EQ(Wealth(), before + Prize(wheel));

    // Free again exactly 1440 minutes after the spin, and still two minutes later.
    SetClock("2027-01-06 11:59:58");
    // The button follows the clock only when a frame runs, so each change of the clock needs one
    // before the check.
    game.Frames(1);
    EXPECT_FALSE(SpinShown(wheel));
    SetClock("2027-01-06 12:00:00");
    game.Frames(1);
    EXPECT_TRUE(SpinShown(wheel));
    EXPECT_TRUE(SpinningWheelController::freeAvailable);
    SetClock("2027-01-06 12:02:00");
    game.Frames(1);
    EXPECT_TRUE(SpinShown(wheel));
    EXPECT_FALSE(wheel.rewardTimer->gameObject().activeSelf());
}

TEST_F(SpinWheelTest, ThePrizeTableByDraw) {
    // Each prize is listed with the first and last draw of its range, so a limit that is off by
    // one fails. The ranges hold 15, 15, 20, 25, 10 and 15 draws, which together cover 0 to 99.
    const struct {
        int r;
        const std::string& currency;
        int amount, angleLow, angleHigh;
    } cases[] = {
        {0, SpinningWheelController::kGemsTag, 1, 0, 49},        {14, SpinningWheelController::kGemsTag, 1, 0, 49},
        {15, SpinningWheelController::kCoinsTag, 1000, 65, 109}, {29, SpinningWheelController::kCoinsTag, 1000, 65, 109},
        {30, SpinningWheelController::kGemsTag, 10, 125, 169},   {49, SpinningWheelController::kGemsTag, 10, 125, 169},
        {50, SpinningWheelController::kCoinsTag, 250, 185, 229}, {74, SpinningWheelController::kCoinsTag, 250, 185, 229},
        {75, SpinningWheelController::kGemsTag, 5, 245, 289},    {84, SpinningWheelController::kGemsTag, 5, 245, 289},
        {85, SpinningWheelController::kCoinsTag, 350, 305, 349}, {99, SpinningWheelController::kCoinsTag, 350, 305, 349},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("r = " + std::to_string(c.r));
        const auto& prize = SpinningWheelController::PrizeFor(c.r);
        EXPECT_EQ(*prize.currency, c.currency);
        EXPECT_EQ(prize.amount, c.amount);
        EXPECT_EQ(prize.angleLow, c.angleLow);
        EXPECT_EQ(prize.angleHigh, c.angleHigh);
    }
    // Every drawn angle lies in its row's segment.
    SpinningWheelController& wheel = Open();
    // The draw is random, so no single result can be expected. Amount, currency and angle must all
    // fit the same row: 1000 coins at angle 130 would fail, because 130 belongs to the 10 gems.
    for (int i = 0; i < 200; ++i) {
        const int angle = wheel.DecideReward();
        bool inRow = false;
        for (const auto& c : cases)
            inRow |= wheel.reward == c.amount && wheel.rewardType == c.currency && angle >= c.angleLow && angle <= c.angleHigh;
        ASSERT_TRUE(inRow) << wheel.RewardName << " at " << angle;
    }
}

TEST_F(SpinWheelTest, ThePrizeIsPaidWhenThePopupClosesBeforeItsDelay) {
    SpinningWheelController& wheel = Open();
    game.Run(0.3);
    wheel.Spin();
    // The length of a spin varies, so frames run until the dialogue opens. The limit of 600 keeps
    // a wheel that never stops from hanging the test, and the assertion below then fails.
    for (int i = 0; i < 600 && !wheel.dialogueBox->activeSelf(); ++i) game.Frames(1);  // the wheel stops
    ASSERT_TRUE(wheel.RewardPending());
    const int before = Wealth();
    // Copied before the close, since the wheel goes away with its popup.
    const int prize = Prize(wheel);
    wheel.CloseBtnClicked();
    game.Frames(2);
    EXPECT_EQ(Wealth(), before + prize);
    // Runs past the usual delay, when a payment still waiting would arrive as a second one.
    game.Run(2);
    EXPECT_EQ(Wealth(), before + prize);  // and only once
}

TEST_F(SpinWheelTest, AnUnreadableReferenceTimeReadsAsTheYear2000) {
    // Marks the first-launch spin as already given, so the button can show only because of the
    // reference time.
    game.store.SetInt("FirstSpin", 1);
    game.store.SetString("PlayTime", "01/05/2027 12:00:00");
    SpinningWheelController& wheel = Open();
    EXPECT_EQ(engine::FormatLocalDateTime(wheel.oldTime, engine::kDateTimePattern), "2000-01-01 00:00:00");
    EXPECT_TRUE(SpinShown(wheel));
    EXPECT_TRUE(SpinningWheelController::freeAvailable);
}

TEST_F(SpinWheelTest, AWatchedAdGrantsOneStoredSpin) {
    game.store.SetInt("FirstSpin", 1);
    // One hour before the clock's noon, well short of the 1440 minutes, so no free spin is due.
    game.store.SetString("PlayTime", "2027-01-05 11:00:00");
    SpinningWheelController& wheel = Open();
    EXPECT_FALSE(SpinShown(wheel));
    // Calls the handler for a finished ad directly; no ad is run here.
    wheel.OnSpinRewardComplete();
    EXPECT_EQ(GameConstants::GetSpinners(), 1);
    // The reference moves to exactly 24 hours before now, so the daily wait counts as over as
    // well.
    EXPECT_EQ(game.store.GetString("PlayTime"), "2027-01-04 12:00:00");
    game.Frames(1);
    EXPECT_TRUE(SpinShown(wheel));
}

}  // namespace
