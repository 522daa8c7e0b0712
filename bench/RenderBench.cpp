// Rendering with software OpenGL (llvmpipe here): the start-up of a fresh process to its first
// frame (a child process of this one: exec, SDL and GL start-up, the shaders, the scene, the
// frame drawn as the window shows it, or drawn and read back as a screenshot), and the steady
// cost of one frame at 540x960 (drawn and finished, as the window would show it) of the render
// test scene and of the game's two real scenes: the hole phase of level 27 and the boss fight with
// 100 missiles in flight, the game running between frames. Reported as median and 99th percentile. Target: a p99 under 8 ms for the real scenes.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BossFightScene.h"
#include "HolePhaseStart.h"
#include "RenderTestScene.h"
#include "app/Runtime.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/GameSetup.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kChildFlag = "--first-frame-child";

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// A window-sized offscreen drawable and a renderer on it, drawn into as the window's would be.
struct FrameTarget {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    // Empty, with the reason in error, when there is no GL.
    static std::unique_ptr<FrameTarget> Open(std::string& error, const engine::RendererConfig& rendering = {}) {
        engine::WindowConfig config;
        config.offscreen = true;
        config.width = kWidth;
        config.height = kHeight;
        auto window = engine::Window::Open(config);
        if (!window) {
            error = window.error();
            return nullptr;
        }
        auto created = engine::Renderer::Create(*window.value(), rendering);
        if (!created) {
            error = created.error();
            return nullptr;
        }
        if (window.value()->drawableSize() != glm::ivec2(kWidth, kHeight)) {
            error = "the offscreen drawable is not 540x960";
            return nullptr;
        }
        auto target = std::make_unique<FrameTarget>();
        target->window = std::move(window.value());
        target->renderer = std::move(created.value());
        return target;
    }
    ~FrameTarget() { renderer.reset(); }  // before the window's context
};

// The children: everything a front end does before its first frame shows, then exit. "window"
// draws the render test scene into a window-sized drawable and waits for it, as the window front
// end shows its first frame; "image" draws it offscreen and reads the frame back, as a screenshot
// does; "game" starts the game itself (its store in argv[4], its launch scene) and shows its first
// frame as the window front end does. argv[3] is where the compiled shader is kept (empty: nowhere).
int FirstFrameChild(const std::string& mode, const std::string& cacheDir, const std::string& dataDir) {
    engine::RendererConfig config;
    config.programCacheDir = cacheDir;
    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    };
    // The parent's clock stops at this line; what follows it is not part of the start-up.
    const auto shown = [](int width) {
        std::printf("%d\n", width);
        std::fflush(stdout);
        return width == kWidth;
    };
    if (mode == "image") {
        auto scene = render_test::BuildRenderTestScene();
        auto offscreen = engine::OffscreenRenderer::Create(config);
        if (!offscreen) return fail(offscreen.error());
        std::_Exit(shown(offscreen.value()->Render(*scene->world, kWidth, kHeight).width) ? 0 : 1);
    }
    std::string error;
    const auto target = FrameTarget::Open(error, config);
    if (!target) return fail(error);
    engine::Window& window = *target->window;
    engine::Renderer& renderer = *target->renderer;
    if (mode != "game") {
        auto scene = render_test::BuildRenderTestScene();
        renderer.Render(*scene->world, kWidth, kHeight);
        window.Present();
        renderer.Finish();
        std::_Exit(shown(window.drawableSize().x) ? 0 : 1);
    }
    engine::Log::SetStderr(false);
    bool ok = false;
    {
        app::Runtime runtime(app::RuntimeConfig{"", dataDir, 1, 1.0 / 60});
        runtime.platform().headless = false;
        runtime.platform().screenWidth = kWidth;
        runtime.platform().screenHeight = kHeight;
        if (auto started = runtime.Start(app::Runtime::kLaunchScene); !started) return fail(started.error());
        engine::InstallRenderer(runtime.world(), renderer).SetFrameSize({kWidth, kHeight});
        runtime.Frame();
        window.Present();
        renderer.Finish();
        ok = shown(window.drawableSize().x);
        runtime.Shutdown();
    }  // the store closed as a player's quit leaves it, for the next start
    std::_Exit(ok ? 0 : 1);
}

std::string g_self;

// Milliseconds from spawning a child to its first frame, or a negative number when it failed.
double SpawnFirstFrame(const char* mode, const std::string& cacheDir, const std::string& dataDir) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string modeArg = mode, cacheArg = cacheDir, dataArg = dataDir;
    char* argv[] = {g_self.data(), const_cast<char*>(kChildFlag), modeArg.data(), cacheArg.data(), dataArg.data(), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buf[64] = {};
    const ssize_t got = spawned == 0 ? read(out[0], buf, sizeof buf - 1) : -1;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return elapsed * 1000;
}

// keptShader: the compiled shader is kept from an earlier start (as on every start but the first
// after installing); otherwise each start compiles it. The GL driver's own caches are as they are.
// The game's store is the one the warm-up start made, as on a player's later starts.
void TimeStartUps(benchmark::State& state, const char* mode, bool keptShader) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm-bench-first-frame-" + std::to_string(::getpid()));
    const std::filesystem::path cache = dir / "cache", data = dir / "data";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (SpawnFirstFrame(mode, cache.string(), data.string()) < 0) {
        state.SkipWithError("the child could not draw its first frame");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        if (!keptShader) std::filesystem::remove_all(cache, ec);
        const double elapsed = SpawnFirstFrame(mode, cache.string(), data.string());
        if (elapsed < 0) {
            state.SkipWithError("the child could not draw its first frame");
            break;
        }
        state.SetIterationTime(elapsed / 1000);
        ms.push_back(elapsed);
    }
    std::filesystem::remove_all(dir, ec);
    if (ms.empty()) return;
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["max_ms"] = Percentile(ms, 1.0);
}

// Start-up to the first frame on screen (target: under 100 ms).
void StartUpToFirstFrame(benchmark::State& state) { TimeStartUps(state, "window", true); }
BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
// The first start after installing: the shader compiled.
void StartUpToFirstFrameCompiling(benchmark::State& state) { TimeStartUps(state, "window", false); }
BENCHMARK(StartUpToFirstFrameCompiling)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
// The game's own first frame: its launch scene, loaded from its content.
void StartUpToGameFirstFrame(benchmark::State& state) { TimeStartUps(state, "game", true); }
BENCHMARK(StartUpToGameFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
// As a screenshot: drawn offscreen and read back.
void StartUpToFirstImage(benchmark::State& state) { TimeStartUps(state, "image", true); }
BENCHMARK(StartUpToFirstImage)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);


// Times the drawing of world, with between() run untimed before every frame (the game's own frame,
// so that what is drawn moves as it would).
void TimeFrames(benchmark::State& state, FrameTarget& target, engine::World& world, const std::function<void()>& between) {
    engine::Renderer& renderer = *target.renderer;
    renderer.Render(world, kWidth, kHeight);  // first-use costs are start-up's
    renderer.Finish();
    std::vector<double> ms;
    for (auto _ : state) {
        if (between) between();
        const Clock::time_point start = Clock::now();
        renderer.Render(world, kWidth, kHeight);
        renderer.Finish();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
}

void RenderOneFrame(benchmark::State& state) {
    std::string error;
    auto target = FrameTarget::Open(error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto scene = render_test::BuildRenderTestScene();
    TimeFrames(state, *target, *scene->world, {});
}
BENCHMARK(RenderOneFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// The hole phase of the largest level, its countdown held so that it never ends.
void RenderHolePhaseFrame(benchmark::State& state) {
    std::string error;
    auto target = FrameTarget::Open(error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Log::SetStderr(false);
    game::ResetAllStatics();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qm-bench-render-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        app::Runtime runtime(app::RuntimeConfig{"", dir.string(), 1, 1.0 / 60});
        try {
            bench::StartHolePhase(runtime, 27);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        for (int i = 0; i < 60; ++i) runtime.Frame();
        TimeFrames(state, *target, runtime.world(), [&] {
            bench::HoldCountdown();
            runtime.Frame();
        });
    }
    game::ResetAllStatics();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(RenderHolePhaseFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void RenderBossFightFrame(benchmark::State& state) {
    std::string error;
    auto target = FrameTarget::Open(error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<bench::BossFightScene> scene;
    try {
        scene = std::make_unique<bench::BossFightScene>(100);
        scene->WarmUp(120);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    TimeFrames(state, *target, scene->runtime().world(), [&] {
        scene->runtime().Frame();
        if (scene->NeedsTending()) scene->Tend();
    });
}
BENCHMARK(RenderBossFightFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    if (argc > 4 && std::strcmp(argv[1], kChildFlag) == 0) return FirstFrameChild(argv[2], argv[3], argv[4]);
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    g_self = n > 0 ? std::string(self, std::size_t(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
