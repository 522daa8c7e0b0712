/*
 * Drives the Animator frame by frame and checks which state it is in, how far its clip has run and
 * which methods its events have called. Most tests parse a controller from JSON text, put it on an
 * object beside a recording component, set parameters and let the world run in steps of 0.25 s.
 * Parameters are read when a frame runs, so setting one changes nothing until the next Run,
 * whereas Play switches at once. Entering a state takes up the whole frame, and the new clip
 * starts at 0, which the expected times count on. The parser is also tested alone on malformed
 * text, and the last tests load controllers through prefabs written to a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "tests/engine/anim/AnimTestWorld.h"

using anim_test::AnimWorld;
using engine::Animator;

namespace {

// Shaped like a boss's machine: a walk, an attack whose clip strikes, a hit and a death.
constexpr const char* kBoss = R"({
  "parameters": {"bools": {"IsMoving": false, "IsAttacking": false, "IsDead": false},
                 "triggers": ["TriggerTakeDamage", "IsDead"]},
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true,
     "transitions": [{"to": "Walk", "conditions": [{"bool": "IsMoving"}]},
                     {"to": "Attack", "conditions": [{"bool": "IsAttacking"}]}]},
    {"name": "Walk", "length": 1, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"bool": "IsMoving", "equals": false}]},
                     {"to": "Attack", "conditions": [{"bool": "IsAttacking", "equals": true}]}]},
    {"name": "Attack", "length": 1.5, "loop": true, "events": [{"time": 1.0, "method": "PlayAttackEffect"}],
     "transitions": [{"to": "Walk", "conditions": [{"bool": "IsAttacking", "equals": false}]}]},
    {"name": "Hit", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Die", "length": 2, "events": [{"time": 1.0, "method": "Fell", "argument": 7}]}
  ],
  "anyState": [{"to": "Die", "conditions": [{"trigger": "IsDead"}]},
               {"to": "Hit", "conditions": [{"trigger": "TriggerTakeDamage"}], "canTransitionToSelf": true}]
})";

// The path is only a label for error messages; no file is read. On a parse error the test is
// marked failed but goes on, with a null controller.
std::shared_ptr<const engine::AnimatorController> Parse(const std::string& text) {
    auto r = engine::AnimatorController::ParseText(text, "Animators/Test.json");
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : nullptr;
}

// Receives the animation events and records each call with its argument as text, so order, count
// and argument can be compared in one go. An integer argument of 7 to Fell becomes "Fell 7".
struct Boss : engine::Component {
    QM_COMPONENT(Boss)
public:
    std::vector<std::string> calls;
    void Methods(engine::MethodVisitor& m) override {
        m.Method("PlayAttackEffect", [this] { calls.push_back("PlayAttackEffect"); });
        m.Method("Fell", [this](int n) { calls.push_back("Fell " + std::to_string(n)); });
        m.Method("Say", [this](const std::string& s) { calls.push_back("Say " + s); });
        m.Method("Tick", [this] { calls.push_back("Tick"); });
    }
};

// One object with a Boss and an Animator, so events have a receiver on the animator's own object.
// The world in `w` owns both components, and the two pointers are valid only as long as it lives.
struct Fixture {
    explicit Fixture(const std::string& controller = kBoss) {
        engine::Object& o = w.Make("boss");
        boss = o.AddComponent<Boss>();
        animator = o.AddComponent<Animator>();
        // The controller's default state is entered here, before any frame: the first test reads
        // "Idle" straight after construction.
        animator->SetController(Parse(controller));
    }
    AnimWorld w;
    Boss* boss = nullptr;
    Animator* animator = nullptr;
};

TEST(Animator, BoolsDriveTransitionsBothWays) {
    Fixture f;
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    f.w.Run(0.5);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    f.animator->SetBool("IsMoving", true);
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "Walk");
    // The frame that takes a transition does not also advance the new clip, so Walk is still at 0
    // after this 0.25 s.
    EXPECT_EQ(f.animator->normalizedTime(), 0.0);
    // IsMoving stays true, so of Walk's two transitions only the one to Attack can be taken.
    f.animator->SetBool("IsAttacking", true);
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "Attack");
    f.animator->SetBool("IsAttacking", false);
    f.animator->SetBool("IsMoving", false);
    // Attack has no direct way to Idle. Two frames run here, and each makes one of the two moves.
    f.w.Run(0.5);  // Attack to Walk, then Walk to Idle: one transition a frame
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

TEST(Animator, TriggerIsConsumedByTheTransitionThatTakesIt) {
    Fixture f;
    f.animator->SetTrigger("TriggerTakeDamage");
    EXPECT_TRUE(f.animator->GetTrigger("TriggerTakeDamage"));
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "Hit");
    EXPECT_FALSE(f.animator->GetTrigger("TriggerTakeDamage"));
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "Hit");  // consumed: no second entry
    // The frame after entry brings the clip to 0.25 of 0.5 s. Hit may be entered from itself, so a
    // trigger still set would have restarted it and left 0 here.
    EXPECT_DOUBLE_EQ(f.animator->normalizedTime(), 0.5);
    f.animator->SetTrigger("TriggerTakeDamage");  // a hit during a hit starts it again
    f.w.Run(0.25);
    // Without the restart, the clip would have reached its end in this frame and gone on to Idle.
    EXPECT_EQ(f.animator->normalizedTime(), 0.0);
    f.w.Run(0.5);  // the clip's whole length, then its exit
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

TEST(Animator, ATriggerWaitsForAStateThatTestsIt) {
    Fixture f(R"({"parameters": {"triggers": ["Open"]}, "defaultState": "Intro",
      "states": [{"name": "Intro", "length": 0.5, "transitions": [{"to": "Closed", "exitTime": 1}]},
                 {"name": "Closed", "length": 1, "loop": true,
                  "transitions": [{"to": "Opened", "conditions": [{"trigger": "Open"}]}]},
                 {"name": "Opened", "length": 1}]})");
    // Set while in Intro, whose only transition does not test it.
    f.animator->SetTrigger("Open");
    // Two frames bring Intro to its exit at 0.5 s. Closed is entered in the second one, but its
    // own transition waits for the next frame, so the trigger is still set below.
    f.w.Run(0.5);
    EXPECT_EQ(f.animator->currentStateName(), "Closed");
    EXPECT_TRUE(f.animator->GetTrigger("Open"));
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "Opened");
    EXPECT_FALSE(f.animator->GetTrigger("Open"));

    f.animator->Play("Closed");
    f.animator->SetTrigger("Open");
    // Reset before a frame has seen it, so Closed, which would take it, stays.
    f.animator->ResetTrigger("Open");
    f.w.Run(0.5);
    EXPECT_EQ(f.animator->currentStateName(), "Closed");
}

TEST(Animator, ABoolAndATriggerOfOneNameAreSeparate) {
    Fixture f;
    // The controller declares IsDead both as a bool and as a trigger, and the transition to Die
    // tests the trigger. Setting the bool must neither cause that transition nor set the trigger.
    f.animator->SetBool("IsDead", true);
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    EXPECT_FALSE(f.animator->GetTrigger("IsDead"));
    f.animator->SetTrigger("IsDead");
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "Die");
    // Taking the transition uses up the trigger alone; the bool of the same name keeps its value.
    EXPECT_TRUE(f.animator->GetBool("IsDead"));
}

TEST(Animator, IntAndFloatConditions) {
    const struct {
        const char* condition;
        bool isFloat;
        double value;
        bool taken;
    } cases[] = {
        {R"({"int": "n", "equals": 3})", false, 3, true},      {R"({"int": "n", "equals": 3})", false, 2, false},
        {R"({"int": "n", "notEquals": 3})", false, 2, true},   {R"({"int": "n", "notEquals": 3})", false, 3, false},
        {R"({"int": "n", "greater": 3})", false, 4, true},     {R"({"int": "n", "greater": 3})", false, 3, false},
        {R"({"int": "n", "less": -1})", false, -2, true},      {R"({"int": "n", "less": -1})", false, -1, false},
        {R"({"float": "x", "greater": 0.5})", true, 0.6, true}, {R"({"float": "x", "greater": 0.5})", true, 0.5, false},
        {R"({"float": "x", "less": 0.5})", true, 0.4, true},   {R"({"float": "x", "less": 0.5})", true, 0.5, false},
        {R"({"float": "x", "greater": 0.1})", true, 0.1, false},  // 0.1f is 0.1 as a float, not above it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " with " + std::to_string(c.value));
        // A new animator for each case, so no state or value carries over. State A loops and has
        // the tested condition as its only way out, so the state after one frame gives the answer.
        Fixture f(std::string(R"({"parameters": {"ints": {"n": 0}, "floats": {"x": 0}}, "defaultState": "A",
            "states": [{"name": "A", "length": 1, "loop": true, "transitions": [{"to": "B", "conditions": [)") +
                  c.condition + R"(]}]}, {"name": "B", "length": 1}]})");
        if (c.isFloat) f.animator->SetFloat("x", static_cast<float>(c.value));
        else f.animator->SetInteger("n", static_cast<int>(c.value));
        f.w.Run(0.25);
        EXPECT_EQ(f.animator->currentStateName(), c.taken ? "B" : "A");
    }
}

TEST(Animator, ExitTimeOnALoopingClipHoldsOncePerPass) {
    Fixture f(R"({"parameters": {"bools": {"Go": false}}, "defaultState": "A",
      "states": [{"name": "A", "length": 1, "loop": true,
                  "transitions": [{"to": "B", "exitTime": 0.5, "conditions": [{"bool": "Go"}]}]},
                 {"name": "B", "length": 1}]})");
    // Three frames carry the clip past its exit mark at 0.5 while Go is still false, so that
    // chance is gone.
    f.w.Run(0.75);
    f.animator->SetBool("Go", true);  // just after the first pass's half-way mark
    f.w.Run(0.5);
    EXPECT_EQ(f.animator->currentStateName(), "A");
    // The time counts whole passes and does not wrap: 1.25 is a quarter into the second pass. The
    // frames ended at 1.0 and 1.25, and neither reached the next mark at 1.5.
    EXPECT_DOUBLE_EQ(f.animator->normalizedTime(), 1.25);
    // This frame reaches 1.5, the second pass's mark, with Go set.
    f.w.Run(0.25);
    EXPECT_EQ(f.animator->currentStateName(), "B");
}

TEST(Animator, LoopingClipFiresItsEventEveryPassAndAOneShotClipOnce) {
    Fixture f;
    f.animator->SetBool("IsAttacking", true);
    f.w.Run(0.25);
    ASSERT_EQ(f.animator->currentStateName(), "Attack");
    // Attack was entered at 0 by the frame before, so its strike at 1.0 comes at 1.0, 2.5 and 4.0
    // s of this run.
    f.w.Run(4.5);  // three passes of 1.5 s
    EXPECT_EQ(f.boss->calls, std::vector<std::string>(3, "PlayAttackEffect"));

    f.boss->calls.clear();
    f.animator->SetTrigger("IsDead");
    // Die takes 2 s and does not loop. One frame goes into entering it, and the rest run well past
    // its end, where its event at 1.0 must not fire again.
    f.w.Run(6);
    EXPECT_EQ(f.animator->currentStateName(), "Die");
    EXPECT_EQ(f.boss->calls, std::vector<std::string>{"Fell 7"});  // with its argument
}

TEST(Animator, EventsReachEveryComponentWithTheMethodAndTakeTheirArgument) {
    Fixture f(R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "loop": true, "events": [
        {"time": 0, "method": "Tick"}, {"time": 0.5, "method": "Say", "argument": "boom"},
        {"time": 0.75, "method": "Nobody"}]}]})");
    // A second component of the same type on the same object: an event goes to both, not just to
    // the first one found.
    auto* second = f.boss->gameObject().AddComponent<Boss>();
    engine::LogCapture log;
    // The first frame includes the event at 0. The one at 0.75 falls exactly on the end of the
    // third frame and still belongs to it, so the missing receiver is already reported.
    f.w.Run(0.75);
    const std::vector<std::string> once = {"Tick", "Say boom"};
    EXPECT_EQ(f.boss->calls, once);
    EXPECT_EQ(second->calls, once);
    EXPECT_TRUE(log.ContainsError("animation event \"Nobody\" of state \"A\" has no receiver"));
    // Reaches 1.0, which is also time 0 of the next pass.
    f.w.Run(0.25);  // the clip's start again: the event at 0 fires on every pass
    EXPECT_EQ(f.boss->calls.back(), "Tick");
}

TEST(Animator, PlaySpeedAndDisabling) {
    Fixture f;
    // Keeps the animator in Attack: with this false, the next frame would leave for Walk.
    f.animator->SetBool("IsAttacking", true);
    // The second argument is a fraction of the clip, not seconds: 0.5 of 1.5 s starts it at 0.75
    // s.
    f.animator->Play("Attack", 0.5f);
    EXPECT_EQ(f.animator->currentStateName(), "Attack");
    f.animator->speed = 2;
    f.w.Run(0.25);  // 0.75 s + 0.5 s of clip: past the strike at 1.0
    EXPECT_EQ(f.boss->calls.size(), 1u);
    f.animator->SetEnabled(false);
    // Twelve frames while disabled: neither the clip's time nor its events move on, so the time is
    // still 1.25 s of 1.5.
    f.w.Run(3);
    EXPECT_EQ(f.boss->calls.size(), 1u);
    EXPECT_DOUBLE_EQ(f.animator->normalizedTime(), 1.25 / 1.5);

    engine::LogCapture log;
    f.animator->Play("Jump");
    f.animator->SetBool("IsFlying", true);
    // The same unknown name again: it is reported once and not on each call, which matters for
    // code that sets a parameter every frame.
    f.animator->SetBool("IsFlying", true);
    EXPECT_TRUE(log.ContainsError("has no state \"Jump\""));
    EXPECT_EQ(log.Count("no bool parameter \"IsFlying\""), 1);
    // Neither the unknown state nor the unknown parameter disturbs the state being played.
    EXPECT_EQ(f.animator->currentStateName(), "Attack");
}

// Each case breaks one thing and expects an error that gives the path to it, with indexes from 0:
// "states[1].name" is the second state's name. The numeric cases lie just outside what the game
// stores: 1e39 fits a double but not a float, whose largest value is about 3.4e38, and 4294967297
// is 2^32 + 1, which would become 1 if cut to 32 bits.
TEST(AnimatorController, MalformedFilesAreRefusedWholeNamingTheField) {
    // A valid list of states for the cases whose mistake lies elsewhere, so that the states can't
    // cause the error.
    const std::string states = R"("states": [{"name": "A", "length": 1}])";
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"no default", "{" + states + "}", "defaultState: required state name is missing"},
        {"unknown default", R"({"defaultState": "B", )" + states + "}", "defaultState: no state named \"B\""},
        {"no states", R"({"defaultState": "A"})", "states: required non-empty array is missing"},
        {"misspelt key", R"({"defaultState": "A", "states": [{"name": "A", "lenght": 1}]})",
         "states[0].lenght: unknown key of a state"},
        {"zero length", R"({"defaultState": "A", "states": [{"name": "A", "length": 0}]})",
         "states[0].length: expected more than 0 seconds"},
        {"twice the same state", R"({"defaultState": "A", "states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
         "states[1].name: a second state named \"A\""},
        {"event past the clip", R"({"defaultState": "A", "states": [{"name": "A", "length": 1,
            "events": [{"time": 1.5, "method": "M"}]}]})", "states[0].events[0].time: expected a time within"},
        {"event without method", R"({"defaultState": "A", "states": [{"name": "A", "length": 1,
            "events": [{"time": 0.5}]}]})", "states[0].events[0].method: required method name is missing"},
        {"transition to nowhere", R"({"defaultState": "A", "states": [{"name": "A", "length": 1,
            "transitions": [{"to": "Wlak", "exitTime": 1}]}]})", "states[0].transitions[0].to: no state named \"Wlak\""},
        {"transition that never holds", R"({"defaultState": "A", "states": [{"name": "A", "length": 1,
            "transitions": [{"to": "A"}]}]})", "states[0].transitions[0]: a transition needs conditions or an exit time"},
        {"unknown parameter", R"({"parameters": {"bools": {"IsMoving": false}}, "defaultState": "A",
            "states": [{"name": "A", "length": 1, "transitions": [{"to": "A", "conditions": [{"bool": "IsMovin"}]}]}]})",
         "states[0].transitions[0].conditions[0].bool: no bool parameter named \"IsMovin\""},
        {"trigger tested as a bool", R"({"parameters": {"triggers": ["Hit"]}, "defaultState": "A",
            "anyState": [{"to": "A", "conditions": [{"bool": "Hit"}]}], )" + states + "}",
         "anyState[0].conditions[0].bool: no bool parameter named \"Hit\""},
        {"int without comparison", R"({"parameters": {"ints": {"n": 0}}, "defaultState": "A",
            "anyState": [{"to": "A", "conditions": [{"int": "n"}]}], )" + states + "}",
         "anyState[0].conditions[0]: an int condition needs a comparison"},
        {"float equals", R"({"parameters": {"floats": {"x": 0}}, "defaultState": "A",
            "anyState": [{"to": "A", "conditions": [{"float": "x", "equals": 1}]}], )" + states + "}",
         "anyState[0].conditions[0].equals: a float condition can't use equals"},
        {"int of a fraction", R"({"parameters": {"ints": {"n": 0.5}}, "defaultState": "A", )" + states + "}",
         "parameters.ints.n: expected a whole number"},
        {"twice the same trigger", R"({"parameters": {"bools": {"b": true}, "triggers": ["t", "t"]}, "defaultState": "A", )" +
             states + "}", "parameters.triggers[1]: a second parameter named \"t\""},
        // The checks every content file passes: nesting, and numbers the game can hold.
        {"nested 300 deep", R"({"defaultState": "A", "x": )" + std::string(300, '[') + std::string(300, ']') + "}",
         ": nested deeper than 256 arrays and objects"},
        {"a clip longer than a float", R"({"defaultState": "A", "states": [{"name": "A", "length": 1e39}]})",
         "states[0].length: expected a finite number"},
        {"a speed past a float", R"({"defaultState": "A", "states": [{"name": "A", "length": 1, "speed": 1e300}]})",
         "states[0].speed: expected a finite number"},
        {"an exit time past a float", R"({"defaultState": "A", "states": [{"name": "A", "length": 1,
            "transitions": [{"to": "A", "exitTime": 1e300}]}]})", "states[0].transitions[0].exitTime: expected a finite number"},
        {"a float parameter past a float", R"({"parameters": {"floats": {"x": -1e39}}, "defaultState": "A", )" + states + "}",
         "parameters.floats.x: expected a finite number"},
        {"an int parameter of 2^64-1", R"({"parameters": {"ints": {"n": 18446744073709551615}}, "defaultState": "A", )" +
             states + "}", "parameters.ints.n: expected a whole number within 32 bits, found 18446744073709551615"},
        {"an int comparison past 32 bits", R"({"parameters": {"ints": {"n": 0}}, "defaultState": "A",
            "anyState": [{"to": "A", "conditions": [{"int": "n", "less": 3000000000}]}], )" + states + "}",
         "anyState[0].conditions[0].less: expected a whole number within 32 bits"},
        {"a float argument past a float", R"({"defaultState": "A", "states": [{"name": "A", "length": 1,
            "events": [{"time": 0.5, "method": "M", "argument": 1e39}]}]})",
         "states[0].events[0].argument: expected a finite number"},
        {"an int argument past 32 bits", R"({"defaultState": "A", "states": [{"name": "A", "length": 1,
            "events": [{"time": 0.5, "method": "M", "argument": 4294967297}]}]})",
         "states[0].events[0].argument: expected a whole number within 32 bits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = engine::AnimatorController::ParseText(c.text, "content/Animators/Bad.json");
        ASSERT_FALSE(r.ok());
        // rfind from position 0 can match only at the start, so this demands that the message
        // begins with the file's name. The field and reason may follow anywhere.
        EXPECT_EQ(r.error().rfind("content/Animators/Bad.json: ", 0), 0u) << r.error();
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
}

// Takes the whole way from files: a prefab names its controller, and instantiating the prefab
// loads it. Of the three prefabs, Boss has a valid controller, Broken one with a wrong field, and
// Missing names one that is never written.
class AnimatorAsset : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir / "Animators");
        std::filesystem::create_directories(m_dir / "Bosses");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a test loads them.
        std::ofstream(m_dir / "Animators" / "Boss.json") << kBoss;
        std::ofstream(m_dir / "Animators" / "Broken.json")
            << R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": "yes"}]})";
        for (const char* c : {"Boss", "Broken", "Missing"})
            std::ofstream(m_dir / "Bosses" / (std::string(c) + ".json"))
                << R"({"name": "Boss", "components": [{"type": "Boss"}, {"type": "Animator", "controller": "Animators/)"
                << c << R"("}]})";
        // Has to come before any Instantiate: the prefabs name the Boss component by its type,
        // which this test file defines and the anim module does not register.
        w.world->registry().Register<Boss>();
        w.world->SetService<engine::Assets>(&assets);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // One folder per test and process: ctest runs the cases side by side.
    const std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() /
        ("quagmora-anim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));
    AnimWorld w;
    // Declared after the folder's path and the world because it is built from both; moving it up
    // would use them before they exist. The folder itself is made later, in SetUp.
    engine::Assets assets{*w.world, m_dir.string()};
};

TEST_F(AnimatorAsset, ThePrefabsControllerIsLoadedAndRuns) {
    engine::Object* boss = assets.Instantiate("Bosses/Boss");
    ASSERT_NE(boss, nullptr);
    auto* animator = boss->GetComponent<Animator>();
    ASSERT_TRUE(animator->hasController());
    animator->SetBool("IsAttacking", true);
    // Six frames: the first enters Attack and the other five bring its clip to 1.25 s, past the
    // strike at 1.0 once.
    w.Run(1.5);
    EXPECT_EQ(boss->GetComponent<Boss>()->calls, std::vector<std::string>{"PlayAttackEffect"});
}

TEST_F(AnimatorAsset, AMalformedControllerIsRefusedWithItsFileAndField) {
    engine::LogCapture log;
    engine::Object* boss = assets.Instantiate("Bosses/Broken");
    ASSERT_NE(boss, nullptr);
    auto* animator = boss->GetComponent<Animator>();
    // The object is still created with its Animator; only the controller is absent.
    EXPECT_FALSE(animator->hasController());
    EXPECT_TRUE(log.ContainsError((m_dir / "Animators" / "Broken.json").string() + ": states[0].loop: expected true or false"))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    animator->SetBool("IsMoving", true);  // harmless
    w.Run(0.5);
    // With no controller there is no current state, and the name is empty rather than the default
    // state's.
    EXPECT_EQ(animator->currentStateName(), "");
}

TEST_F(AnimatorAsset, AMissingControllerCostsTheObjectItsAnimationAlone) {
    // The prefab used to be refused whole, and with it every boss sharing the controller.
    engine::LogCapture log;
    engine::Object* boss = assets.Instantiate("Bosses/Missing");
    ASSERT_NE(boss, nullptr);
    auto* animator = boss->GetComponent<Animator>();
    EXPECT_FALSE(animator->hasController());
    EXPECT_EQ(log.Count("\"Animators/Missing\""), 1);
    EXPECT_TRUE(log.ContainsError("controller \"Animators/Missing\" can't be used, so it plays without animation"));
    animator->SetBool("IsAttacking", true);
    w.Run(1.5);
    // Setting a parameter and running six frames adds no further message, so one missing file does
    // not fill the log.
    EXPECT_EQ(log.Count("Animators/Missing"), 1);
}

}  // namespace
