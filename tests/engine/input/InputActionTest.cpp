/*
 * Drives input actions through a real World: a test queues key or mouse events, runs a frame to
 * apply them, then polls the action. Read passes no Input, so the action looks up the one of the
 * running world, and a world must be alive for anything but an idle reading. Comparing whole
 * readings against four fixed states catches a wrong edge flag as well as a wrong held flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {

struct ActionWorld {
    engine::World world;
    // Members are initialised in declaration order, so world must stay above input, and input
    // above queue.
    engine::Input& input = engine::InstallInput(world);
    engine::InputQueue& queue = input.queue();
    void Frame() { world.Frame(1.0 / 60); }
};

struct Reading {
    bool pressed, triggered, released;
    float value;
    // This compares the float exactly, which works because the expected values are just 0 and 1.
    friend bool operator==(const Reading&, const Reading&) = default;
};

Reading Read(const engine::InputAction& a) {
    return {a.IsPressed(), a.WasPressedThisFrame(), a.WasReleasedThisFrame(), a.ReadValue()};
}

constexpr Reading kIdle{false, false, false, 0};
constexpr Reading kPressed{true, true, false, 1};
constexpr Reading kHeld{true, false, false, 1};
constexpr Reading kReleased{false, false, true, 0};

// The key stays down afterwards; a test that needs the release queues KeyUp itself.
void Tap(ActionWorld& w, const char* key) {
    w.queue.KeyDown(key);
    w.Frame();
}

}  // namespace

TEST(InputAction, RebindingMovesTheActionToAnotherKeyAndBack) {
    ActionWorld w;
    engine::InputAction magnet("Magnet", {"Key/M"});
    EXPECT_EQ(Read(magnet), kIdle);

    Tap(w, "M");
    EXPECT_EQ(Read(magnet), kPressed);
    w.Frame();
    EXPECT_EQ(Read(magnet), kHeld);
    w.queue.KeyUp("M");
    w.Frame();
    EXPECT_EQ(Read(magnet), kReleased);

    magnet.ApplyBindingOverride(0, "Key/Space");
    EXPECT_EQ(magnet.binding(0), "Key/Space");
    Tap(w, "M");
    EXPECT_EQ(Read(magnet), kIdle);
    Tap(w, "Space");
    EXPECT_EQ(Read(magnet), kPressed);
    w.queue.KeyUp("Space");
    // M is still down from the press the override ignored. Left down, the later press of "m" would
    // be a repeat and read as kHeld, not kPressed.
    w.queue.KeyUp("M");
    w.Frame();

    magnet.RemoveAllBindingOverrides();
    EXPECT_EQ(magnet.binding(0), "Key/M");
    Tap(w, "Space");
    EXPECT_EQ(Read(magnet), kIdle);
    Tap(w, "m");
    EXPECT_EQ(Read(magnet), kPressed);

    engine::LogCapture log;
    // The action has one binding, so index 3 is refused with an error line and binding 0 keeps its
    // path.
    magnet.ApplyBindingOverride(3, "Key/X");
    EXPECT_TRUE(log.ContainsError("input action \"Magnet\": no binding 3 to override"));
    EXPECT_EQ(magnet.binding(0), "Key/M");
}

TEST(InputAction, SeveralBindingsActAsOneButton) {
    ActionWorld w;
    engine::InputAction fire("Fire", {"Key/Space", "Mouse/Right"});
    Tap(w, "Space");
    EXPECT_EQ(Read(fire), kPressed);
    w.queue.MouseDown(1);
    w.Frame();
    EXPECT_EQ(Read(fire), kHeld);  // already pressed: the second binding does not trigger again
    w.queue.KeyUp("Space");
    w.Frame();
    EXPECT_EQ(Read(fire), kHeld);  // still held through the mouse
    w.queue.MouseUp(1);
    w.Frame();
    EXPECT_EQ(Read(fire), kReleased);

    fire.Disable();
    w.queue.MouseDown(1);
    // The button goes down in this frame while the action is disabled. No other frame runs before
    // Enable, so the press is still fresh when the action is polled again.
    w.Frame();
    EXPECT_EQ(Read(fire), kIdle);
    fire.Enable();
    EXPECT_EQ(Read(fire), kPressed);  // polled, so it reads the frame as it is
}

TEST(InputAction, ReadsTheGivenInputOrTheRunningWorlds) {
    engine::InputAction jump("Jump", {"Key/J"});
    {
        // The inner scope ends this world before the next is made, leaving no doubt which one is
        // running.
        engine::World bare;  // no input service: idle, not a crash
        EXPECT_EQ(Read(jump), kIdle);
    }
    ActionWorld w;
    Tap(w, "J");
    EXPECT_TRUE(jump.IsPressed(w.input));
    EXPECT_TRUE(jump.WasPressedThisFrame(w.input));
    EXPECT_FALSE(jump.WasReleasedThisFrame(w.input));
    EXPECT_EQ(Read(jump), kPressed);
}

TEST(InputAction, ABadBindingIsReportedOnceAndTheOthersStillWork) {
    ActionWorld w;
    engine::LogCapture log;
    engine::InputAction boost("Boost", {"Keyboard/B", "Key/B"});
    Tap(w, "B");
    EXPECT_EQ(Read(boost), kPressed);
    w.Frame();
    EXPECT_EQ(Read(boost), kHeld);
    // Each Read polls the action four times, so eight polls over two frames have produced a single
    // report.
    EXPECT_EQ(log.Count("input action \"Boost\": binding 0 \"Keyboard/B\" names no control"), 1);

    boost.ApplyBindingOverride(1, "Mouse/Sideways");
    // B is still held, but its binding has been replaced and the other one never worked, so
    // nothing can press the action.
    EXPECT_EQ(Read(boost), kIdle);
    EXPECT_EQ(log.Count("names no control"), 2);
    EXPECT_EQ(log.Count("binding 1 \"Mouse/Sideways\" names no control"), 1);
}

namespace {

struct ButtonBridge : engine::Component {
    QM_COMPONENT(ButtonBridge)
public:
    engine::InputAction magnetButtonInput;
    // The name given here is the key looked up in the component's JSON record; the action's own
    // name and bindings are nested under it.
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "magnetButtonInput", magnetButtonInput); }
};

}  // namespace

TEST(InputAction, LoadsAsADesignerSetRecord) {
    // The process id keeps test runs that happen at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("qm-input-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Bridge.json") << R"({"name": "Bridge", "components": [{"type": "ButtonBridge",
        "magnetButtonInput": {"name": "Magnet", "bindings": ["Key/M", "Mouse/Left"]}}]})";
    ActionWorld w;
    // The type must be registered before Instantiate meets "ButtonBridge" in the file.
    w.world.registry().Register<ButtonBridge>();
    engine::Assets assets(w.world, dir.string());
    engine::Object* o = assets.Instantiate("Bridge");
    // Removed before the assertions, since a failed ASSERT leaves the test at once and would leave
    // the directory behind.
    fs::remove_all(dir);
    ASSERT_NE(o, nullptr);
    const engine::InputAction& a = o->GetComponent<ButtonBridge>()->magnetButtonInput;
    EXPECT_EQ(a.name(), "Magnet");
    ASSERT_EQ(a.bindingCount(), 2u);
    EXPECT_EQ(a.binding(1), "Mouse/Left");
    w.queue.MouseDown(0);
    w.Frame();
    EXPECT_TRUE(a.IsPressed());
}
