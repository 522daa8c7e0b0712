// quagmora: the game, in a window, headless, or as one offscreen frame. Headless, it runs on a
// virtual clock and is exactly repeatable.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/FrontEnd.h"
#include "app/HeadlessFrontEnd.h"
#include "app/Interrupt.h"
#include "app/Options.h"
#include "app/ScreenshotFrontEnd.h"
#include "app/ScriptedPlayer.h"
#include "app/TapDriver.h"
#include "app/WindowFrontEnd.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"

// Exit status 2 means a bad command line or a log file that can't be written, and 1 a content or
// path problem or a missed tap; otherwise the front end's own status is returned.
int main(int argc, char** argv) {
    app::InstallInterruptHandlers();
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
    const std::string contentDir = o.contentDir.empty() ? app::Runtime::DefaultContentDir() : o.contentDir;
    if (auto checked = app::CheckOptionPaths(o, contentDir, app::FirstScene(o)); !checked) {
        std::fprintf(stderr, "quagmora: %s\n", checked.error().c_str());
        return 1;  // as when the front end finds it: the command line was fine, the disk is not
    }
    if (!o.logFile.empty() && !engine::Log::SetFile(o.logFile)) {
        std::fprintf(stderr, "quagmora: --log %s: can't write it\n", o.logFile.c_str());
        return 2;
    }

    const app::FrontEndChoice frontEnd = app::ChooseFrontEnd(o, engine::Window::HasDisplay());
    std::unique_ptr<app::Autoplay> autoplay;
    // Shared with the world, which holds the driver as a raw system pointer and keeps it alive
    // through KeepUntilEnd; this copy lets the misses be read after the front end has destroyed
    // its runtime.
    std::shared_ptr<app::TapDriver> taps;  // read once the run is over
    app::FrontEndHooks hooks;
    const bool autoplays = app::WantsAutoplay(o, frontEnd);
    // Runs inside the front end once the scene has started, since both helpers need a live world.
    // It captures locals by reference, which works because they outlast the Run call.
    hooks.afterStart = [&](app::Runtime& r) {
        if (!o.taps.empty()) {
            taps = std::make_shared<app::TapDriver>(r.world(), o.taps);
            r.world().AddSystem(taps.get());
            r.world().KeepUntilEnd(taps);
        }
        if (autoplays) autoplay = std::make_unique<app::Autoplay>(r, o.levels);
    };
    // Without autoplay these hooks stay empty, and the window loop tests finished before calling
    // it. The null checks cover the time before afterStart has created the autoplay.
    if (autoplays) {
        hooks.finished = [&] { return autoplay && autoplay->Finished(); };
        hooks.levelOverdue = [&](double runSeconds) { return autoplay && autoplay->LevelOverdue(runSeconds); };
        hooks.progress = [&] { return autoplay ? autoplay->player().Describe() : std::string(); };
    }
    int status = 0;
    if (frontEnd.kind == app::FrontEndKind::Screenshot) {
        status = app::ScreenshotFrontEnd::Run(o, hooks);
    } else if (frontEnd.kind == app::FrontEndKind::Window) {
        status = app::WindowFrontEnd::Run(o, hooks);
    } else {
        if (frontEnd.noDisplay) {
            std::puts(app::NoDisplayLine());
            std::fflush(stdout);
        }
        status = app::HeadlessFrontEnd::Run(o, hooks, frontEnd.noDisplay);
    }
    // Null when no taps were asked for or the scene never started; the status then stands as it
    // is.
    if (taps) {
        // Flushed so that buffered output comes before the lines on standard error when both go to
        // the same place.
        std::fflush(stdout);
        const auto missed = taps->Missed();
        for (const app::TapRequest& t : missed) std::fprintf(stderr, "%s\n", app::TapDriver::MissedLine(t).c_str());
        // A miss only turns success into failure; a status such as 130 from an interrupt is kept.
        if (!missed.empty() && status == 0) status = 1;
    }
    return status;
}
