/*
 * Opens a small hidden window for its GL context, puts a Renderer on it and draws worlds into
 * images of whatever size the caller asks for. Create reports a failed window or renderer as an
 * error, so an existing object has both.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace engine {

Result<std::unique_ptr<OffscreenRenderer>> OffscreenRenderer::Create(RendererConfig config) {
    WindowConfig wc;
    wc.title = "offscreen";
    wc.offscreen = true;
    wc.width = 64;  // the frames go to a target of their own size
    wc.height = 64;
    auto window = Window::Open(wc);
    if (!window) return Fail("offscreen rendering: " + window.error());
    auto renderer = Renderer::Create(*window.value(), std::move(config));
    // The window is still a local here, so it is released on this return.
    if (!renderer) return Fail("offscreen rendering: " + renderer.error());
    std::unique_ptr<OffscreenRenderer> out(new OffscreenRenderer());
    out->m_window = std::move(window.value());
    out->m_renderer = std::move(renderer.value());
    return out;
}

OffscreenRenderer::~OffscreenRenderer() { m_renderer.reset(); }

RgbaImage OffscreenRenderer::Render(World& world, int width, int height) {
    if (Platform* platform = world.Service<Platform>()) {
        platform->screenWidth = width;
        platform->screenHeight = height;
    }
    return m_renderer->RenderToImage(world, width, height);
}

Result<RgbaImage> RenderWorldToImage(World& world, int width, int height) {
    // Opens and closes a whole context per call; for several frames, keep one OffscreenRenderer
    // and call Render repeatedly.
    auto offscreen = OffscreenRenderer::Create();
    if (!offscreen) return Fail(offscreen.error());
    return offscreen.value()->Render(world, width, height);
}

}  // namespace engine
