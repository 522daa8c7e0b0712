// Frame overhead of the world and the cost of instantiating a prefab.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"

namespace {

// Gives every benchmarked object one cheap Update per frame, so the frame benchmark measures
// mostly the world's own dispatch, and gives the prefab benchmark a component with a field to
// fill.
struct Spinner : engine::Component {
    QM_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += static_cast<float>(world().time().deltaTime()); }
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "angle", angle); }
};

// Target: under 0.2 ms a frame.
void FrameWith1000Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
    // One untimed frame first, so that work done only on the objects' first frame stays out of the
    // measurement.
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

// Holds designer data and answers no per-frame callback, as most of a scene's objects do.
struct Prop : engine::Component {
    QM_COMPONENT(Prop)
public:
    float weight = 1;
    void Fields(engine::FieldVisitor& v) override { engine::Field(v, "weight", weight); }
};

// An idle object costs nothing per frame: 1000 props beside 100 spinners cost the 100 spinners.
void FrameWith100SpinnersAnd1000IdleObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("p" + std::to_string(i))->AddComponent<Prop>();
    for (int i = 0; i < 100; ++i) world.CreateObject("s" + std::to_string(i))->AddComponent<Spinner>();
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(FrameWith100SpinnersAnd1000IdleObjects)->Unit(benchmark::kMicrosecond);

// A world of 1000 objects that makes and destroys 10 each frame, as a fight spawns and spends
// its shots: the frame's cost is those 10 and the 100 spinners, not the 1000 that stay.
void FrameWith10DestroysIn1000Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("p" + std::to_string(i))->AddComponent<Prop>();
    for (int i = 0; i < 100; ++i) world.CreateObject("s" + std::to_string(i))->AddComponent<Spinner>();
    world.Frame(1.0 / 60);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) world.Destroy(world.CreateObject("shot"));
        world.Frame(1.0 / 60);
    }
}
BENCHMARK(FrameWith10DestroysIn1000Objects)->Unit(benchmark::kMicrosecond);

// Switched-off objects (spent shots, hidden popups) cost nothing per frame: 1000 inactive spinners
// beside 100 active ones cost the 100.
void FrameWith100SpinnersAnd1000InactiveOnes(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::Object* o = world.CreateObject("off" + std::to_string(i));
        o->AddComponent<Spinner>();
        o->SetActive(false);
    }
    for (int i = 0; i < 100; ++i) world.CreateObject("s" + std::to_string(i))->AddComponent<Spinner>();
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(FrameWith100SpinnersAnd1000InactiveOnes)->Unit(benchmark::kMicrosecond);

// Routines as the game runs them: half resumed every frame, half waiting out a long delay, owned
// by 100 of 1100 objects.
struct Looper : engine::Component {
    QM_COMPONENT(Looper)
public:
    int ticks = 0;
    engine::Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    engine::Routine Sleeper() {
        for (;;) co_await engine::WaitForSeconds{1000.0};
    }
};

void FrameWith100RoutinesIn1100Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("p" + std::to_string(i))->AddComponent<Prop>();
    for (int i = 0; i < 100; ++i) {
        auto* looper = world.CreateObject("r" + std::to_string(i))->AddComponent<Looper>();
        looper->StartCoroutine(i % 2 ? looper->EveryFrame() : looper->Sleeper());
    }
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(FrameWith100RoutinesIn1100Objects)->Unit(benchmark::kMicrosecond);

// A part of the prefab that names a sprite and one of its own objects, as projectiles and buttons do.
struct Marker : engine::Component {
    QM_COMPONENT(Marker)
public:
    engine::SpriteRef sprite;
    engine::Ref<engine::Object> tip;
    float angle = 0;
    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "sprite", sprite);
        engine::Field(v, "tip", tip);
        engine::Field(v, "angle", angle);
    }
};

// Target: under 1 ms for a prefab of 50 objects: 10 plain ones and 10 uses of a nested prefab of
// 4, each with an override, a sprite and a reference.
void InstantiatePrefabOf50Objects(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "qm-bench-prefab";
    fs::create_directories(dir / "Sprites");
    std::ofstream(dir / "Sprites" / "Dot.png") << "png";
    std::ofstream(dir / "Part.json") << R"({"name": "Part",
        "components": [{"type": "Marker", "sprite": "Sprites/Dot", "tip": "Tip"}],
        "children": [{"name": "Tip", "components": [{"type": "Spinner"}]},
                     {"name": "Base", "position": [0, -1, 0], "components": [{"type": "Spinner"}]},
                     {"name": "Glow", "components": [{"type": "Spinner", "angle": 0.5}]}]})";
    {
        std::ofstream out(dir / "Fifty.json");
        out << R"({"name": "Root", "components": [{"type": "Spinner"}], "children": [)";
        for (int i = 0; i < 9; ++i)
            out << (i ? "," : "") << R"({"name": "c)" << i
                << R"(", "position": [1, 2, 3], "components": [{"type": "Spinner", "angle": 1.5}]})";
        for (int i = 0; i < 10; ++i)
            out << R"(,{"prefab": "Part", "name": "p)" << i << R"(", "position": [)" << i
                << R"(, 0, 0], "overrides": {"": {"Marker": {"angle": )" << i << "}}}}";
        out << "]}";
    }
    engine::World world;
    world.registry().Register<Spinner>();
    world.registry().Register<Marker>();
    engine::Assets assets(world, dir.string());
    for (auto _ : state) {
        engine::Object* root = assets.Instantiate("Fifty");
        if (!root) {
            state.SkipWithError("the prefab was refused");
            break;
        }
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        world.Destroy(root);
        world.Frame(1.0 / 60);
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(InstantiatePrefabOf50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
