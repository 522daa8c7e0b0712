/*
 * Plays a whole run in one loop: it starts the first scene, calls the afterStart hook, then checks
 * the stop conditions and runs a frame until one of them holds. The checks come before the frame,
 * so --frames 0 runs none. Ends that aren't errors all reach the same Shutdown and status 0.
 */
#include "app/HeadlessFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "app/Interrupt.h"

namespace app {

int HeadlessFrontEnd::Run(const Options& o, const FrontEndHooks& hooks, bool noDisplay) {
    Runtime runtime(RuntimeConfigFrom(o));
    if (auto r = runtime.Start(FirstScene(o)); !r) {
        std::fprintf(stderr, "quagmora: %s\n", r.error().c_str());
        return 1;
    }

    if (hooks.afterStart) hooks.afterStart(runtime);

    const bool paced = noDisplay && !o.levels && !o.frames && !o.seconds;
    auto nextFrame = std::chrono::steady_clock::now();
    long long frame = 0;
    while (!runtime.world().quitRequested() && !InterruptSignal()) {
        if (RunLimitReached(o, frame, runtime.runSeconds())) break;
        if (hooks.finished && hooks.finished()) break;
        if (o.levels && hooks.levelOverdue && hooks.levelOverdue(runtime.runSeconds())) {
            const std::string where = hooks.progress ? hooks.progress() : std::string();
            std::fprintf(stderr, "quagmora: --levels %d: a level not done within %.0f s: %s\n", *o.levels,
                         Autoplay::kLevelTimeLimit, where.c_str());
            runtime.Shutdown();
            return 1;
        }
        runtime.Frame();
        ++frame;
        if (paced) {
            // Steps from the last due time and not from now, so sleep errors don't add up; after a
            // slow frame sleep_until returns at once until the run has caught up.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(o.frameTime));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    runtime.Shutdown();
    return 0;
}

}  // namespace app
