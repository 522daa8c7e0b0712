/*
 * Checks easing curves and the tween service by stepping a test world to moments whose values can
 * be worked out by hand. A tween is created from the world's service, configured by chained calls
 * and advanced by Run or Frame; the handle it returns then pauses, kills, rewinds or queries it.
 * Values reach the tests through getter and setter closures, transforms or properties found by
 * name. The callbacks capture test locals by reference, so those locals have to outlive the frames
 * that may call them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/log/Log.h"
#include "tests/engine/anim/AnimTestWorld.h"

using anim_test::AnimWorld;
using engine::Ease;
using engine::LoopType;

namespace {

// A float the tests tween, owned by an object so that the tween has a target.
struct Value {
    float v = 0;
    // Both closures hold a pointer to this object, so a Value must stay in place for as long as a
    // tween may still read or write it.
    std::function<float()> get() {
        return [this] { return v; };
    }
    std::function<void(float)> set() {
        return [this](float x) { v = x; };
    }
};

TEST(Ease, EveryCurveRunsFromZeroToOneAndHitsKnownMidpoints) {
    // Walking the enum's own name table means a curve added there is tested here without an edit.
    for (const engine::EnumName& n : engine::EnumNames<Ease>()) {
        SCOPED_TRACE(std::string(n.name));
        const auto e = static_cast<Ease>(n.value);
        // The ends are compared exactly, not nearly, because a finished tween is expected to land
        // on its goal to the bit.
        EXPECT_EQ(engine::EaseValue(e, 0), 0.0f);
        EXPECT_EQ(engine::EaseValue(e, 1), 1.0f);
        EXPECT_EQ(engine::EaseValue(e, -3), 0.0f);  // clamped
        EXPECT_EQ(engine::EaseValue(e, 7), 1.0f);
    }
    // Midpoints follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // InBounce at 0.5 is 1 - OutBounce at 0.5, or 1 - 0.765625 = 0.234375.
    const struct {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.value, 1e-5);
    }
}

TEST(Ease, BackAndElasticCurvesLeaveTheRangeTheRightWay) {
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    // Only inner points are sampled, since the curves are pinned to 0 and 1 at the ends and the
    // overshoot lies between them.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        outBackMax = std::max(outBackMax, engine::EaseValue(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, engine::EaseValue(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, engine::EaseValue(Ease::OutElastic, t));
    }
    // Loose bounds: they demand a visible overshoot in the right direction without fixing its
    // exact size.
    EXPECT_GT(outBackMax, 1.05f);
    EXPECT_LT(inBackMin, -0.05f);
    EXPECT_GT(outElasticMax, 1.1f);
}

TEST(Tween, ValueFollowsItsEaseOverGameTimeAndStopsAtTheEnd) {
    const Ease eases[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutCubic};
    for (Ease ease : eases) {
        SCOPED_TRACE(engine::EnumToString(ease));
        AnimWorld w;
        Value x;
        engine::Object& o = w.Make("o");
        const engine::Tween t = w.tweens().To(o, x.get(), x.set(), 10.0f, 2.0).SetEase(ease);
        // Eight frames of 0.25 s fill the 2 s duration, so progress after each is frame / 8;
        // Linear reads 5 at frame 4. OutBack passes 10 on the way, so the tween must not clamp the
        // eased value.
        for (int frame = 1; frame <= 8; ++frame) {
            w.world->Frame(0.25);
            EXPECT_NEAR(x.v, 10 * engine::EaseValue(ease, frame / 8.0f), 1e-4) << "frame " << frame;
        }
        EXPECT_EQ(x.v, 10.0f);
        EXPECT_FALSE(t.IsActive());  // killed at completion by default
        // A value the tween would never leave behind: if it still wrote after its end, the 3 would
        // be lost.
        x.v = 3;
        w.Run(1);
        EXPECT_EQ(x.v, 3.0f);
    }
}

TEST(Tween, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    w.tweens().Move(o.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5);
    w.Run(0.25);
    o.transform().SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    w.Run(0.25);
    // The delay ends exactly here with no progress made yet, so x is still the 2 set by hand.
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
    w.Run(0.5);
    // Halfway from 2 to 10 is 6; a start value read at creation would have given 5.
    EXPECT_FLOAT_EQ(o.transform().position().x, 6);
    w.Run(0.5);
    EXPECT_FLOAT_EQ(o.transform().position().x, 10);
}

TEST(Tween, LoopsRestartYoyoAndIncrement) {
    // Times are absolute and each pass lasts 1 s. At 1.5 s Incremental is halfway through its
    // second pass, 10 + 5 = 15; at 3.25 s the endless Yoyo is a quarter into a backward pass, 10 -
    // 2.5 = 7.5. A loop count of -1 never completes.
    const struct {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<double, float>> samples;  // (time, value)
        // The final pass counts as a step too, so three loops give three calls as well as the one
        // OnComplete.
        int steps;      // OnStepComplete calls by the last sample
        bool complete;  // OnComplete ran by then
    } cases[] = {
        {"restart", 3, LoopType::Restart, {{0.5, 5}, {1.5, 5}, {2.25, 2.5f}, {3, 10}, {3.5, 10}}, 3, true},
        {"yoyo", 2, LoopType::Yoyo, {{0.5, 5}, {1.25, 7.5f}, {1.75, 2.5f}, {2, 0}}, 2, true},
        {"incremental", 2, LoopType::Incremental, {{0.5, 5}, {1.5, 15}, {2, 20}}, 2, true},
        {"endless yoyo", -1, LoopType::Yoyo, {{0.25, 2.5f}, {3.25, 7.5f}, {10, 0}}, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimWorld w;
        Value x;
        int steps = 0, completes = 0;
        engine::Object& o = w.Make("o");
        w.tweens()
            .To(o, x.get(), x.set(), 10.0f, 1.0)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        double now = 0;
        for (const auto& [time, value] : c.samples) {
            // Run takes a span, not a point in time, so the time already played is subtracted.
            w.Run(time - now);
            now = time;
            EXPECT_NEAR(x.v, value, 1e-4) << "at " << time << " s";
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, c.complete ? 1 : 0);
    }
}

TEST(Tween, CallbacksComeInOrderAndAChainedTweenStartsNextFrame) {
    AnimWorld w;
    std::vector<std::string> log;
    engine::Object& o = w.Make("pulse");
    engine::Transform& t = o.transform();
    w.tweens()
        .Scale(t, 1.1f, 0.5)
        .OnStart([&] { log.push_back("start"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] {
            // This callback adds a tween while the service is still in the middle of a frame, so
            // creating tweens from callbacks has to work.
            log.push_back("complete");
            // Chained by completion, as a scale pulse does: out to 1.1, then back to 1.
            w.tweens().Scale(t, 1.0f, 0.5).SetEase(Ease::Linear).OnComplete([&] { log.push_back("back"); });
        })
        .OnKill([&] { log.push_back("kill"); });
    w.Run(0.5);
    // "back" is absent: the chained tween has been created but has not finished. OnKill comes
    // last, after completion.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FLOAT_EQ(t.localScale().x, 1.1f);
    w.Run(0.25);
    // Half of the way from 1.1 to 1. Had the chained tween also advanced in the frame that created
    // it, the scale would already be lower.
    EXPECT_NEAR(t.localScale().x, 1.05f, 1e-5);
    w.Run(0.25);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    EXPECT_EQ(log.back(), "back");
}

TEST(Tween, TweensThatEndInOneFrameCompleteInCreationOrder) {
    AnimWorld w;
    std::vector<int> order;
    engine::Object& o = w.Make("o");
    Value a, b;
    w.tweens().To(o, a.get(), a.set(), 1.0f, 0.5).OnComplete([&] { order.push_back(1); });
    // The delay of 0.25 s plus 0.25 s of play ends this one in the same frame as the 0.5 s tween
    // above, which leaves creation order to decide.
    w.tweens().To(o, b.get(), b.set(), 1.0f, 0.25).SetDelay(0.25).OnComplete([&] { order.push_back(2); });
    w.Run(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Tween, DestroyedTargetEndsItSilently) {
    AnimWorld w;
    Value x;
    int calls = 0;
    engine::Object& o = w.Make("o");
    const engine::Tween t = w.tweens()
                                .To(o, x.get(), x.set(), 10.0f, 1.0)
                                .OnUpdate([&] { ++calls; })
                                .OnComplete([&] { ++calls; })
                                .OnKill([&] { ++calls; });
    w.Run(0.25);
    // One OnUpdate call, which relies on Run covering 0.25 s in a single frame.
    EXPECT_EQ(calls, 1);
    const float before = x.v;
    w.world->Destroy(&o);
    EXPECT_FALSE(t.IsActive());  // at once, not only at the end of the frame
    w.Run(2);
    // Still 1: losing the target runs neither OnComplete nor OnKill, so callbacks never see a
    // destroyed object.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x.v, before);
    EXPECT_EQ(w.tweens().ActiveCount(), 0);
    t.Kill(true);  // a handle to a gone tween does nothing
    EXPECT_EQ(calls, 1);
}

TEST(Tween, RealTimeTweenRunsWhileTimeIsFrozen) {
    AnimWorld w;
    Value game, real;
    engine::Object& o = w.Make("o");
    w.tweens().To(o, game.get(), game.set(), 1.0f, 1.0).SetEase(Ease::Linear);
    w.tweens().To(o, real.get(), real.set(), 1.0f, 1.0).SetEase(Ease::Linear).SetRealTime();
    // Set before the first frame, so the game-time tween gets no progress at all while the other
    // one runs.
    w.world->time().SetTimeScale(0);
    w.Run(0.5);
    EXPECT_EQ(game.v, 0.0f);
    EXPECT_FLOAT_EQ(real.v, 0.5f);
    w.world->time().SetTimeScale(1);
    w.Run(0.5);
    // The game tween has only the 0.5 s since the scale was restored; the real-time one has both
    // halves.
    EXPECT_FLOAT_EQ(game.v, 0.5f);
    EXPECT_FLOAT_EQ(real.v, 1.0f);
}

TEST(Tween, PausePlayKillAndComplete) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    Value x;
    const engine::Tween t = w.tweens().To(o, x.get(), x.set(), 10.0f, 1.0).SetEase(Ease::Linear);
    w.Run(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Long enough to finish the tween if pausing failed; x stays at a quarter of 10.
    w.Run(1);
    EXPECT_FLOAT_EQ(x.v, 2.5f);
    t.Play();
    w.Run(0.25);
    EXPECT_FLOAT_EQ(x.v, 5);

    int completes = 0;
    // Callbacks can be attached through the handle while the tween is already running.
    t.OnComplete([&] { ++completes; });
    // Killing with completion jumps from 5 straight to the goal and runs OnComplete before the
    // tween goes inactive.
    t.Kill(/*complete=*/true);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());

    Value y;
    const engine::Tween u = w.tweens().To(o, y.get(), y.set(), 10.0f, 1.0).OnComplete([&] { ++completes; });
    w.Run(0.25);
    const float at = y.v;
    // A plain kill leaves the value where it was and skips OnComplete, so the shared counter stays
    // at 1.
    u.Kill();
    w.Run(1);
    EXPECT_EQ(y.v, at);
    EXPECT_EQ(completes, 1);
}

TEST(Tween, KillByTargetAndById) {
    AnimWorld w;
    engine::Object& a = w.Make("a");
    engine::Object& b = w.Make("b");
    w.tweens().Move(a.transform(), {1, 0, 0}, 1);
    w.tweens().Scale(a.transform(), 2.0f, 1).SetId("grow");
    w.tweens().Scale(b.transform(), 2.0f, 1).SetId("grow");
    w.tweens().Move(b.transform(), {1, 0, 0}, 1);
    EXPECT_TRUE(w.tweens().IsTweening(a));
    // Takes both tweens of a, including its "grow". That is why KillById below finds only the one
    // on b, and why b's Move is the single tween left.
    EXPECT_EQ(w.tweens().Kill(a), 2);
    EXPECT_FALSE(w.tweens().IsTweening(a));
    EXPECT_EQ(w.tweens().KillById("grow", /*complete=*/true), 1);
    EXPECT_EQ(b.transform().localScale(), glm::vec3(2));
    EXPECT_EQ(w.tweens().ActiveCount(), 1);
}

TEST(Tween, RewindAndRestartWithoutAutoKill) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    Value x;
    x.v = 1;
    const engine::Tween t =
        w.tweens().To(o, x.get(), x.set(), 5.0f, 1.0).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.25);
    // 0.25 s of delay plus 1 s of play: exactly the end.
    w.Run(1.25);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    t.Rewind();
    // Back to the start value the tween read, 1, and not to zero.
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    w.Run(0.25);
    EXPECT_EQ(x.v, 1.0f);  // the delay again
    w.Run(0.5);
    // Halfway from 1 to 5, because the restart spent its first 0.25 s on the delay.
    EXPECT_FLOAT_EQ(x.v, 3.0f);
}

TEST(Tween, RelativeTweensAddToTheStart) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    o.transform().SetPosition({1, 1, 1});
    // The goal is an offset here: (1, 1, 1) plus (0, 2, 0). Taken as absolute, it would end at (0,
    // 2, 0).
    w.tweens().Move(o.transform(), {0, 2, 0}, 0.5).SetRelative();
    w.Run(0.5);
    EXPECT_EQ(o.transform().position(), glm::vec3(1, 3, 1));
}

TEST(Tween, RotationModesShortWayOrBeyond360) {
    // A spin wheel's goal: ten turns less 25 degrees.
    const struct {
        engine::RotateMode mode;
        // 3575 is 335 past nine turns, or -25. Fast goes the short way, so a quarter is -6.25,
        // read as 353.75; FastBeyond360 covers all 3575 degrees, so a quarter is 893.75, which is
        // 173.75 after two turns are taken off.
        float quarterZ;  // Euler z a quarter of the way
    } cases[] = {{engine::RotateMode::Fast, 360 - 6.25f}, {engine::RotateMode::FastBeyond360, 893.75f - 720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.mode));
        AnimWorld w;
        engine::Object& wheel = w.Make("wheel");
        w.tweens().Rotate(wheel.transform(), {0, 0, 3575}, 1, c.mode).SetEase(Ease::Linear);
        w.Run(0.25);
        EXPECT_NEAR(wheel.transform().eulerAngles().z, c.quarterZ, 1e-2);
        w.Run(0.75);
        EXPECT_NEAR(wheel.transform().eulerAngles().z, 335, 1e-2);
    }
    // A second spin turns on from where the first stopped (335, taken as -25): one whole turn here,
    // and no stray turn about another axis whose angle reads back a hair under 360.
    AnimWorld w;
    engine::Object& wheel = w.Make("wheel");
    wheel.transform().SetEulerAngles({0, 0, 335});
    w.tweens().Rotate(wheel.transform(), {0, 0, 695}, 1, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    w.Run(0.25);
    // From -25 to 695 is 720 degrees, so a quarter adds 180 and gives 155. Starting from 335
    // instead would give 65.
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 155, 1e-2);
    const glm::vec3 e = wheel.transform().eulerAngles();
    // Rounding can turn an angle of zero into one just below 360, so both ends of the range count
    // as no turn.
    EXPECT_TRUE(e.x < 0.01f || e.x > 359.99f) << e.x;
    EXPECT_TRUE(e.y < 0.01f || e.y > 359.99f) << e.y;
    w.Run(0.75);
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 335, 1e-2);
}

// Records each call in the order it arrives, with its argument, so one comparison checks names,
// values and order.
struct Popup : engine::Component {
    QM_COMPONENT(Popup)
public:
    std::vector<std::string> calls;
    // The strings given here are the names OnCompleteCall looks up; the int parameter of "Give"
    // receives the 5 passed along with the name.
    void Methods(engine::MethodVisitor& m) override {
        m.Method("DistributeReward", [this] { calls.push_back("DistributeReward"); });
        m.Method("Give", [this](int n) { calls.push_back("Give " + std::to_string(n)); });
    }
};

TEST(Tween, CompletionCallsAMethodByName) {
    AnimWorld w;
    engine::Object& wheel = w.Make("wheel");
    auto* popup = w.Make("popup").AddComponent<Popup>();
    w.tweens()
        .Rotate(wheel.transform(), {0, 0, 400}, 1, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::OutCirc)
        .OnCompleteCall(*popup, "DistributeReward");
    // Created second but shorter, so it finishes at 0.5 s and its call comes before the one from
    // the 1 s spin.
    w.tweens().Move(wheel.transform(), {1, 0, 0}, 0.5).OnCompleteCall(*popup, "Give", 5);
    w.Run(0.75);
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"Give 5"}));
    w.Run(0.25);
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"Give 5", "DistributeReward"}));
}

TEST(Tween, PunchShakesAndComesBackExactly) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    o.transform().SetLocalScale(glm::vec3(2));
    float furthest = 0;
    // Tracks the largest distance from the resting scale of 2, in either direction.
    w.tweens().PunchScale(o.transform(), glm::vec3(0.5f), 1, 4).OnUpdate([&] {
        furthest = std::max(furthest, std::abs(o.transform().localScale().x - 2));
    });
    // Small steps, so that the swings are sampled near their peaks. 1/64 is exact in binary, so 64
    // steps add up to 1 s without drift.
    w.Run(1, 1.0 / 64);
    EXPECT_GT(furthest, 0.2f);
    // Exact equality: the last frame has to restore the start value itself, not a nearby result of
    // the oscillation.
    EXPECT_EQ(o.transform().localScale(), glm::vec3(2));
}

// Stands in for an image from another module: a fill field, a colour field.
struct Fill : engine::Component {
    QM_COMPONENT(Fill)
public:
    float fillAmount = 0;
    engine::Color color{1, 1, 1, 1};
    // Raised only by the setter registered in the test below, so it tells whether a tween went
    // through that setter or straight to the field.
    int setterCalls = 0;
    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "fillAmount", fillAmount);
        engine::Field(v, "color", color);
    }
};

TEST(Tween, NamedPropertiesThroughFieldsOrRegisteredAccessors) {
    AnimWorld w;
    engine::Object& o = w.Make("bar");
    auto* fill = o.AddComponent<Fill>();
    w.tweens().FloatProperty(o, "fillAmount", 0.5f, 0.5).SetEase(Ease::Linear);
    w.tweens().FadeProperty(o, "color", 0.0f, 0.5).SetEase(Ease::Linear);
    w.Run(0.25);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(fill->color.a, 0.5f);
    // A fade changes alpha alone; the other channels keep their values.
    EXPECT_FLOAT_EQ(fill->color.r, 1.0f);

    // A registered setter wins over the field: the class gets to react.
    w.tweens().properties().AddFloat(
        "Fill", "fillAmount", [](engine::Component& c) { return static_cast<Fill&>(c).fillAmount; },
        [](engine::Component& c, float v) {
            // The cast holds because the accessors are registered under the class name "Fill".
            auto& f = static_cast<Fill&>(c);
            f.fillAmount = v;
            ++f.setterCalls;
        });
    w.tweens().FloatProperty(o, "fillAmount", 1.0f, 0.25);
    w.Run(0.25);
    EXPECT_EQ(fill->fillAmount, 1.0f);
    // A single call, since the 0.25 s tween is over in one frame.
    EXPECT_EQ(fill->setterCalls, 1);

    engine::LogCapture log;
    // An unknown property yields an empty handle that tests false, and the error is logged at
    // creation, before any frame runs.
    EXPECT_FALSE(w.tweens().FloatProperty(o, "alpha", 1.0f, 1));
    EXPECT_TRUE(log.ContainsError("bar: no float property \"alpha\""));

    // The component that has the property going alone ends the tween too.
    const engine::Tween t = w.tweens().FloatProperty(o, "fillAmount", 0.0f, 1);
    // Only the component goes; its object lives on. The tween must watch the component as well, or
    // its next write would hit freed memory.
    w.world->Destroy(fill);
    EXPECT_FALSE(t.IsActive());
    w.Run(1);
}

}  // namespace
