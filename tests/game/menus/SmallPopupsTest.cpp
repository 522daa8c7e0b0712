// The rate-us, no-internet, power-ups and new-weapon popups from their assets: what their buttons
// and opening animations do, the endless sweep of the no-internet line, and the countdown the
// new-weapon popup sets running again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/hole/HoleManager.h"
#include "game/menus/RegisterMenus.h"
#include "game/progress/MenuManager.h"
#include "tests/support/GameWorld.h"

namespace {

using PopUp = game::MenuManager::Quagmora_PopUpStates;
using Clips = std::vector<std::string>;

// Popups open through the loader by their kind, and each sound is recorded by the silent backend,
// so the tests compare whole lists of clips in the order they were played.
class SmallPopupsTest : public ::testing::Test {
protected:
    SmallPopupsTest() {
        game.world->SetService<engine::AudioBackend>(&backend);
        game::RegisterMenus(world());
        loader = world().CreateObject("Managers")->AddComponent<game::MenuManager>();
        game.assets.Instantiate("Services/SoundManager");
        game.Frames(1);
    }
    engine::World& world() { return *game.world; }
    engine::Object* Open(PopUp kind) {
        loader->LoadPopUp(kind);
        game.Frames(1);
        return loader->popUpMenu.Get();
    }
    // The path starts at the popup's root, while Click adds the "Panel/" part itself. Null means
    // that no popup is open or nothing lies at that path.
    engine::Object* Child(const std::string& path) const {
        engine::Object* popup = loader->popUpMenu.Get();
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // No time passes here, so a test can check what the click did at once and then choose how long
    // to run.
    void Click(const std::string& path) {
        engine::Object* b = Child("Panel/" + path);
        ASSERT_TRUE(b && b->GetComponent<engine::Button>()) << path;
        b->GetComponent<engine::Button>()->Click();
    }
    Clips Heard() const {
        Clips clips;
        for (const auto& p : backend.plays()) clips.push_back(p.clip);
        return clips;
    }

    engine::SilentAudioBackend backend;  // outlives the world
    testing_support::GameWorld game;
    game::MenuManager* loader = nullptr;
};

TEST_F(SmallPopupsTest, EachOpensWithItsSoundAndItsButtonsLogClickAndClose) {
    const struct {
        PopUp kind;
        Clips opening;  // what the opening animation plays
        const char* action;
        const char* logged;
    } popups[] = {
        {PopUp::CanvasRateUsPopUp, {"SFX/on_Pop_Up"}, "RateButton", "Rate US Called"},
        {PopUp::CanvasNoInternetPopUp, {"SFX/LowAmount"}, "RetryButton", "Internet Reset"},
        {PopUp::CanvasPowerUpsPopUp,
         {"SFX/on_Pop_Up", "SFX/powerupgrade", "SFX/Timer_upgrade", "SFX/MagnetEffect"},
         "ClaimButton",
         "PowerUps Claimed"},
        {PopUp::CanvasNewWeaponUnlockPopUp, {"SFX/on_Pop_Up"}, "ClaimButton", "Weapon Unlocked"},
    };
    // The popups share one world and one loader, so each pass has to close its popup before the
    // next one opens.
    for (const auto& p : popups) {
        SCOPED_TRACE(engine::EnumToString(p.kind));
        backend.ClearPlays();
        engine::Object* popup = Open(p.kind);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->name(), engine::EnumToString(p.kind));
        game.Run(2.4);  // and past the last opening sound's throttle
        // The lists must match in order and length, so a missing, extra or misplaced sound fails.
        // The power-ups popup has four to play, which is why the run above is so long.
        EXPECT_EQ(Heard(), p.opening);

        backend.ClearPlays();
        engine::LogCapture log;
        Click(p.action);
        EXPECT_TRUE(log.Contains(p.logged));
        EXPECT_EQ(Heard(), Clips{"SFX/Button"});
        // A frame passes before the check, so that a close that takes effect a frame late would be
        // noticed.
        game.Frames(1);
        EXPECT_EQ(loader->popUpMenu.Get(), popup) << "the action leaves the popup open";

        // Waits out the throttle of the action's click, or the close button's sound could be
        // swallowed and the list below left empty.
        game.Run(0.6);
        backend.ClearPlays();
        Click("CloseButton");
        EXPECT_EQ(Heard(), Clips{"SFX/Button"});
        game.Frames(1);
        EXPECT_EQ(loader->popUpMenu.Get(), nullptr);
        // Searches the world by name, which shows that the object itself is gone and not merely
        // the loader's reference to it.
        EXPECT_EQ(world().Find(engine::EnumToString(p.kind)), nullptr);
        game.Run(0.6);  // the next opening sound is not lost to the click's throttle
    }
}

TEST_F(SmallPopupsTest, TheNoInternetLineSweepsToFiveAndBackEveryFourSecondsUntilClosed) {
    ASSERT_NE(Open(PopUp::CanvasNoInternetPopUp), nullptr);
    engine::Object* line = Child("Panel/Line");
    ASSERT_NE(line, nullptr);
    const float home = line->transform().position().x;
    ASSERT_GT(home, 50.0f) << "the line starts well away from where it goes";
    // At 50 frames a second, the runs of 1 and 2 seconds are 50 and 100 steps, so positions are
    // read right at the turning points and 0.5 is tolerance enough.
    const double dt = 1.0 / 50;  // whole frames land on the turning points
    // One round is 1 + 1 + 2 = 4 seconds: halfway out, at 5, then home again. Three rounds in a
    // row would show a sweep that stops or drifts.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        game.Run(1.0, dt);
        const float x = line->transform().position().x;
        // More than 40 units from both ends. With a home of 300, x would have to lie between 45
        // and 260, so a line that stands still or jumps to its end fails.
        EXPECT_TRUE(x > 5 + 40 && x < home - 40) << x << ": on its way";
        game.Run(1.0, dt);
        EXPECT_NEAR(line->transform().position().x, 5.0f, 0.5);
        game.Run(2.0, dt);
        EXPECT_NEAR(line->transform().position().x, home, 0.5);
    }
    // The sweep has no end of its own, so it is still going when the popup closes; the two frames
    // after that run without the line.
    Click("CloseButton");
    game.Frames(2);
    EXPECT_EQ(loader->popUpMenu.Get(), nullptr);
}

TEST_F(SmallPopupsTest, ClosingTheNewWeaponPopupSetsTheCountdownRunningEitherWay) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "paused");
        ASSERT_NE(Open(PopUp::CanvasNewWeaponUnlockPopUp), nullptr);
        // Set after the opening, so the closing click starts from a known value. The flag is
        // static and keeps its value from one pass to the next, hence the explicit setting each
        // time.
        game::HoleManager::startTime = running;
        game.Run(0.6);
        Click("CloseButton");
        game.Frames(1);
        EXPECT_EQ(loader->popUpMenu.Get(), nullptr);
        EXPECT_TRUE(game::HoleManager::startTime);
    }
}

}  // namespace
