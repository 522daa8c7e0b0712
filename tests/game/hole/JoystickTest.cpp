/*
 * Sends finger events through the engine's input queue, one per frame, and checks what the
 * on-screen joystick does with them: where it appears, how far its knob goes, how the hole moves
 * and when play is pressed. The fixture builds by hand a small scene that the tests share in
 * shape, with each test getting its own. A touch first claims the joystick, its moves then set the
 * knob and the movement amount, the following frames carry the hole along, and lifting the finger
 * resets all of it. Expected positions are in screen pixels, measured from the lower-left corner.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/hole/JoyStick.h"
#include "game/hole/JoystickManager.h"
#include "game/hole/RegisterHole.h"
#include "game/menus/CanvasMainMenu.h"
#include "tests/support/GameWorld.h"

namespace {

// Stands in for the hole phase's StartGame: the play button's designer-wired call lands here.
class PlayProbe : public engine::Component {
    QM_COMPONENT(PlayProbe)
public:
    int starts = 0;
    // Offers StartGame under its name, as the play button's stored call refers to it by text and
    // not by a pointer.
    void Methods(engine::MethodVisitor& m) override { m.Method("StartGame", [this] { ++starts; }); }
};

// Compares each axis within 0.0001, since scaled knob positions are rounded floats.
void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The hole scene's pieces that the joystick touches, on the default 540x960 screen: the hole with
// its agent, a pixel canvas with the hidden joystick and its knob, a button on the "UI" layer in
// the lower-right corner, a plain image on the default layer in the upper-left corner, and the
// main menu whose play button is wired to a probe.
class JoystickTest : public ::testing::Test {
protected:
    // The screen size the positions below are worked out from; the edge cases are written relative
    // to it.
    static constexpr float W = 540, H = 960;

    JoystickTest() {
        engine::InstallUi(world());
        game::RegisterHole(world());
        input = world().Service<engine::Input>();

        engine::Object* canvas = world().CreateObject("HUD");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        engine::Object* uiButton = world().CreateObject("ShopButton", &canvas->transform());
        // The layer is what makes touches here count as touches on the interface; the image below
        // is placed on another layer to show the contrast.
        uiButton->SetLayer(world().NameToLayer("UI"));
        Place(*uiButton, {1, 0}, {1, 0}, {1, 0}, {100, 100});  // x 440-540, y 0-100
        uiButton->AddComponent<engine::Image>();
        uiButton->AddComponent<engine::Button>();

        engine::Object* decor = world().CreateObject("Decor", &canvas->transform());
        decor->SetLayer(world().NameToLayer("Default"));
        Place(*decor, {0, 1}, {0, 1}, {0, 1}, {100, 100});  // x 0-100, y 860-960
        decor->AddComponent<engine::Image>();

        engine::Object* stickObject = world().CreateObject("Joystick", &canvas->transform());
        // Anchored to the lower-left corner with its pivot in the middle, so its anchored position
        // is the screen position of its centre. The size of 50 is a start value: the tests expect
        // 200 once a touch has brought the joystick up.
        Place(*stickObject, {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50});
        engine::Object* knobObject = world().CreateObject("Knob", &stickObject->transform());
        knob = Place(*knobObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60});
        stick = stickObject->AddComponent<game::JoyStick>();
        stick->Knob = knob;
        // Starts hidden, so that a later Shown() being true means a touch brought it up.
        stickObject->SetActive(false);

        engine::Object* menuObject = world().CreateObject("CanvasMainMenu");
        menu = menuObject->AddComponent<game::CanvasMainMenu>();
        engine::Object* playObject = world().CreateObject("Play", &menuObject->transform());
        play = playObject->AddComponent<engine::Button>();
        menu->mainButton = play;
        engine::Object* phase = world().CreateObject("HoleManager");
        probe = phase->AddComponent<PlayProbe>();
        // The wired call names its target's component and method as text, which have to match the
        // probe's class and the name it registers.
        play->onClick.calls().push_back({phase->ref(), "PlayProbe", "StartGame", {}});

        hole = world().CreateObject("Hole");
        agent = hole->AddComponent<engine::NavMeshAgent>();
        joystick = hole->AddComponent<game::JoystickManager>();
        joystick->Joystick = stick;
        joystick->canvasMainMenu = menu;
        Frame();
    }

    // Every caller passes equal anchors, so the size delta is the full size, and the zero position
    // puts the pivot right on the anchor: pivot and anchor at (1, 0) with size 100 fill the
    // lower-right 100 pixels.
    static engine::RectTransform* Place(engine::Object& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                        glm::vec2 size) {
        auto* rect = o.AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({0, 0});
        return rect;
    }

    engine::World& world() { return *gw.world; }
    void Frame() { gw.Frames(1); }
    // Each finger event in a frame of its own.
    void Down(int finger, glm::vec2 p) {
        // Queued first, then handled by the frame that follows; a check made right after this
        // helper sees the result.
        input->queue().FingerDown(finger, p);
        Frame();
    }
    void Move(int finger, glm::vec2 p) {
        input->queue().FingerMove(finger, p);
        Frame();
    }
    void Up(int finger, glm::vec2 p) {
        input->queue().FingerUp(finger, p);
        Frame();
    }

    bool Shown() const { return stick->gameObject().activeSelf(); }
    glm::vec2 Centre() const { return stick->joyStickObj->anchoredPosition(); }
    float HoleX() const { return hole->transform().position().x; }
    float HoleZ() const { return hole->transform().position().z; }
    // The agent's speed is in units per second and a frame lasts a sixtieth of one.
    float Step() const { return agent->speed / 60.0f; }  // one frame's travel at full deflection

    testing_support::GameWorld gw;
    engine::Input* input = nullptr;
    game::JoyStick* stick = nullptr;
    engine::RectTransform* knob = nullptr;
    game::CanvasMainMenu* menu = nullptr;
    engine::Button* play = nullptr;
    PlayProbe* probe = nullptr;
    engine::Object* hole = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    game::JoystickManager* joystick = nullptr;
};

// The centre is kept half the joystick's 200 pixels from three edges. The right edge is left out
// on purpose of the expected values: a touch at 535 stays at 535.
TEST_F(JoystickTest, AppearsWhereTheFingerWentDownKeptInsideTheLeftBottomAndTopEdges) {
    // A touch at x 10 is moved to 100, one at y 940 down to 860, and (20, 15) is moved on both
    // axes to (100, 100).
    const struct {
        const char* name;
        glm::vec2 touch, centre;
    } cases[] = {
        {"near the left edge", {10, 500}, {100, 500}},
        {"near the top edge", {300, H - 20}, {300, H - 100}},
        {"near the right edge: not moved inward", {W - 5, 500}, {W - 5, 500}},
        {"in the lower-left corner", {20, 15}, {100, 100}},
        {"well inside", {270, 480}, {270, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Down(0, c.touch);
        ASSERT_TRUE(Shown());
        ASSERT_EQ(joystick->MovementFinger, 0);
        ExpectVec(Centre(), c.centre);
        ExpectVec(stick->joyStickObj->sizeDelta(), {200, 200});
        ExpectVec(joystick->MovementAmount, {0, 0});
        // Lifting the finger frees the joystick for the next row; a finger still held would keep
        // its claim.
        Up(0, c.touch);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(joystick->MovementFinger.has_value());
    }
}

TEST_F(JoystickTest, KnobFollowsTheFingerWithinHalfTheWidth) {
    Down(0, {300, 500});
    // The finger's offset from the centre is limited to 100 pixels, half the width, and the amount
    // is that offset divided by 100. For (600, 900) the offset is (300, 400), 500 long, so it
    // shrinks by five to (60, 80) and gives (0.6, 0.8).
    const struct {
        const char* name;
        glm::vec2 finger, knob, amount;
    } cases[] = {
        {"300 px right is held at the rim", {600, 500}, {100, 0}, {1, 0}},
        {"50 px up is half way", {300, 550}, {0, 50}, {0, 0.5f}},
        {"a long diagonal keeps its direction", {600, 900}, {60, 80}, {0.6f, 0.8f}},
        {"back on the centre", {300, 500}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Move(0, c.finger);
        ExpectVec(knob->anchoredPosition(), c.knob);
        ExpectVec(joystick->MovementAmount, c.amount);
        ExpectVec(Centre(), {300, 500});  // the joystick itself stays where it came up
    }
}

TEST_F(JoystickTest, DeflectionMovesTheHoleAtTheAgentSpeedScreenUpIsWorldForward) {
    Down(0, {300, 500});
    Move(0, {350, 500});  // right, half way
    // Read after the frame that handled the move, so the difference below covers one whole frame
    // at an unchanged deflection of 0.5.
    float x = HoleX(), z = HoleZ();
    Frame();
    EXPECT_NEAR(HoleX() - x, 0.5f * Step(), 1e-5f);
    EXPECT_NEAR(HoleZ() - z, 0.0f, 1e-6f);

    Move(0, {300, 400});  // straight down, full deflection
    // Both start values are taken again, because the hole has gone on moving since the first
    // reading.
    x = HoleX(), z = HoleZ();
    Frame();
    EXPECT_NEAR(HoleX() - x, 0.0f, 1e-6f);
    EXPECT_NEAR(HoleZ() - z, -Step(), 1e-5f);
}

// The second finger goes down, moves and lifts while the first holds the stick at full right; none
// of the three may change the centre, the knob or the amount.
TEST_F(JoystickTest, OnlyTheFirstFingerSteers) {
    Down(0, {300, 500});
    Move(0, {400, 500});
    Down(1, {150, 300});
    ExpectVec(Centre(), {300, 500});
    EXPECT_EQ(joystick->MovementFinger, 0);
    Move(1, {150, 200});
    ExpectVec(joystick->MovementAmount, {1, 0});
    ExpectVec(knob->anchoredPosition(), {100, 0});
    // Lifting the other finger must not release the stick: the release is tied to the finger that
    // claimed it.
    Up(1, {150, 200});
    EXPECT_TRUE(Shown());
    ExpectVec(joystick->MovementAmount, {1, 0});

    Up(0, {400, 500});
    EXPECT_FALSE(Shown());
    // Once the first finger has gone, the next touch takes the joystick.
    Down(1, {200, 600});
    EXPECT_EQ(joystick->MovementFinger, 1);
    ExpectVec(Centre(), {200, 600});
}

TEST_F(JoystickTest, TouchesOnInterfaceButtonsAndOffTheScreenCreateNoJoystick) {
    // The button covers x 440 to 540 and y 0 to 100, so (490, 50) is on it and (430, 50) is 10
    // pixels beside it. The decor image shows that being over a picture is not enough for a
    // refusal.
    const struct {
        const char* name;
        glm::vec2 touch;
        bool accepted;
    } cases[] = {
        {"on a button of the UI layer", {490, 50}, false},
        {"right of the screen", {W + 1, 500}, false},
        {"on an image of another layer", {50, 910}, true},
        {"just beside the button", {430, 50}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Down(0, c.touch);
        EXPECT_EQ(Shown(), c.accepted);
        EXPECT_EQ(joystick->MovementFinger.has_value(), c.accepted);
        // Sent for refused touches too, so no finger is still down when the next row starts.
        Up(0, c.touch);
        ASSERT_FALSE(Shown());
    }
}

TEST_F(JoystickTest, DragOverAButtonFreezesTheKnobAndTheHoleKeepsGoing) {
    Down(0, {300, 200});
    Move(0, {350, 200});
    Move(0, {490, 50});  // over the UI-layer button
    // The move over the button is dropped whole: the knob keeps the 50 pixels of the move before
    // it, and the finger keeps its claim.
    ExpectVec(knob->anchoredPosition(), {50, 0});
    ExpectVec(joystick->MovementAmount, {0.5f, 0});
    const float x = HoleX();
    for (int i = 0; i < 10; ++i) Frame();
    // Ten frames at half deflection, so the hole goes on at the last amount instead of stopping;
    // the wider tolerance allows for ten added roundings.
    EXPECT_NEAR(HoleX() - x, 10 * 0.5f * Step(), 1e-4f);

    // The new offset is taken from the unmoved centre at (300, 200), which gives 50 pixels
    // straight up.
    Move(0, {300, 250});  // off the button again: the knob follows once more
    ExpectVec(knob->anchoredPosition(), {0, 50});
    ExpectVec(joystick->MovementAmount, {0, 0.5f});
}

TEST_F(JoystickTest, ReleaseCentresTheKnobHidesTheJoystickAndStopsTheHole) {
    Down(0, {300, 500});
    // An offset of (80, 60) is 100 long, so the hole is at full speed when the finger lifts.
    Move(0, {380, 560});
    Up(0, {380, 560});
    EXPECT_FALSE(Shown());
    ExpectVec(knob->anchoredPosition(), {0, 0});
    ExpectVec(joystick->MovementAmount, {0, 0});
    const glm::vec3 at = hole->transform().position();
    for (int i = 0; i < 5; ++i) Frame();
    // Compared exactly: the hole must stop dead, with no coasting in the frames after the release.
    EXPECT_EQ(hole->transform().position(), at);
}

TEST_F(JoystickTest, FirstMovingFramePressesPlayExactlyOnce) {
    int listenerClicks = 0;
    play->onClick.AddListener([&] { ++listenerClicks; });

    Down(0, {300, 500});  // a touch alone doesn't move the hole
    Frame();
    EXPECT_EQ(probe->starts, 0);
    EXPECT_FALSE(joystick->started);

    // Ten pixels, a deflection of 0.1, are enough to count as moving; no minimum that large may be
    // needed.
    Move(0, {310, 500});
    EXPECT_EQ(probe->starts, 1);  // the designer-wired call
    EXPECT_EQ(listenerClicks, 1);  // and a listener added in code
    EXPECT_TRUE(joystick->started);
    Move(0, {330, 520});
    Frame();

    // A second gesture with a new touch: the press belongs to the first movement of the phase, not
    // to the first of each touch.
    Up(0, {330, 520});
    Down(0, {200, 300});
    Move(0, {100, 300});
    Frame();
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(listenerClicks, 1);
}

TEST_F(JoystickTest, StopsListeningWhenDisabled) {
    joystick->SetEnabled(false);
    Down(0, {300, 500});
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(joystick->MovementFinger.has_value());
    joystick->SetEnabled(true);
    // The first finger went down unheard and was not lifted, so another finger is used; it claims
    // the joystick although the first still rests on the screen.
    Down(1, {300, 500});
    EXPECT_TRUE(Shown());
}

}  // namespace
