#pragma once
// Renderer: draws one frame of a world with OpenGL 3.3. In order: every enabled Camera by depth,
// each into its viewport (floor openings with their pits and rims, meshes, see-through meshes back
// to front, particles as camera-facing dots, line renderers, world-space canvases, then the
// canvases drawn with that camera); then the screen-overlay canvases; then the RenderOverlay
// service's layers, last of all. Screen-space canvases are drawn as laid out for the world's
// Platform screen size, stretched to the frame when the two differ (they shouldn't: the front end
// keeps the Platform's size at the drawable's).
//
// It draws with its window's OpenGL 3.3 core context (the window must outlive it), and reads the
// world only while drawing; sprites come from the world's Assets service.
#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/render/RgbaImage.h"

namespace engine {

class Window;
class World;

struct RendererConfig {
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    bool boldInterfaceText = true;  // interface labels in the bold face (overlay texts choose per item)
    // Where the compiled shader is kept between runs, so that the next start-up skips the GLSL
    // compiler (created when missing); empty: compiled every time.
    std::string programCacheDir;
};

class Renderer {
public:
    // Fails, saying why, when a GL function is missing or a shader doesn't build.
    static Result<std::unique_ptr<Renderer>> Create(Window& window, RendererConfig config = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame into the window's framebuffer, width x height pixels.
    void Render(World& world, int width, int height);
    // Draws the frame into an offscreen target of that size and reads it back.
    RgbaImage RenderToImage(World& world, int width, int height);
    // Reads back the window's framebuffer (what the last Render drew).
    RgbaImage ReadWindowPixels(int width, int height);
    // Waits until the GPU has finished everything asked of it (for timing).
    void Finish();
    // Whether the shader came from the program cache rather than the compiler.
    bool programFromCache() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
