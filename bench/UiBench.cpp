// Cost of the user interface's per-frame work on a menu-sized screen: the layout pass, one pointer
// raycast (the joystick asks one per finger event) and the renderer's draw list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiSystem.h"

namespace {

struct Spinner : engine::Component {
    QM_COMPONENT(Spinner)
};

// Two scaled canvases, each with 5 panels of 6 buttons holding an icon and a label, 4 levels deep:
// about 300 elements, like the main menu under a popup, in a world of 1000 other objects.
struct MenuScreen {
    engine::Platform platform;
    engine::World world;

    MenuScreen() {
        world.SetService<engine::Platform>(&platform);
        engine::InstallUi(world);
        for (int c = 0; c < 2; ++c) {
            engine::Object* canvas = world.CreateObject("Canvas" + std::to_string(c));
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>()->sortingOrder = c;
            canvas->AddComponent<engine::CanvasScaler>();
            for (int p = 0; p < 5; ++p) {
                engine::RectTransform& panel = Add("Panel", canvas->transform(), {0, 0.2f * p}, {1, 0.2f * (p + 1)}, {0, 0});
                for (int b = 0; b < 6; ++b) {
                    engine::RectTransform& button = Add("Button", panel.transform(), {b / 6.0f, 0}, {(b + 1) / 6.0f, 1}, {-10, -10});
                    button.gameObject().AddComponent<engine::Button>();
                    Add("Icon", button.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
                    auto* label = Add("Label", button.transform(), {0, 0}, {1, 0.3f}, {0, 0}).gameObject().AddComponent<engine::Text>();
                    label->SetText("Level " + std::to_string(p * 6 + b + 1));
                }
            }
        }
        // The level's arena around it: objects the UI never looks at.
        for (int i = 0; i < 1000; ++i) world.CreateObject("Prop")->AddComponent<Spinner>();
        world.Frame(1.0 / 60);
    }

    engine::RectTransform& Add(const char* name, engine::Transform& parent, glm::vec2 lo, glm::vec2 hi, glm::vec2 size) {
        engine::Object* o = world.CreateObject(name, &parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors(lo, hi);
        rt->SetSizeDelta(size);
        if (std::string(name) != "Label") o->AddComponent<engine::Image>();
        return *rt;
    }
};

// Target: under 0.05 ms.
void LayoutPass(benchmark::State& state) {
    MenuScreen s;
    for (auto _ : state) engine::Canvas::ForceUpdateCanvases(s.world);
}
BENCHMARK(LayoutPass)->Unit(benchmark::kMicrosecond);

// Target: under 0.1 ms (it lays out first).
void PointerRaycast(benchmark::State& state) {
    MenuScreen s;
    for (auto _ : state) benchmark::DoNotOptimize(engine::RaycastUi(s.world, {270, 480}));
}
BENCHMARK(PointerRaycast)->Unit(benchmark::kMicrosecond);

// Target: under 0.2 ms.
void DrawList(benchmark::State& state) {
    MenuScreen s;
    for (auto _ : state) benchmark::DoNotOptimize(engine::BuildUiDrawList(s.world));
}
BENCHMARK(DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
