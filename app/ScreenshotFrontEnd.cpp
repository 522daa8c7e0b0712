/*
 * Plays a scene with drawing switched off, has the render system draw just the last frame, and
 * writes that picture to a PNG. The offscreen renderer must exist before the runtime, and the
 * scene must have started before the hooks and the render system are attached to its world. Of the
 * hooks only afterStart is called, so autoplay that has finished its levels doesn't end the run
 * early.
 */
#include "app/ScreenshotFrontEnd.h"

#include <cstdio>

#include "app/Interrupt.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

namespace app {

int ScreenshotFrontEnd::Run(const Options& options, const FrontEndHooks& hooks) {
    engine::RendererConfig rendering;
    rendering.programCacheDir = Runtime::DefaultCacheDir();
    auto offscreen = engine::OffscreenRenderer::Create(rendering);
    if (!offscreen) {
        std::fprintf(stderr, "quagmora: --screenshot: %s\n", offscreen.error().c_str());
        return 1;
    }
    // The runtime goes before the renderer its render system draws with.
    Runtime runtime(RuntimeConfigFrom(options));
    const engine::Platform& platform = runtime.platform();
    const glm::ivec2 size{platform.screenWidth, platform.screenHeight};
    if (auto r = runtime.Start(FirstScene(options)); !r) {
        std::fprintf(stderr, "quagmora: %s\n", r.error().c_str());
        return 1;
    }
    if (hooks.afterStart) hooks.afterStart(runtime);
    engine::RenderSystem& render = engine::InstallRenderer(runtime.world(), offscreen.value()->renderer());
    render.SetFrameSize(size);
    render.SetDrawing(false);

    // The same stopping rule as --seconds, so that both name the same frame.
    const double ft = options.frameTime, at = options.screenshotAt;
    // Half a frame of slack absorbs rounding in the clock. With 0.1 s frames and a time of 0.3,
    // frames start at 0, 0.1 and 0.2; at 0.2 the capture test gives 0.35, past 0.3, so that third
    // frame is drawn, and at 0.3 the loop ends.
    while (!runtime.world().quitRequested() && runtime.runSeconds() + ft * 0.5 <= at) {
        if (InterruptSignal()) break;
        if (runtime.runSeconds() + ft * 1.5 > at) render.CaptureNextFrame();
        runtime.Frame();
    }
    // Asked again after the loop, so a signal that came during the last frame also discards its
    // picture.
    if (const int signal = InterruptSignal()) {
        runtime.Shutdown();
        std::fprintf(stderr, "quagmora: --screenshot: interrupted at %.2f s, no picture saved\n", runtime.runSeconds());
        return 128 + signal;
    }
    auto image = render.TakeCapture();
    // No frame ran (--at 0) or the game quit first: draw the world as it stands.
    if (!image) image = offscreen.value()->Render(runtime.world(), size.x, size.y);
    runtime.Shutdown();
    if (auto saved = engine::SavePng(*image, options.screenshot); !saved) {
        std::fprintf(stderr, "quagmora: %s\n", saved.error().c_str());
        return 1;
    }
    std::printf("quagmora: saved the frame at %.2f s to %s (%dx%d)\n", runtime.runSeconds(), options.screenshot.c_str(),
                image->width, image->height);
    return 0;
}

}  // namespace app
