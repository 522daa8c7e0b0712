// A --tap presses a button only where and when a finger could.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/TapDriver.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdStandIns.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/GameWorld.h"

namespace {

// Goes through the program's own option parser, so the cases can be written as on the command
// line, with an argument in brackets or a time after the @.
app::TapRequest Tap(const std::string& text) {
    auto tap = app::ParseTap(text);
    EXPECT_TRUE(tap.ok()) << tap.error();
    return tap.value();
}

}  // namespace

TEST(TapDriver, TapsOnlyAVisibleInteractableUncoveredButtonBoundToTheHandler) {
    // Each case puts one obstacle in the way and leaves the rest as in the first, so a missing tap
    // can only come from that obstacle. The last three lie in the tap's text alone and need no
    // setup below.
    enum class Block { None, Disabled, HiddenFromTouches, AdOnScreen, OtherHandler, OtherArgument, TooEarly };
    const struct {
        const char* name;
        Block block;
        const char* tap;
        bool tapped;
    } cases[] = {
        {"a button a finger reaches", Block::None, "CountinueBtnClicked", true},
        {"at its time", Block::None, "CountinueBtnClicked@0.5", true},
        {"a disabled button", Block::Disabled, "CountinueBtnClicked", false},
        {"a button that takes no touches", Block::HiddenFromTouches, "CountinueBtnClicked", false},
        {"a button under an ad", Block::AdOnScreen, "CountinueBtnClicked", false},
        {"another handler", Block::OtherHandler, "ClaimGem", false},
        {"an argument the button's call does not have", Block::OtherArgument, "CountinueBtnClicked(3)", false},
        {"not before its time", Block::TooEarly, "CountinueBtnClicked@5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameWorld g;
        engine::Log::SetStderr(false);
        app::TapDriver driver(*g.world, {Tap(c.tap)});
        g.world->AddSystem(&driver);

        engine::Object* popup = g.assets.Instantiate("PopUps/CanvasTutorial");
        ASSERT_NE(popup, nullptr);
        engine::Object* button = &popup->transform().Find("Panel")->Find("ContinueButton")->gameObject();
        if (c.block == Block::Disabled) button->GetComponent<engine::Button>()->interactable = false;
        if (c.block == Block::HiddenFromTouches) button->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        if (c.block == Block::AdOnScreen) {
            engine::FullScreenAd ad;
            // An ad left to the player stays up here, as no scripted player is in this world to
            // close it.
            ad.viewer = engine::AdViewer::Player;
            g.ads->presenter.Present(std::move(ad));
        }
        int clicks = 0;
        // Counts beside the handler the popup already binds. The count is a local, so it can still
        // be read after the tap has closed the popup.
        button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
        // Two seconds lie past the tap asked for at 0.5 and well short of the one at 5, so the
        // first must happen and the second must not.
        g.Run(2.0);
        g.world->RemoveSystem(&driver);
        engine::Log::SetStderr(true);

        EXPECT_EQ(driver.Missed().empty(), c.tapped);
        // Exactly one click: a tap that has been done is not repeated in the time that is left.
        EXPECT_EQ(clicks, c.tapped ? 1 : 0);
        if (!c.tapped) {
            // The line has to quote the tap as it was written, time or argument included, for
            // example "--tap CountinueBtnClicked@5: never tapped".
            const std::string line = app::TapDriver::MissedLine(driver.Missed().front());
            EXPECT_NE(line.find(std::string("--tap ") + c.tap + ": never tapped"), std::string::npos) << line;
        }
    }
}

TEST(TapDriver, WaitsForAnAdToCloseAndThenTaps) {
    testing_support::GameWorld g;
    engine::Log::SetStderr(false);
    app::TapDriver driver(*g.world, {Tap("CountinueBtnClicked")});
    g.world->AddSystem(&driver);
    engine::Object* popup = g.assets.Instantiate("PopUps/CanvasTutorial");
    ASSERT_NE(popup, nullptr);
    engine::FullScreenAd ad;
    ad.kind = engine::FullScreenAdKind::Interstitial;
    // This ad closes by itself about two seconds after it opens, so the check at 1.5 s falls
    // before that and the one at 3 s after it.
    ad.viewer = engine::AdViewer::Watch;
    g.ads->presenter.Present(std::move(ad));
    g.Run(1.5);
    // A tap still waiting for its chance counts as missed until it is done, so the list can be
    // asked in the middle of a run.
    EXPECT_EQ(driver.Missed().size(), 1u);
    g.Run(1.5);
    g.world->RemoveSystem(&driver);
    engine::Log::SetStderr(true);
    EXPECT_TRUE(driver.Missed().empty());
}
