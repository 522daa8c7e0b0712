/*
 * Runs the game in real time in a window until the player closes it, the game quits, a signal
 * arrives, a run limit is reached or the hooks report the end. Each pass of the loop polls window
 * events into the input queue, advances the world by the time since the last frame, presents the
 * picture and then waits for the next frame's slot. The platform object is shared with the game:
 * this code writes the screen size into it and reads back the wanted frame rate and whether the
 * screen must stay awake.
 */
#include "app/WindowFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Interrupt.h"
#include "engine/audiodevice/SdlAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;

}  // namespace

int WindowFrontEnd::Run(const Options& options, const FrontEndHooks& hooks) {
    const Clock::time_point launched = Clock::now();
    engine::WindowConfig wc;
    wc.title = "Quagmora";
    auto window = engine::Window::Open(wc);
    if (!window) {
        std::fprintf(stderr, "quagmora: %s\n", window.error().c_str());
        return 1;
    }
    engine::RendererConfig rendering;
    rendering.programCacheDir = Runtime::DefaultCacheDir();
    auto renderer = engine::Renderer::Create(*window.value(), rendering);
    if (!renderer) {
        std::fprintf(stderr, "quagmora: %s\n", renderer.error().c_str());
        return 1;
    }
    engine::Log::Info("Window: " + window.value()->Describe());

    // Declared after the window and renderer so that they go first: the world's objects, then the
    // audio device, close before the video driver does.
    engine::SdlAudioBackend deviceAudio;
    RuntimeConfig config = RuntimeConfigFrom(options);
    config.audio = &deviceAudio;
    config.playerClosesAds = true;
    Runtime runtime(config);
    engine::Platform& platform = runtime.platform();
    platform.headless = false;
    // Updates the platform and returns the same size for the render system, so that layout and
    // drawing agree on it.
    const auto resize = [&] {
        const glm::ivec2 size = window.value()->drawableSize();
        platform.screenWidth = size.x;
        platform.screenHeight = size.y;
        return size;
    };
    // Done before Start, so the first scene already loads with the window's real size.
    glm::ivec2 size = resize();
    if (auto r = runtime.Start(FirstScene(options)); !r) {
        std::fprintf(stderr, "quagmora: %s\n", r.error().c_str());
        return 1;
    }
    if (hooks.afterStart) hooks.afterStart(runtime);
    engine::World& world = runtime.world();
    engine::RenderSystem& render = engine::InstallRenderer(world, *renderer.value());
    render.SetFrameSize(size);
    engine::InputQueue& input = engine::InstallInput(world).queue();

    bool minimized = false, quit = false, firstFrame = true, awake = false;
    long long frames = 0;
    Clock::time_point last = Clock::now(), slot = last;
    while (!quit && !world.quitRequested() && !InterruptSignal()) {
        if (hooks.finished && hooks.finished()) break;
        if (RunLimitReached(options, frames, runtime.runSeconds())) break;
        // Minimised, nothing is drawn and nothing runs: wait for the window to come back.
        for (const engine::WindowChange change : window.value()->PollEvents(input, minimized ? 0.1 : 0)) {
            switch (change) {
            case engine::WindowChange::FocusGained: world.SetFocus(true); break;
            case engine::WindowChange::FocusLost: world.SetFocus(false); break;
            case engine::WindowChange::Minimized:
                // Pause changes only when the state does: a repeated Minimized, or a Restored
                // without one before it, doesn't reach the world.
                if (!minimized) world.SetPause(true);
                minimized = true;
                break;
            case engine::WindowChange::Restored:
                if (minimized) world.SetPause(false);
                minimized = false;
                break;
            case engine::WindowChange::Resized: render.SetFrameSize(size = resize()); break;
            case engine::WindowChange::CloseRequested: quit = true; break;
            }
        }
        // Goes back to the loop's conditions, so quit and interrupt are still noticed while
        // minimised; the 0.1 passed to PollEvents keeps that from spinning.
        if (quit || minimized) continue;

        const Clock::time_point now = Clock::now();
        // The first frame has no predecessor to measure from, so it takes the nominal frame time
        // and loading doesn't count as game time.
        const double real = firstFrame ? options.frameTime : std::chrono::duration<double>(now - last).count();
        last = now;
        runtime.Frame(real);
        ++frames;
        window.value()->Present();
        // The window is called only when the wish changes; the assignment inside the call records
        // the new state, and the screen saver is allowed exactly when the game doesn't need the
        // screen awake.
        if (platform.screenNeverSleeps != awake) window.value()->SetScreenSaver(!(awake = platform.screenNeverSleeps));
        if (firstFrame) {
            firstFrame = false;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count();
            engine::Log::Info("Window: first frame on screen " + std::to_string(ms) + " ms after start");
        }

        const int rate = platform.targetFrameRate > 0 ? platform.targetFrameRate : kDefaultFrameRate;
        // Both must hold: on a 120 Hz display with a target of 60, vsync alone would run the game
        // at twice the rate, so the timer below paces it.
        if (window.value()->vsync() && window.value()->refreshRate() == rate) {
            slot = Clock::now();  // the display paces us
            continue;
        }
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // At 60 frames a second a slot is about 16.7 ms. A frame that takes 10 ms sleeps the other
        // 6.7. One that takes 20 ms keeps its slot and the next is due at 33.3, but one that takes
        // 50 ms is more than a period late, so the schedule restarts from now.
        slot += period;
        const Clock::time_point after = Clock::now();
        // A frame that ran long moves the schedule rather than rushing the next ones to catch up.
        if (slot < after - period) slot = after;
        std::this_thread::sleep_until(slot);
    }
    runtime.Shutdown();
    return 0;
}

}  // namespace app
