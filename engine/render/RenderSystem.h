#pragma once
// RenderSystem: draws the world's frame at the frame's render point (after every update, before
// the end-of-frame destroys and scene switch), into the window's framebuffer or, while capturing,
// into an image. Drawing can be switched off (a run that only wants its last frame).
#include <optional>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/base/System.h"
#include "engine/render/RgbaImage.h"

namespace engine {

class Renderer;
class World;

class RenderSystem final : public System {
public:
    RenderSystem(World& world, Renderer& renderer) : m_world(world), m_renderer(renderer) {}

    // The frame's size in pixels.
    void SetFrameSize(glm::ivec2 size) { m_size = size; }
    glm::ivec2 frameSize() const { return m_size; }
    // Whether frames are drawn into the window at all.
    void SetDrawing(bool drawing) { m_drawing = drawing; }
    // The next frame is drawn into an image (whether or not drawing is on), kept until taken.
    void CaptureNextFrame() { m_capture = true; }
    std::optional<RgbaImage> TakeCapture() { return std::exchange(m_captured, std::nullopt); }

    void Render() override;

private:
    World& m_world;
    Renderer& m_renderer;
    glm::ivec2 m_size{540, 960};
    bool m_drawing = true;
    bool m_capture = false;
    std::optional<RgbaImage> m_captured;
};

// Makes the world's render system (once; a later call returns the same one) and adds it to the
// frame. The renderer must outlive the world's frames; the system goes with the world.
RenderSystem& InstallRenderer(World& world, Renderer& renderer);

}  // namespace engine
