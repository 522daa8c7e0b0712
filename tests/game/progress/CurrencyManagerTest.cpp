/*
 * Checks how money is shown: numbers shortened to K, M and B, and the display that mirrors the
 * stored coins and gems. The balances live in GameConstants, and a change made there reaches the
 * display's labels and amounts within the same call. The display first shows them on the frame
 * after its creation, while its claim to the single static instance is settled as soon as the
 * component is added. A test that reads the labels therefore runs a frame first.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GameConstants.h"
#include "tests/support/GameWorld.h"

namespace {

using game::CurrencyManager;

// The quotient is rounded to two decimals and trailing zeros are dropped: 123456789 / 1000000 =
// 123.456789 gives 123.46M, and 1500 gives 1.5K, not 1.50K. The letter is chosen before the
// rounding.
TEST(FormatNumberTest, AbbreviatesWithAtMostTwoDecimals) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {-5, "-5"},
        {1000, "1K"},
        {1234, "1.23K"},
        {1500, "1.5K"},
        {1005, "1.01K"},  // half rounds up, though 1.005 is stored a hair below
        {1999, "2K"},
        {10500, "10.5K"},
        {999999, "1000K"},  // the quotient rounds up to 1000 and keeps its letter
        {1000000, "1M"},
        {1250000, "1.25M"},
        {123456789, "123.46M"},
        {999999999, "1000M"},
        {1000000000, "1B"},
        {1004999999, "1.01B"},  // single precision: the number itself reads 1,005,000,000
        {2000000000, "2B"},
        {INT_MAX, "2.15B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(CurrencyManager::FormatNumber(c.number), c.text);
    }
}

class CurrencyManagerTest : public ::testing::Test {
protected:
    // A display hierarchy: Canvas / Top / Display (CurrencyManager) with its two labels.
    CurrencyManager* MakeDisplay(const std::string& canvasName) {
        // The side buttons sit on another branch than the display, so a test can tell the removal
        // of the whole canvas from the removal of the display alone.
        engine::World& w = *game.world;
        engine::Object* canvas = w.CreateObject(canvasName);
        engine::Object* top = w.CreateObject("Top", &canvas->transform());
        engine::Object* display = w.CreateObject("Display", &top->transform());
        engine::Object* coins = w.CreateObject("Coins", &display->transform());
        engine::Object* gems = w.CreateObject("Gems", &display->transform());
        engine::Object* side = w.CreateObject("SideButtons", &canvas->transform());
        auto* coinsLabel = coins->AddComponent<engine::Text>();
        auto* gemsLabel = gems->AddComponent<engine::Text>();
        auto* manager = display->AddComponent<CurrencyManager>();
        // These references are set after AddComponent, in time for the start on the next frame but
        // after the duplicate check made on creation.
        manager->coinsText = engine::Ref<engine::Text>(coinsLabel);
        manager->gemsText = engine::Ref<engine::Text>(gemsLabel);
        manager->sideButtonParent = side->ref();
        return manager;
    }

    testing_support::GameWorld game;
};

TEST_F(CurrencyManagerTest, ShowsTheStoredBalancesFromItsStartAndOnEveryChange) {
    game::GameConstants::AddCoins(1000);  // on the starting 500
    game::GameConstants::AddGems(18);     // on the starting 2
    CurrencyManager* display = MakeDisplay("Canvas");
    EXPECT_EQ(display->coinsText->text(), "");  // nothing before its start
    game.Frames(1);
    EXPECT_EQ(display->coinsText->text(), "1.5K");
    EXPECT_EQ(display->gemsText->text(), "20");
    EXPECT_EQ(display->coinsAmount, 1500);
    EXPECT_EQ(display->gemsAmount, 20);

    // 1500 + 998500 = 1000000 and 20 - 5 = 15. No frame runs before the checks, so a display that
    // polled once per frame would fail here.
    game::GameConstants::AddCoins(998500);
    game::GameConstants::SubstractGems(5);
    EXPECT_EQ(display->coinsText->text(), "1M");
    EXPECT_EQ(display->gemsText->text(), "15");
    EXPECT_EQ(display->coinsAmount, 1000000);
}

TEST_F(CurrencyManagerTest, ASecondDisplayRemovesItsWholeTopLevelObject) {
    CurrencyManager* first = MakeDisplay("CanvasA");
    game.Frames(1);
    CurrencyManager* second = MakeDisplay("CanvasB");
    // The refused display is dead at once but still in memory until a frame runs, so its transform
    // can be followed up to the canvas. After the next frame the pointer must not be used.
    engine::Object& secondCanvas = second->transform().root().gameObject();
    EXPECT_FALSE(secondCanvas.IsAlive());
    EXPECT_FALSE(second->sideButtonParent.Get());  // a sibling branch of the canvas went too
    EXPECT_EQ(CurrencyManager::instance.Get(), first);
    game.Frames(1);
    EXPECT_EQ(game.world->Find("CanvasB"), nullptr);
    EXPECT_NE(game.world->Find("CanvasA"), nullptr);

    // Once the first display's scene is gone, the next one registers.
    game.world->Destroy(&first->transform().root().gameObject());
    game.Frames(1);
    CurrencyManager* third = MakeDisplay("CanvasC");
    EXPECT_EQ(CurrencyManager::instance.Get(), third);
}

TEST_F(CurrencyManagerTest, SideButtonsAndDebugHandlers) {
    CurrencyManager* display = MakeDisplay("Canvas");
    game.Frames(1);
    engine::LogCapture log;
    EXPECT_TRUE(display->CallMethod("HideSideButtons"));
    EXPECT_FALSE(display->sideButtonParent->activeSelf());
    EXPECT_TRUE(display->CallMethod("ShowSideButtons"));
    EXPECT_TRUE(display->sideButtonParent->activeSelf());

    EXPECT_TRUE(display->CallMethod("IncreaseTimeByReward"));
    EXPECT_TRUE(display->CallMethod("IncreaseMagnetPowerByRewarded"));
    EXPECT_TRUE(display->CallMethod("IncreaseSpeedByRewarded"));
    // The whole captured log is compared, so an extra line or another order fails too.
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Increase Time", "Increase Magnet", "Increase Speed"}));
}

TEST_F(CurrencyManagerTest, UnsetLabelsAreReportedOnceAndSkipped) {
    engine::LogCapture log;
    auto* display = game.world->CreateObject("Display")->AddComponent<CurrencyManager>();
    game.Frames(1);
    EXPECT_TRUE(log.ContainsError("Display (CurrencyManager): coinsText is not set"));
    EXPECT_TRUE(log.ContainsError("gemsText is not set"));
    // With the errors from the start cleared, the check below covers just the balance change and
    // HideSideButtons. Missing labels must not stop the amount from following the store.
    log.Clear();
    game::GameConstants::AddCoins(10);
    display->HideSideButtons();
    EXPECT_FALSE(log.ContainsError(""));
    EXPECT_EQ(display->coinsAmount, game::GameConstants::GetCoins());
}

}  // namespace
