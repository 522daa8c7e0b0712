#pragma once
// OffscreenRenderer: an OpenGL context with no display (SDL's offscreen video driver) and a
// renderer on it, for screenshots and rendering tests. RenderWorldToImage is the one-call form:
// it draws a world's frame as a screen of width x height would show it.
#include <memory>

#include "engine/base/Result.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/Window.h"

namespace engine {

class World;

class OffscreenRenderer {
public:
    static Result<std::unique_ptr<OffscreenRenderer>> Create(RendererConfig config = {});
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    Window& window() { return *m_window; }
    Renderer& renderer() { return *m_renderer; }

    // The world's Platform service (when it has one) is set to this screen size first, so that
    // its canvases are laid out for the frame.
    RgbaImage Render(World& world, int width, int height);

private:
    OffscreenRenderer() = default;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;  // goes before the window's context
};

Result<RgbaImage> RenderWorldToImage(World& world, int width, int height);

}  // namespace engine
