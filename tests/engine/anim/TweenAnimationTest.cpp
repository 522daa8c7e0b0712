/*
 * Steps a small test world through game time and checks what tween components do to their object's
 * transform or to fields found by name. A helper sets up a one-second linear move to x = 8, so a
 * position reads as 8 times the seconds played. The cases cover control from code, lookup by id,
 * loading from a prefab on disk and the error for an unknown property. Components are configured
 * before the first Run, because that is when their settings take effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/anim/TweenAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "tests/engine/anim/AnimTestWorld.h"

using anim_test::AnimWorld;
using engine::TweenAnimation;

namespace {

// The settings are written after AddComponent has returned, so callers rely on nothing starting
// until their first Run. 0.25 s of play gives x = 2 and 0.5 s gives x = 4.
engine::TweenAnimation& MoveAnimation(engine::Object& o, bool autoPlay, std::string id = {}) {
    auto* a = o.AddComponent<TweenAnimation>();
    a->animation = engine::TweenAnimationType::Move;
    a->to = {8, 0, 0};
    a->duration = 1;
    a->ease = engine::Ease::Linear;
    a->autoPlay = autoPlay;
    a->id = std::move(id);
    return *a;
}

TEST(TweenAnimation, AutoPlayRunsFromTheFirstFrame) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    MoveAnimation(o, true);
    w.Run(0.5);
    EXPECT_FLOAT_EQ(o.transform().position().x, 4);
    w.Run(0.5);
    EXPECT_FLOAT_EQ(o.transform().position().x, 8);
}

TEST(TweenAnimation, CodePlaysPausesRestartsAndRewinds) {
    AnimWorld w;
    engine::Object& o = w.Make("pointer");
    TweenAnimation& a = MoveAnimation(o, false);
    // Without this the animation would end for good on completion, and the last Restart below
    // would do nothing.
    a.autoKill = false;
    w.Run(0.5);
    EXPECT_EQ(o.transform().position().x, 0);
    EXPECT_FALSE(a.IsPlaying());

    a.Play();
    w.Run(0.25);
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
    a.Pause();
    // Paused time must not count: 0.25 s before and 0.25 s after the pause make half the move, x =
    // 4.
    w.Run(0.5);
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
    a.Play();
    w.Run(0.25);
    EXPECT_FLOAT_EQ(o.transform().position().x, 4);

    a.Rewind();
    EXPECT_EQ(o.transform().position().x, 0);
    w.Run(0.5);
    EXPECT_EQ(o.transform().position().x, 0);  // rewound and paused
    a.Restart();
    w.Run(0.25);
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
    w.Run(1);
    EXPECT_TRUE(a.IsActive());  // without autoKill it stays for the next Restart
    a.Restart();
    w.Run(0.25);
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
}

TEST(TweenAnimation, PauseBeforeTheFirstFrameWinsOverAutoPlay) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    MoveAnimation(o, true).Pause();
    w.Run(0.5);
    EXPECT_EQ(o.transform().position().x, 0);
}

TEST(TweenAnimation, AutoKilledAnimationIgnoresLaterCalls) {
    AnimWorld w;
    engine::Object& o = w.Make("o");
    TweenAnimation& a = MoveAnimation(o, true);
    w.Run(1);
    EXPECT_FALSE(a.IsActive());
    // Back to zero, so that any movement caused by the calls below would show.
    o.transform().SetPosition({0, 0, 0});
    a.Restart();
    a.Play();
    w.Run(0.5);
    EXPECT_EQ(o.transform().position().x, 0);
}

TEST(TweenAnimation, SeveralOnOneObjectAreListedAndDrivenById) {
    AnimWorld w;
    engine::Object& o = w.Make("boss image");
    MoveAnimation(o, false, "flash");
    auto* scale = o.AddComponent<TweenAnimation>();
    scale->animation = engine::TweenAnimationType::Scale;
    scale->to = glm::vec3(2);
    scale->ease = engine::Ease::Linear;
    scale->autoPlay = false;
    scale->id = "flash";
    MoveAnimation(o, false, "other");
    // A frame passes with nothing playing, so the 0.5 s after PlayById counts in full for both
    // animations.
    w.Run(0.25);

    EXPECT_EQ(TweenAnimation::On(o).size(), 3u);
    EXPECT_EQ(TweenAnimation::WithId(o, "flash").size(), 2u);
    EXPECT_EQ(TweenAnimation::PlayById(o, "flash"), 2);
    w.Run(0.5);
    EXPECT_FLOAT_EQ(o.transform().position().x, 4);
    // The scale's duration is not set above, so 1.5 here rests on a default of one second.
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
    EXPECT_FALSE(TweenAnimation::WithId(o, "other")[0]->IsPlaying());
}

struct Bar : engine::Component {
    QM_COMPONENT(Bar)
public:
    float fillAmount = 0;
    engine::Color color;
    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "fillAmount", fillAmount);
        engine::Field(v, "color", color);
    }
};

// The asset fields, as a designer writes them, through the asset loader.
TEST(TweenAnimation, LoadsItsFieldsFromAPrefab) {
    const auto dir = std::filesystem::temp_directory_path() / ("quagmora-anim-prefab-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UI");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loader opens it.
    std::ofstream(dir / "UI" / "Bar.json") << R"({"name": "Bar", "components": [
        {"type": "Bar"},
        {"type": "TweenAnimation", "animation": "Float", "property": "fillAmount", "toFloat": 1,
         "duration": 2, "ease": "Linear", "loops": 2, "loopType": "Yoyo", "id": "fill"},
        {"type": "TweenAnimation", "animation": "Fade", "toFloat": 0, "duration": 1, "ease": "Linear",
         "delay": 0.5, "component": "Bar"}]})";
    AnimWorld w;
    // The class must be registered before Instantiate, which looks up "Bar" by its type name.
    w.world->registry().Register<Bar>();
    engine::Assets assets(*w.world, dir.string());
    w.world->SetService<engine::Assets>(&assets);
    engine::Object* bar = assets.Instantiate("UI/Bar");
    ASSERT_NE(bar, nullptr);
    auto* fill = bar->GetComponent<Bar>();
    // After 1 s the fill is halfway through its 2 s pass; the fade has waited 0.5 s and run for
    // 0.5 s.
    w.Run(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(fill->color.a, 0.5f);
    w.Run(2);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);  // on its way back
    w.Run(1);
    EXPECT_EQ(fill->fillAmount, 0.0f);
    EXPECT_EQ(fill->color.a, 0.0f);
    std::filesystem::remove_all(dir);
}

TEST(TweenAnimation, AMissingPropertyIsReportedAndNothingRuns) {
    AnimWorld w;
    engine::Object& o = w.Make("label");
    auto* a = o.AddComponent<TweenAnimation>();
    a->animation = engine::TweenAnimationType::Float;
    a->property = "fillAmount";
    // Capture starts before Run because the property is looked up when the animation starts, not
    // when the component is added.
    engine::LogCapture log;
    w.Run(0.25);
    EXPECT_TRUE(log.ContainsError("label: no float property \"fillAmount\""));
    EXPECT_FALSE(a->IsActive());
}

}  // namespace
