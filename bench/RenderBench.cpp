// Rendering with software OpenGL (llvmpipe here): the start-up of a fresh process to its first
// frame (a child process of this one: exec, SDL and GL start-up, the shaders, the scene, the
// frame drawn and read back), and the steady cost of one frame of the render test scene at
// 540x960 (drawn and finished, as the window would show it), reported as median and 99th
// percentile.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/OffscreenRenderer.h"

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

// The child: everything a front end does before its first frame shows, then exit.
int FirstFrameChild() {
    auto offscreen = engine::OffscreenRenderer::Create();
    if (!offscreen) {
        std::fprintf(stderr, "%s\n", offscreen.error().c_str());
        return 1;
    }
    auto scene = render_test::BuildRenderTestScene();
    const engine::RgbaImage image = offscreen.value()->Render(*scene->world, kWidth, kHeight);
    std::printf("%d\n", image.width);
    std::fflush(stdout);
    // The exit's clean-up is not part of the start-up.
    std::_Exit(image.width == kWidth ? 0 : 1);
}

std::string g_self;

void StartUpToFirstFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {g_self.data(), const_cast<char*>(kChildFlag), nullptr};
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
        if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child could not draw its first frame");
            return;
        }
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["max_ms"] = Percentile(ms, 1.0);
}
BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void RenderOneFrame(benchmark::State& state) {
    // A window-sized drawable, drawn into as the window's would be.
    engine::WindowConfig config;
    config.offscreen = true;
    config.width = kWidth;
    config.height = kHeight;
    auto window = engine::Window::Open(config);
    if (!window) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    auto created = engine::Renderer::Create(*window.value());
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return;
    }
    engine::Renderer& renderer = *created.value();
    auto scene = render_test::BuildRenderTestScene();
    if (window.value()->drawableSize() != glm::ivec2(kWidth, kHeight)) {
        state.SkipWithError("the offscreen drawable is not 540x960");
        return;
    }
    renderer.Render(*scene->world, kWidth, kHeight);  // first-use costs are start-up's
    renderer.Finish();
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        renderer.Render(*scene->world, kWidth, kHeight);
        renderer.Finish();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
}
BENCHMARK(RenderOneFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return FirstFrameChild();
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    g_self = n > 0 ? std::string(self, std::size_t(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
