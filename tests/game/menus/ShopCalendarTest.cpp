// The seven-day reward calendar of the shop, opened on chosen days of the player's clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/LocalDateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/CanvasShopMenu.h"
#include "game/progress/GameConstants.h"
#include "tests/support/GameWorld.h"

namespace {

using game::CanvasShopMenu;
using game::GameConstants;
using RewardType = CanvasShopMenu::RewardItems::RewardType;

// What a player sees of one card. The constants below fill it by position, so the order of the
// fields matters.
struct CardState {
    float alpha;
    bool interactable, tick, selected;
};

// Each visit opens a new shop over the same store, so claims and the reference date carry over
// from one visit to the next within a test.
class ShopCalendarTest : public ::testing::Test {
protected:
    // Opens the shop on the given day (at noon), closing the one open before.
    CanvasShopMenu& Visit(const std::string& day) {
        // The old shop is destroyed and a frame passes before the new one is made, so two shops
        // never stand open together. A reference from an earlier Visit is dead from here on.
        if (m_shop) game.world->Destroy(m_shop);
        game.Frames(1);
        // The clock reads the local start plus the time already run, so that time is taken off
        // first. With 3 seconds run, a start of 11:59:57 makes it read noon.
        game.world->time().SetLocalStart(
            {engine::ParseLocalDateTime(day + " 12:00:00", engine::kDateTimePattern)->seconds -
             static_cast<std::int64_t>(game.world->time().unscaledTime())});
        m_shop = game.assets.Instantiate("Menus/CanvasShopMenu");
        // A non-fatal check, since gtest's fatal ones can't be used in a function that returns a
        // value.
        EXPECT_TRUE(m_shop);
        game.Frames(1);
        return *m_shop->GetComponent<CanvasShopMenu>();
    }
    // The card index counts from 0, and at() throws on a bad index instead of reading past the
    // end.
    static CardState State(const CanvasShopMenu& shop, int card) {
        const auto& c = shop.rewards.at(static_cast<std::size_t>(card));
        return {c.mainButton->GetComponent<engine::CanvasGroup>()->alpha,
                c.mainButton->GetComponent<engine::Button>()->interactable, c.tick->activeSelf(),
                c.selected->activeSelf()};
    }
    static void ExpectCard(const CanvasShopMenu& shop, int card, CardState want) {
        SCOPED_TRACE("card " + std::to_string(card + 1));
        const CardState got = State(shop, card);
        EXPECT_FLOAT_EQ(got.alpha, want.alpha);
        EXPECT_EQ(got.interactable, want.interactable);
        EXPECT_EQ(got.tick, want.tick);
        EXPECT_EQ(got.selected, want.selected);
    }
    engine::KeyValueStore& store() { return game.store; }
    // Coins and gems are summed so that a payment in either currency shows up.
    int Wealth() const { return GameConstants::GetCoins() + GameConstants::GetGems(); }

    testing_support::GameWorld game;
    engine::Object* m_shop = nullptr;
};

// Today's card and a missed one differ only in the selection mark: both can be pressed and
// claimed.
constexpr CardState kToday{1, true, false, true};
constexpr CardState kMissed{1, true, false, false};
constexpr CardState kFuture{0.8f, false, false, false};
constexpr CardState kClaimed{1, false, true, false};

TEST_F(ShopCalendarTest, DayOneMakesCardOneTodaysAndPaysItOnce) {
    CanvasShopMenu& shop = Visit("2027-01-05");
    ASSERT_EQ(shop.rewards.size(), 7u);
    // A first visit stores the day before as the reference, so the day number is the difference in
    // days: 5 - 4 = 1, which is card index 0.
    EXPECT_EQ(store().GetString("LastClaimedDate"), "2027-01-04");
    EXPECT_EQ(store().GetInt("LastClaimedReward", -1), 0);
    ExpectCard(shop, 0, kToday);
    for (int i = 1; i < 7; ++i) ExpectCard(shop, i, kFuture);

    ASSERT_EQ(shop.rewards[0].type, RewardType::Coins);
    const int coins = GameConstants::GetCoins();
    shop.OnRewardButtonClicked(0);
    shop.OnRewardButtonClicked(0);  // a second press in the same frame
    // Two presses, one payment: the first press has already marked the card as claimed.
    EXPECT_EQ(GameConstants::GetCoins(), coins + shop.rewards[0].coinsAmount);
    EXPECT_EQ(store().GetInt("ClaimedReward_0"), 1);
    ExpectCard(shop, 0, kClaimed);

    // Back the same day: the card stays claimed, nothing is due.
    CanvasShopMenu& again = Visit("2027-01-05");
    ExpectCard(again, 0, kClaimed);
    const int before = Wealth();
    again.OnRewardButtonClicked(0);
    EXPECT_EQ(Wealth(), before);
    // Neither the claim nor the second visit moves the reference date; the calendar goes on
    // counting from it.
    EXPECT_EQ(store().GetString("LastClaimedDate"), "2027-01-04");
}

TEST_F(ShopCalendarTest, DayThreeLeavesAMissedDayClaimableAndFutureCardsPayNothing) {
    Visit("2027-01-05");
    CanvasShopMenu& shop = Visit("2027-01-07");
    // January 7 is 3 days after the stored January 4, so the card due has index 2.
    EXPECT_EQ(store().GetInt("LastClaimedReward", -1), 2);
    ExpectCard(shop, 0, kMissed);
    ExpectCard(shop, 1, kMissed);
    ExpectCard(shop, 2, kToday);
    ExpectCard(shop, 3, kFuture);

    const int before = Wealth();
    engine::LogCapture log;
    // Cards 3 and 6 exist but lie in the future, while 7 and -1 are just outside the seven cards.
    for (int card : {3, 6, 7, -1}) shop.OnRewardButtonClicked(card);
    EXPECT_EQ(Wealth(), before);
    EXPECT_EQ(store().GetInt("ClaimedReward_3"), 0);
    EXPECT_TRUE(log.ContainsError("no card 7"));

    const int gems = GameConstants::GetGems();
    shop.OnRewardButtonClicked(1);
    EXPECT_EQ(GameConstants::GetGems(), gems + shop.rewards[1].gemAmount);
    ExpectCard(shop, 1, kClaimed);
    // Claiming a missed day leaves today's card as it was.
    ExpectCard(shop, 2, kToday);
}

TEST_F(ShopCalendarTest, AfterTheSeventhDayNothingNewFallsDue) {
    Visit("2027-01-05");
    Visit("2027-01-10");  // day 6
    engine::LogCapture log;
    CanvasShopMenu& shop = Visit("2027-01-12");  // day 8
    EXPECT_TRUE(log.ContainsError("Error in daily reward system"));
    // Day 8 would be index 7, which has no card, so the index 5 stored on day 6 stays and card 6
    // is still shown as today's. Day 7 was never visited, so its card remains a future one.
    EXPECT_EQ(store().GetInt("LastClaimedReward", -1), 5);
    ExpectCard(shop, 5, kToday);
    ExpectCard(shop, 6, kFuture);
    const int before = Wealth();
    shop.OnRewardButtonClicked(6);
    EXPECT_EQ(Wealth(), before);
}

TEST_F(ShopCalendarTest, TheSkinCardUnlocksWithoutSelecting) {
    Visit("2027-01-05");
    CanvasShopMenu& shop = Visit("2027-01-11");  // day 7
    const auto& card = shop.rewards[6];
    ASSERT_EQ(card.type, RewardType::Skins);
    const int worn = GameConstants::GetCurrentSkin();
    shop.OnRewardButtonClicked(6);
    EXPECT_TRUE(GameConstants::GetCurrentSkinUnlocked(card.skinIndex));
    EXPECT_EQ(GameConstants::GetCurrentSkin(), worn);
}

TEST_F(ShopCalendarTest, AReferenceDateThatDoesNotReadIsAFirstVisit) {
    // One date in another format, one that is no date at all, and one of the right shape whose day
    // doesn't exist in February.
    for (const char* stored : {"1/4/2027", "garbage", "2027-02-30"}) {
        SCOPED_TRACE(stored);
        store().SetString("LastClaimedDate", stored);
        // A value other than 0 is planted so that the reset checked below can be seen.
        store().SetInt("LastClaimedReward", 4);
        // The capture must exist before the visit, since the error is logged while the shop opens.
        engine::LogCapture log;
        CanvasShopMenu& shop = Visit("2027-01-05");
        EXPECT_TRUE(log.ContainsError("LastClaimedDate"));
        EXPECT_EQ(store().GetString("LastClaimedDate"), "2027-01-04");
        EXPECT_EQ(store().GetInt("LastClaimedReward", -1), 0);
        ExpectCard(shop, 0, kToday);
    }
}

}  // namespace
