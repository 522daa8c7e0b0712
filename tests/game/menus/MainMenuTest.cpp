/*
 * Drives the main menu inside a small test world by calling its button methods by name, then
 * checks coins, labels, the last sound, the log and the screen that opened. A throwaway content
 * folder backs the world, and the fixture puts a menu loader, a sound manager and a hand-wired
 * menu into it. Coins, spins, the current level and the countdown flag are static state, so the
 * tests set what they depend on before pressing. One frame has to run before the presses, so that
 * the menu's own start-up is over and can't disturb the results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/hole/HoleManager.h"
#include "game/menus/CanvasMainMenu.h"
#include "game/menus/RegisterMenus.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "game/progress/SoundManager.h"
#include "tests/support/GameWorld.h"

namespace {

using game::CanvasMainMenu;
using game::GameConstants;
using game::HoleManager;

// A content folder of its own: the screens the menu opens and the clips it plays, as stubs.
class StubContent {
public:
    StubContent() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, and the counter separates
        // fixtures within one program: the first two fixtures of process 1234 get folders ending
        // in 1234-0 and 1234-1.
        m_dir = std::filesystem::temp_directory_path() /
                ("quagmora-controls-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_dir);
        // Each stub screen holds just a name taken from the last part of its path, so
        // "PopUps/SpinningWheel" yields an object named "SpinningWheel". The screen test tells by
        // that name which one was opened.
        for (const char* screen : {"PopUps/SpinningWheel", "PopUps/CanvasSettingsPopUp", "PopUps/CanvasLevelCompletedPopUp",
                                   "Menus/CanvasShopMenu", "Menus/CanvasHoleSelectionMenu", "Menus/CanvasWeaponSelectionMenu"})
            Write(std::string(screen) + ".json",
                  R"({"name": ")" + std::filesystem::path(screen).filename().string() + R"("})");
        // The tests compare clip paths and not audio, so four bytes stand in for each clip.
        for (const char* clip : {"Button", "Timer_upgrade", "hole_sizeup", "powerupgrade"})
            Write(std::string("SFX/") + clip + ".wav", "RIFF");
    }
    ~StubContent() {
        // The overload with an error code doesn't throw when removal fails, which matters because
        // an exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string dir() const { return m_dir.string(); }

private:
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = m_dir / relative;
        // An output stream creates a file but not its folders, so the parents have to exist first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::filesystem::path m_dir;
};

// The scene "level" around the main menu: a menu loader, a sound manager and the menu with its
// labels and faces.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() : gw(content.dir()) {
        game::RegisterMenus(world());
        loader = world().CreateObject("MenuManager")->AddComponent<game::MenuManager>();
        sounds = world().CreateObject("SoundManager")->AddComponent<game::SoundManager>();
        // The level and purchase labels print this number, which is where "Lv. 7" in the
        // expectations comes from.
        GameConstants::SetCurrentLevel(7);

        engine::Object* root = world().CreateObject("CanvasMainMenu");
        menu = root->AddComponent<CanvasMainMenu>();
        menu->timerLevelText = Label(root, "TimerLevel");
        menu->timerCoinsText = Label(root, "TimerCoins");
        menu->sizeLevelText = Label(root, "SizeLevel");
        menu->powerLevelText = Label(root, "PowerLevel");
        menu->timerBtnWithAd = Child(root, "TimerWithAd");
        menu->spinWheelDot = Child(root, "SpinDot");
        menu->spinWheelDot->SetActive(false);
    }

    engine::World& world() { return *gw.world; }
    engine::Object* Child(engine::Object* parent, const char* name) {
        return world().CreateObject(name, &parent->transform());
    }
    engine::Text* Label(engine::Object* parent, const char* name) {
        return Child(parent, name)->AddComponent<engine::Text>();
    }
    // Calls by method name, so a misspelled or unregistered button fails here. The assertion
    // leaves just this helper, and the test itself carries on.
    void Press(const char* method) {
        sounds->canPlayNext = true;  // each press gets past the sound throttle
        ASSERT_TRUE(menu->CallMethod(method)) << method;
    }
    std::string LastSound() const { return sounds->backGroundSound ? sounds->backGroundSound->path : ""; }
    // Coins change by a difference, so the target is turned into one: with 1000 in the balance, a
    // target of 250 adds -750.
    static void SetCoins(int coins) { GameConstants::AddCoins(coins - GameConstants::GetCoins()); }

    // Members are built in this order and destroyed in reverse. The folder must therefore come
    // first: it is filled before the world is given its path and removed after the world is gone.
    StubContent content;
    testing_support::GameWorld gw;
    // These point at components owned by the world. Once an object is destroyed its pointer must
    // not be used again.
    game::MenuManager* loader = nullptr;
    game::SoundManager* sounds = nullptr;
    CanvasMainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, ScreenButtonsOpenTheirScreenAndTheFourBigOnesPauseTheCountdown) {
    const struct {
        const char* button;
        const char* opened;  // the popup or menu object's name
        bool popUp;
        bool pauses;
    } cases[] = {
        {"SpinBtnClicked", "SpinningWheel", true, true},
        {"ShopBtnClicked", "CanvasShopMenu", false, true},
        {"SkinBtnClicked", "CanvasHoleSelectionMenu", false, true},
        {"WeaponBtnClicked", "CanvasWeaponSelectionMenu", false, true},
        {"SettingsBtnClicked", "CanvasSettingsPopUp", true, false},
        {"btnSpeedPowerup", "CanvasLevelCompletedPopUp", true, false},
    };
    gw.Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Set again for each row, because an earlier row may have left the countdown paused and
        // would hide a button that fails to pause it.
        HoleManager::startTime = true;
        Press(c.button);
        // Popups and menus sit in separate slots of the loader, so the row says which slot to look
        // in.
        const engine::Object* screen = (c.popUp ? loader->popUpMenu : loader->currentMenu).Get();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->name(), c.opened);
        EXPECT_EQ(HoleManager::startTime, !c.pauses);
        EXPECT_EQ(LastSound(), "SFX/Button");
    }
    // Closing the shop doesn't restart the countdown.
    HoleManager::startTime = true;
    Press("ShopBtnClicked");
    world().Destroy(loader->currentMenu.Get());
    // Gives the destruction and anything that reacts to it time to run before the flag is read.
    gw.Frames(2);
    EXPECT_FALSE(HoleManager::startTime);
}

TEST_F(MainMenuTest, WithoutALoaderTheButtonsStillClickAndPause) {
    // Destroyed before the first frame, so the menu starts up without a loader as well.
    world().Destroy(&loader->gameObject());
    gw.Frames(1);
    for (const char* button : {"SpinBtnClicked", "ShopBtnClicked", "SkinBtnClicked", "WeaponBtnClicked"}) {
        SCOPED_TRACE(button);
        // A new capture for each button ties the error to that press, for example
        // "CanvasMainMenu.SpinBtnClicked: no MenuManager".
        engine::LogCapture log;
        HoleManager::startTime = true;
        Press(button);
        EXPECT_FALSE(HoleManager::startTime);
        EXPECT_EQ(LastSound(), "SFX/Button");
        EXPECT_TRUE(log.ContainsError(std::string("CanvasMainMenu.") + button + ": no MenuManager"));
    }
}

// The balances sit around the first timer price of 250: 250 coins are enough and keep the ad face
// hidden, while 249 are one short and show it.
TEST_F(MainMenuTest, StartUpShowsTheSpinBadgeOnlyWithStoredSpinsAndTheTimerAdFaceWhenCoinsFallShort) {
    const struct {
        const char* name;
        int spins;
        bool badgeBefore;
        int coins;
        bool badgeAfter;
        const char* logLine;
        bool adFace;
    } cases[] = {
        {"no spins leave a hidden badge hidden", 0, false, 250, false, "spin wheel 0", false},
        {"no spins leave a shown badge shown", 0, true, 249, true, "spin wheel 0", true},
        {"stored spins show it", 3, false, 1000, true, "spin wheel if :3", false},
    };
    gw.Frames(1);  // the scene's own menu has started
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes a difference as the coins do: going from 3 stored spins to 0 passes -3.
        GameConstants::SetSpriner(c.spins - GameConstants::GetSpinners());
        SetCoins(c.coins);
        engine::Object* root = world().CreateObject("Menu");
        auto* fresh = root->AddComponent<CanvasMainMenu>();
        fresh->spinWheelDot = Child(root, "Dot");
        fresh->spinWheelDot->SetActive(c.badgeBefore);
        fresh->timerBtnWithAd = Child(root, "AdFace");
        // Starts in the opposite state, so the later check passes only if start-up really set the
        // face.
        fresh->timerBtnWithAd->SetActive(!c.adFace);
        // Capturing starts after the fixture's menu has logged its own start, so the one expected
        // line belongs to the new menu.
        engine::LogCapture log;
        gw.Frames(1);
        EXPECT_EQ(fresh->spinWheelDot->activeSelf(), c.badgeAfter);
        EXPECT_EQ(fresh->timerBtnWithAd->activeSelf(), c.adFace);
        EXPECT_EQ(log.Count(c.logLine), 1);
        world().Destroy(root);
        gw.Frames(1);
    }
}

TEST_F(MainMenuTest, TimerPurchasesDoubleThePriceAndRefuseAShortBalance) {
    // Exactly the sum of the first three prices, 250 + 500 + 1000, which leaves 0 for a fourth
    // press at 2000.
    SetCoins(1750);
    gw.Frames(1);
    engine::LogCapture log;
    for (const int price : {250, 500, 1000}) {  // the last one spends exactly the balance
        SCOPED_TRACE(price);
        const int before = GameConstants::GetCoins();
        Press("TimerBtnClicked");
        EXPECT_EQ(GameConstants::GetCoins(), before - price);
        EXPECT_EQ(menu->requiredTimerCoins, price * 2);
        EXPECT_EQ(menu->timerCoinsText->text(), " " + std::to_string(price * 2));
        EXPECT_EQ(menu->timerLevelText->text(), "Time Lv. 7");  // the game level, not an upgrade level
        EXPECT_EQ(LastSound(), "SFX/Timer_upgrade");
    }
    // Hidden first, so that seeing it afterwards proves the refused purchase brought it up.
    menu->timerBtnWithAd->SetActive(false);
    Press("TimerBtnClicked");
    EXPECT_EQ(GameConstants::GetCoins(), 0);
    EXPECT_EQ(menu->requiredTimerCoins, 2000);
    EXPECT_TRUE(menu->timerBtnWithAd->activeSelf());
    // Three purchases and one refusal: the press is logged before the outcome matters, so all four
    // count.
    EXPECT_EQ(log.Count("Timer Button Clicked"), 4);
}

// Each price is tried one coin short and exactly met: 399 and 400 for size, 549 and 550 for power.
// Two size presses on 800 end at 0, which holds only if both cost 400.
TEST_F(MainMenuTest, OlderSizeAndPowerButtonsSellNothingWithoutTheCoins) {
    const struct {
        const char* button;
        int coins;
        int presses;
        int coinsAfter;
        const char* label;  // "" when untouched
        const char* sound;
        const char* logLine;
    } cases[] = {
        {"SizeBtnClicked", 399, 1, 399, "", "", "Size Button Clicked"},
        {"SizeBtnClicked", 400, 1, 0, "Size Lv. 7", "SFX/hole_sizeup", "Size Button Clicked"},
        {"SizeBtnClicked", 800, 2, 0, "Size Lv. 7", "SFX/hole_sizeup", "Size Button Clicked"},  // the price stays
        {"PowerUpBtnClicked", 549, 1, 549, "", "", "Power Button Clicked"},
        {"PowerUpBtnClicked", 550, 1, 0, "Power Lv. 7", "SFX/powerupgrade", "Power Button Clicked"},
    };
    gw.Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
        SetCoins(c.coins);
        // Both labels and the last sound are cleared, so text or a clip left by the previous row
        // can't pass for the result of this one.
        menu->sizeLevelText->SetText("");
        menu->powerLevelText->SetText("");
        sounds->backGroundSound.reset();
        engine::LogCapture log;
        for (int i = 0; i < c.presses; ++i) Press(c.button);
        EXPECT_EQ(GameConstants::GetCoins(), c.coinsAfter);
        const engine::Text* label = std::string(c.button) == "SizeBtnClicked" ? menu->sizeLevelText.Get()
                                                                               : menu->powerLevelText.Get();
        EXPECT_EQ(label->text(), c.label);
        EXPECT_EQ(LastSound(), c.sound);
        // A refused press is logged too, so the count follows the presses and not the purchases.
        EXPECT_EQ(log.Count(c.logLine), c.presses);
    }
}

TEST_F(MainMenuTest, PowerUpButtonsOnlyLogAndClick) {
    const struct {
        const char* button;
        const char* logLine;
    } cases[] = {{"btnTimePowerup", "Time PowerUps Called"}, {"btnMagnetPowerup", "Magnet PowerUps Called"},
                 {"BtnClickedSound", ""}};
    gw.Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Starts as running so the check at the end can show that these buttons, unlike the screen
        // buttons, leave the countdown alone.
        HoleManager::startTime = true;
        sounds->backGroundSound.reset();
        engine::LogCapture log;
        Press(c.button);
        EXPECT_EQ(LastSound(), "SFX/Button");
        if (*c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
        EXPECT_TRUE(HoleManager::startTime);
        EXPECT_EQ(loader->popUpMenu.Get(), nullptr);
    }
}

}  // namespace
