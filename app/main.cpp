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
#include "app/WindowFrontEnd.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"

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
    app::FrontEndHooks hooks;
    if (app::WantsAutoplay(o, frontEnd)) {
        hooks.afterStart = [&](app::Runtime& r) { autoplay = std::make_unique<app::Autoplay>(r, o.levels); };
        hooks.finished = [&] { return autoplay && autoplay->Finished(); };
        hooks.levelOverdue = [&](double runSeconds) { return autoplay && autoplay->LevelOverdue(runSeconds); };
        hooks.progress = [&] { return autoplay ? autoplay->player().Describe() : std::string(); };
    }
    if (frontEnd.kind == app::FrontEndKind::Screenshot) return app::ScreenshotFrontEnd::Run(o, hooks);
    if (frontEnd.kind == app::FrontEndKind::Window) return app::WindowFrontEnd::Run(o, hooks);
    if (frontEnd.noDisplay) {
        std::puts(app::NoDisplayLine());
        std::fflush(stdout);
    }
    return app::HeadlessFrontEnd::Run(o, hooks, frontEnd.noDisplay);
}
