/*
 * Drives the input service through its event queue and checks what game code reads from it after a
 * frame. Events wait in the queue until a frame applies them; the frame then sets touch phases,
 * key and button edges, and calls the finger handlers. When two events for one finger or key
 * cannot be shown together, the later one waits for the next frame, and much of the testing is
 * about that spreading. The rest covers stray events, subscriptions and their owners, the
 * interface resolver, and what happens to contacts when scene objects are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace {

using engine::TouchPhase;

// Members are initialised in the order they are declared, and each depends on the one before: the
// world must exist before input is installed in it, and the queue is taken from that input.
struct InputWorld {
    engine::World world;
    engine::Input& input = engine::InstallInput(world);
    engine::InputQueue& queue = input.queue();
    void Frame() { world.Frame(1.0 / 60); }
};

struct Expected {
    int finger;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

// Checks the touches in list order and again by finger id, so both ways of reading must agree.
// Positions and deltas are compared exactly; the tests use whole numbers.
void ExpectTouches(const engine::Input& input, const std::vector<Expected>& expected) {
    // An assertion rather than an expectation: with a different count the loop would read past the
    // touches there are.
    ASSERT_EQ(input.touchCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i));
        const engine::Touch t = input.GetTouch(static_cast<int>(i));
        EXPECT_EQ(t.fingerId, expected[i].finger);
        EXPECT_EQ(t.phase, expected[i].phase);
        EXPECT_EQ(t.position, expected[i].position);
        EXPECT_EQ(t.deltaPosition, expected[i].delta);
        const engine::Touch* found = input.FindTouch(expected[i].finger);
        // Stops here when the finger is not found, since the next line reads through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->phase, expected[i].phase);
    }
}

}  // namespace

// The rows are consecutive frames of one world, so each starts from the touches the row before
// left behind and they cannot be reordered.
TEST(Input, TwoFingersAcrossFramesGivePhasesAndDeltas) {
    InputWorld w;
    const struct {
        const char* name;
        std::function<void(engine::InputQueue&)> inject;
        std::vector<Expected> touches;
    } frames[] = {
        {"first finger down", [](auto& q) { q.FingerDown(0, {100, 100}); },
         {{0, TouchPhase::Began, {100, 100}, {0, 0}}}},
        {"second down, first moves",
         [](auto& q) {
             q.FingerDown(1, {300, 400});
             q.FingerMove(0, {110, 95});
         },
         {{0, TouchPhase::Moved, {110, 95}, {10, -5}}, {1, TouchPhase::Began, {300, 400}, {0, 0}}}},
        {"second moves twice, the delta adds up",
         [](auto& q) {
             // The delta is measured from the last frame, not the last event: (300, 400) to (310,
             // 420) gives (10, 20), where the second move alone would give (5, 20).
             q.FingerMove(1, {305, 400});
             q.FingerMove(1, {310, 420});
         },
         {{0, TouchPhase::Stationary, {110, 95}, {0, 0}}, {1, TouchPhase::Moved, {310, 420}, {10, 20}}}},
        {"a move and back again is stationary",
         [](auto& q) {
             // The phase comes from the net movement over the frame, which is zero here although
             // two moves arrived.
             q.FingerMove(1, {500, 500});
             q.FingerMove(1, {310, 420});
         },
         {{0, TouchPhase::Stationary, {110, 95}, {0, 0}}, {1, TouchPhase::Stationary, {310, 420}, {0, 0}}}},
        {"first lifts after a move",
         [](auto& q) {
             // The position given with the lift counts as movement too: 110 to 120 gives a delta
             // of 10. An ended touch is still listed for this frame and is gone in the next.
             q.FingerMove(0, {115, 95});
             q.FingerUp(0, {120, 95});
         },
         {{0, TouchPhase::Ended, {120, 95}, {10, 0}}, {1, TouchPhase::Stationary, {310, 420}, {0, 0}}}},
        {"first is gone, second is cancelled where it was", [](auto& q) { q.FingerCancel(1); },
         {{1, TouchPhase::Canceled, {310, 420}, {0, 0}}}},
        {"nothing left", [](auto&) {}, {}},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        const std::vector<engine::Touch> before(w.input.touches().begin(), w.input.touches().end());
        f.inject(w.queue);
        // Injected input shows only once a frame applies it.
        EXPECT_EQ(w.input.touchCount(), static_cast<int>(before.size()));
        w.Frame();
        ExpectTouches(w.input, f.touches);
    }
}

TEST(Input, EveryPhaseIsSeenEvenWhenEventsShareAFrame) {
    InputWorld w;
    // A tap shorter than a frame: begins in one frame and ends in the next.
    w.queue.FingerDown(7, {50, 50});
    // The move joins the press: the touch begins at 60 with no delta. The lift has to wait, or the
    // frame would show Ended and Began would be lost. Its delta then runs from 60 to 70.
    w.queue.FingerMove(7, {60, 50});
    w.queue.FingerUp(7, {70, 50});
    w.Frame();
    ExpectTouches(w.input, {{7, TouchPhase::Began, {60, 50}, {0, 0}}});
    w.Frame();
    ExpectTouches(w.input, {{7, TouchPhase::Ended, {70, 50}, {10, 0}}});
    w.Frame();
    ExpectTouches(w.input, {});

    // The same finger id lifted and put down again in one frame: two contacts, one after the other.
    w.queue.FingerDown(3, {10, 10});
    w.Frame();
    w.queue.FingerUp(3, {12, 10});
    // This press waits behind the lift, and the move after it has to wait as well, because it
    // belongs to the new contact. Both are applied in the next frame, so the touch begins at 210.
    w.queue.FingerDown(3, {200, 300});
    w.queue.FingerMove(3, {210, 300});
    w.Frame();
    ExpectTouches(w.input, {{3, TouchPhase::Ended, {12, 10}, {2, 0}}});
    w.Frame();
    ExpectTouches(w.input, {{3, TouchPhase::Began, {210, 300}, {0, 0}}});
}

TEST(Input, StrayEventsChangeNothing) {
    InputWorld w;
    w.queue.FingerMove(4, {1, 1});  // never went down
    w.queue.FingerUp(5, {1, 1});
    w.queue.KeyUp("Space");
    w.queue.MouseUp(0);
    w.queue.MouseDown(9);  // no such button
    w.Frame();
    EXPECT_EQ(w.input.touchCount(), 0);
    EXPECT_FALSE(w.input.GetKeyUp("Space"));
    EXPECT_FALSE(w.input.GetMouseButtonUp(0));
    EXPECT_FALSE(w.input.GetMouseButton(9));

    engine::LogCapture log;
    // An index out of range gives back a touch with finger id -1 and logs an error, so a caller
    // can tell it from a real finger.
    const engine::Touch none = w.input.GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_TRUE(log.ContainsError("index 0 is out of range (0 touches"));
}

TEST(Input, FingerHandlersGetEachFingersEventsInOrder) {
    InputWorld w;
    std::vector<std::string> calls;
    auto record = [&calls](const char* what) {
        // The returned handler outlives this call, so it copies the pointer to the string literal;
        // the list is captured by reference and must outlast the frames run below.
        return [&calls, what](const engine::Touch& t) {
            calls.push_back(std::string(what) + " " + std::to_string(t.fingerId) + " " +
                            std::to_string(static_cast<int>(t.position.x)) + "," +
                            std::to_string(static_cast<int>(t.position.y)));
        };
    };
    w.input.OnFingerDown(record("down"));
    const auto moveId = w.input.OnFingerMove(record("move"));
    w.input.OnFingerUp(record("up"));

    w.queue.FingerDown(0, {10, 20});
    w.Frame();
    // Queued before finger 0's move, yet the expected calls have that move first: within a frame
    // handlers follow the list of touches, not the order of the queue.
    w.queue.FingerDown(1, {500, 600});
    w.queue.FingerMove(0, {15, 20});
    w.Frame();
    w.Frame();  // both stationary: no calls
    w.queue.FingerUp(0, {15, 20});
    w.queue.FingerMove(1, {505, 600});
    w.Frame();
    w.input.Unsubscribe(moveId);
    w.queue.FingerMove(1, {510, 600});
    // A cancelled touch is reported to the up handler, so a listener for lifted fingers hears of
    // both kinds of ending.
    w.queue.FingerCancel(1);
    w.Frame();  // the move goes unheard; the cancel ends the touch where it moved to
    w.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"down 0 10,20", "move 0 15,20", "down 1 500,600", "up 0 15,20",
                                               "move 1 505,600", "up 1 510,600"}));
}

namespace {
// Has no behaviour of its own; it serves as the owner of a subscription that should end with it.
struct Listener : engine::Component {
    QM_COMPONENT(Listener)
};
}  // namespace

TEST(Input, HandlersMayChangeSubscriptionsAndDieWithTheirOwner) {
    InputWorld w;
    engine::Object* o = w.world.CreateObject("Listener");
    auto* owner = o->AddComponent<Listener>();
    int ownedCalls = 0, selfRemovingCalls = 0, lateCalls = 0;
    w.input.OnFingerDown([&](const engine::Touch&) { ++ownedCalls; }, owner);
    // Declared before the handler that captures it by reference: the id is known once the
    // subscription returns, and the handler reads it later, during a frame.
    engine::Input::HandlerId self = 0;
    self = w.input.OnFingerDown([&](const engine::Touch&) {
        ++selfRemovingCalls;
        // The next line still uses this closure's captures, so the handler must stay in being
        // until it returns even though it has just been removed.
        w.input.Unsubscribe(self);
        w.input.OnFingerDown([&](const engine::Touch&) { ++lateCalls; });
    });

    w.queue.FingerDown(0, {1, 1});
    w.queue.FingerDown(1, {2, 2});
    w.Frame();
    EXPECT_EQ(ownedCalls, 2);
    EXPECT_EQ(selfRemovingCalls, 1);
    EXPECT_EQ(lateCalls, 1);  // added during finger 0's call, so it hears finger 1

    // Ends the owned subscription. The handler added during the call has no owner, so it goes on
    // to hear finger 2.
    w.world.Destroy(o);
    w.Frame();
    w.queue.FingerDown(2, {3, 3});
    w.Frame();
    EXPECT_EQ(ownedCalls, 2);
    EXPECT_EQ(selfRemovingCalls, 1);
    EXPECT_EQ(lateCalls, 2);
}

TEST(Input, KeysAndMouseButtonsAcrossFrames) {
    InputWorld w;
    struct Reading {
        bool held, down, up;
    };
    auto key = [&](const char* name) {
        return Reading{w.input.GetKey(name), w.input.GetKeyDown(name), w.input.GetKeyUp(name)};
    };
    auto mouse = [&] {
        return Reading{w.input.GetMouseButton(0), w.input.GetMouseButtonDown(0), w.input.GetMouseButtonUp(0)};
    };
    auto expect = [](Reading r, bool held, bool down, bool up) {
        EXPECT_EQ(r.held, held);
        EXPECT_EQ(r.down, down);
        EXPECT_EQ(r.up, up);
    };

    w.queue.KeyDown("Space");
    w.queue.MouseMove({320, 40});
    w.queue.MouseDown(0);
    // Events for different controls do not hold each other up: the key, the button and the pointer
    // position all show after this one frame.
    w.Frame();
    expect(key("space"), true, true, false);  // names are compared without case
    expect(mouse(), true, true, false);
    EXPECT_EQ(w.input.mousePosition(), glm::vec2(320, 40));

    w.queue.KeyDown("SPACE");  // a repeat while held
    // Down is true for the first frame of a press. The repeat must not raise it again, and the
    // button, which had no new event, stays held.
    w.Frame();
    expect(key("Space"), true, false, false);
    expect(mouse(), true, false, false);

    w.queue.KeyUp("Space");
    w.queue.MouseUp(0);
    w.Frame();
    expect(key("Space"), false, false, true);
    expect(mouse(), false, false, true);

    // A tap within one frame is held for one frame and released in the next.
    w.queue.KeyDown("M");
    w.queue.KeyUp("M");
    // A second tap queued at once takes two more frames, so the four events appear as down, up,
    // down, up. Merging them would lose a tap.
    w.queue.KeyDown("M");
    w.queue.KeyUp("M");
    w.Frame();
    expect(key("M"), true, true, false);
    w.Frame();
    expect(key("M"), false, false, true);
    w.Frame();
    expect(key("M"), true, true, false);
    w.Frame();
    expect(key("M"), false, false, true);
    w.Frame();
    expect(key("M"), false, false, false);
    expect(key("Space"), false, false, false);
}

TEST(Input, PointerOverUIAsksTheRegisteredResolver) {
    InputWorld w;
    EXPECT_FALSE(w.input.IsPointerOverUI({10, 10}));  // no interface module yet

    std::vector<glm::vec2> asked;
    // Called once for each query with the position unchanged, which the recorded list shows below.
    w.input.SetPointerOverUIResolver([&](glm::vec2 p) {
        asked.push_back(p);
        return p.y > 900;  // a bar along the top of the screen
    });
    EXPECT_TRUE(w.input.IsPointerOverUI({100, 950}));
    EXPECT_FALSE(w.input.IsPointerOverUI({100, 200}));
    EXPECT_EQ(asked, (std::vector<glm::vec2>{{100, 950}, {100, 200}}));

    // Null removes the resolver, and the same point that was over the interface a moment ago now
    // gives false.
    w.input.SetPointerOverUIResolver(nullptr);
    EXPECT_FALSE(w.input.IsPointerOverUI({100, 950}));
}

TEST(Input, InstallMakesOneServiceThatSurvivesScenesAndGoesWithTheWorld) {
    // Held by pointer so that the test can end the world itself, as its last step.
    auto world = std::make_unique<engine::World>();
    engine::Input& input = engine::InstallInput(*world);
    EXPECT_EQ(&engine::InstallInput(*world), &input);
    EXPECT_EQ(world->Service<engine::Input>(), &input);
    EXPECT_EQ(world->Service<engine::InputQueue>(), &input.queue());

    world->DestroySceneObjects();  // what a scene switch does
    // Looked up again through the world rather than through the old reference, to show that the
    // services are still registered after the scene is gone.
    world->Service<engine::InputQueue>()->FingerDown(0, {1, 2});
    world->Frame(0.02);
    ASSERT_NE(world->Service<engine::Input>(), nullptr);
    EXPECT_EQ(world->Service<engine::Input>()->touchCount(), 1);
    world.reset();  // the sanitizer build checks that nothing is left dangling
}

TEST(Input, ASceneSwitchEndsTheOldScenesContactsAndDropsWhatWasQueuedForIt) {
    InputWorld w;
    std::vector<std::pair<int, TouchPhase>> ups;
    w.input.OnFingerUp([&](const engine::Touch& t) { ups.emplace_back(t.fingerId, t.phase); });
    w.queue.FingerDown(1, {40, 40});
    w.Frame();
    // Lifted and pressed again a hundred times at once: one event per finger per frame, so these
    // would go on reaching whatever comes next for two hundred frames.
    for (int i = 0; i < 100; ++i) {
        w.queue.FingerUp(1, {40, 40});
        w.queue.FingerDown(1, {40, 40});
    }
    // These two frames apply one lift and one press, which leaves 198 of the 200 events waiting
    // when the scene goes.
    w.Frame();
    w.Frame();
    ExpectTouches(w.input, {{1, TouchPhase::Began, {40, 40}, {0, 0}}});  // the second contact
    // The first contact's Ended is in the list by now; clearing it leaves the cancel from the
    // scene switch to be counted alone.
    ups.clear();
    w.queue.FingerDown(2, {80, 80});
    w.queue.KeyDown("Space");

    w.world.DestroySceneObjects();  // what a scene switch does
    w.Frame();
    ExpectTouches(w.input, {{1, TouchPhase::Canceled, {40, 40}, {0, 0}}});
    // The handler was added without an owner, so it outlasts the scene and hears the cancel
    // exactly once.
    EXPECT_EQ(ups, (std::vector<std::pair<int, TouchPhase>>{{1, TouchPhase::Canceled}}));
    EXPECT_TRUE(w.input.GetKey("Space"));  // keys belong to no scene
    // A waiting press for finger 1 or 2 that had been kept would show up as a touch in these
    // frames.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        w.Frame();
        ExpectTouches(w.input, {});
    }
    EXPECT_EQ(ups.size(), 1u);
}
