// quagmora: the game, in a window, headless, or as one offscreen frame. Headless, it runs on a
// virtual clock and is exactly repeatable.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/FrontEnd.h"
#include "app/ScriptedPlayer.h"
#include "app/Options.h"
#include "app/Runtime.h"
#include "app/ScreenshotFrontEnd.h"
#include "app/WindowFrontEnd.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;  // Ctrl-C or a kill: quit at the end of the frame

void OnSignal(int) { g_interrupted = 1; }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "quagmora: %s\n", parsed.error().c_str());
        return 2;
    }
    const app::Options& o = parsed.value();
    if (o.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (!o.logFile.empty() && !engine::Log::SetFile(o.logFile)) {
        std::fprintf(stderr, "quagmora: can't write the log file %s\n", o.logFile.c_str());
        return 2;
    }

    const app::FrontEndChoice frontEnd = app::ChooseFrontEnd(o, engine::Window::HasDisplay());
    std::unique_ptr<app::Autoplay> autoplay;
    app::FrontEndHooks hooks;
    if (app::WantsAutoplay(o, frontEnd))
        hooks.afterStart = [&](app::Runtime& r) { autoplay = std::make_unique<app::Autoplay>(r, o.levels); };
    if (frontEnd.kind == app::FrontEndKind::Screenshot) return app::ScreenshotFrontEnd::Run(o, hooks);
    if (frontEnd.kind == app::FrontEndKind::Window) return app::WindowFrontEnd::Run(o, hooks);
    if (frontEnd.noDisplay) {
        std::puts(app::NoDisplayLine());
        std::fflush(stdout);
    }

    app::Runtime runtime({o.contentDir, o.dataDir, o.seed, o.frameTime});
    const std::string scene = o.scene.empty() ? std::string(app::Runtime::kLaunchScene) : o.scene;
    if (auto r = runtime.Start(scene); !r) {
        std::fprintf(stderr, "quagmora: %s\n", r.error().c_str());
        return 1;
    }

    if (hooks.afterStart) hooks.afterStart(runtime);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Without a limit the headless run goes on until the game quits or is interrupted; either
    // way the store saves on the way out.
    // Shown to a person for want of a display, the game plays at its own pace; otherwise a
    // headless run goes as fast as it can.
    const bool paced = frontEnd.noDisplay && !o.levels && !o.frames && !o.seconds;
    auto nextFrame = std::chrono::steady_clock::now();
    long long frame = 0;
    while (!runtime.world().quitRequested() && !g_interrupted) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && runtime.runSeconds() + o.frameTime * 0.5 > *o.seconds) break;
        if (autoplay && autoplay->Finished()) break;
        if (o.levels && runtime.runSeconds() > app::Autoplay::kLevelsTimeLimit) {
            std::fprintf(stderr, "quagmora: %d level(s) not done within %.0f s: %s\n", *o.levels,
                         app::Autoplay::kLevelsTimeLimit, autoplay->player().Describe().c_str());
            runtime.Shutdown();
            return 1;
        }
        runtime.Frame();
        ++frame;
        if (paced) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(o.frameTime));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    runtime.Shutdown();
    return 0;
}
