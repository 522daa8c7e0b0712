// The window's events as the engine sees them: the mouse is finger 0, touch-screen fingers get
// small ids of their own (reused as a phone reuses them), positions count from the lower left, and
// the window's own changes come back in order. Events are made with SDL and read back through an
// offscreen window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/InputQueue.h"
#include "engine/render/Window.h"

namespace {

using Kind = engine::InputEvent::Kind;

// Each test fills SDL's process-wide event queue by hand and then drains it with Poll. The events
// wait in that queue, not in the window, so a test must push everything it needs before it polls.
class WindowEventsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::WindowConfig config;
        config.offscreen = true;
        auto w = engine::Window::Open(config);
        ASSERT_TRUE(w.ok()) << w.error();
        window = std::move(w.value());
        // Opening a window can queue events of its own, such as shown or focus gained. They are
        // dropped here because the tests compare complete lists and would otherwise find entries
        // they never pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL copies the event into its queue, so passing a local is enough. The call returns 1 when
    // the event was queued, 0 when a filter dropped it and a negative number on an error; the last
    // two both fail the test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes SDL's own coordinates, counted from the upper left. SDL_Event is a union whose motion
    // and button members lay out their fields differently, so the type decides which member is
    // filled.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        Push(e);
    }
    // Here x and y are fractions of the window from 0 to 1, again from the upper left, not pixels
    // as in Mouse.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One touch device for all fingers, so only the finger id tells them apart.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    // Each call starts with an empty InputQueue, so the result holds just what this poll
    // delivered. Window changes are handed out only to a caller that asks for them.
    std::vector<engine::InputEvent> Poll(std::vector<engine::WindowChange>* changes = nullptr) {
        engine::InputQueue queue;
        auto c = window->PollEvents(queue);
        if (changes) *changes = c;
        return queue.Take();
    }

    std::unique_ptr<engine::Window> window;
};

TEST_F(WindowEventsTest, TheLeftButtonIsFingerZeroAndYCountsFromTheBottom) {
    const int h = window->drawableSize().y;
    Mouse(SDL_MOUSEMOTION, 10, 20);            // no button: the mouse only
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Mouse(SDL_MOUSEMOTION, 110, 210);
    Mouse(SDL_MOUSEBUTTONUP, 120, 220);
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // made up from a touch: not the mouse
    const std::vector<engine::InputEvent> events = Poll();

    // The mouse kinds arrive in the same list, so the finger events are picked out, in order,
    // before the comparison, and mouse presses and releases are only counted.
    std::vector<std::pair<Kind, glm::vec2>> fingers;
    int mouseDowns = 0, mouseUps = 0;
    for (const auto& e : events) {
        if (e.kind == Kind::FingerDown || e.kind == Kind::FingerMove || e.kind == Kind::FingerUp) {
            EXPECT_EQ(e.id, 0);
            fingers.emplace_back(e.kind, e.position);
        }
        mouseDowns += e.kind == Kind::MouseDown;
        mouseUps += e.kind == Kind::MouseUp;
    }
    // Only y is turned over: a press pushed at (100, 200) is expected at (100, h - 200).
    const std::vector<std::pair<Kind, glm::vec2>> expected = {
        {Kind::FingerDown, {100, h - 200}}, {Kind::FingerMove, {110, h - 210}}, {Kind::FingerUp, {120, h - 220}}};
    EXPECT_EQ(fingers, expected);
    // Two presses were pushed but one counts: the one marked SDL_TOUCH_MOUSEID may show up neither
    // as a mouse press nor as a finger.
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(mouseUps, 1);
}

TEST_F(WindowEventsTest, TouchFingersGetTheSmallestFreeIdFromOne) {
    const glm::vec2 size = window->drawableSize();
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 43, 0.1f, 0.9f);
    Finger(SDL_FINGERMOTION, 42, 0.6f, 0.25f);
    // Lifting finger 42 frees id 1 while 43 still holds 2, so the next finger gets 1 and not 3.
    Finger(SDL_FINGERUP, 42, 0.6f, 0.25f);
    Finger(SDL_FINGERDOWN, 44, 0.2f, 0.2f);  // takes the id 42 left
    Finger(SDL_FINGERMOTION, 99, 0.2f, 0.2f);  // a finger never seen going down: ignored
    const std::vector<engine::InputEvent> events = Poll();

    const struct {
        Kind kind;
        int id;
        glm::vec2 position;
    } expected[] = {
        {Kind::FingerDown, 1, {0.5f * size.x, 0.75f * size.y}}, {Kind::FingerDown, 2, {0.1f * size.x, 0.1f * size.y}},
        {Kind::FingerMove, 1, {0.6f * size.x, 0.75f * size.y}}, {Kind::FingerUp, 1, {0.6f * size.x, 0.75f * size.y}},
        {Kind::FingerDown, 1, {0.2f * size.x, 0.8f * size.y}},
    };
    // Six events went in and five come out. The count must stop the test when it differs, since
    // the loop indexes both lists together.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].id, expected[i].id);
        // The engine's arithmetic may round differently: 1 - 0.9f is not exactly 0.1f.
        EXPECT_NEAR(events[i].position.x, expected[i].position.x, 0.01f);
        EXPECT_NEAR(events[i].position.y, expected[i].position.y, 0.01f);
    }
}

TEST_F(WindowEventsTest, KeysByNameWithoutRepeatsAndWindowChangesInOrder) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    key.key.repeat = 1;
    Push(key);
    // The struct is reused, so the repeat mark has to be cleared again before the release is
    // pushed.
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    Push(key);
    for (const Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                               SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = change;
        Push(e);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    std::vector<engine::WindowChange> changes;
    const std::vector<engine::InputEvent> events = Poll(&changes);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, "Space");
    EXPECT_EQ(events[1].kind, Kind::KeyUp);
    using C = engine::WindowChange;
    // SDL_QUIT was pushed last and comes back as the last change, in the same list as the window
    // events.
    EXPECT_EQ(changes, (std::vector<C>{C::FocusLost, C::Minimized, C::Restored, C::FocusGained, C::CloseRequested}));
}

}  // namespace
