/*
 * Draws a frame into an image when a capture is pending, leaving the window untouched, or else
 * into the window if drawing is on.
 */
#include "engine/render/RenderSystem.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderSystem::Render() {
    if (m_capture) {
        m_capture = false;
        m_captured = m_renderer.RenderToImage(m_world, m_size.x, m_size.y);
        return;
    }
    if (m_drawing) m_renderer.Render(m_world, m_size.x, m_size.y);
}

RenderSystem& InstallRenderer(World& world, Renderer& renderer) {
    if (RenderSystem* existing = world.Service<RenderSystem>()) return *existing;
    auto system = std::make_shared<RenderSystem>(world, renderer);
    world.SetService<RenderSystem>(system.get());
    world.AddSystem(system.get());
    // The two registrations above take raw pointers; this shared reference keeps the system alive.
    world.KeepUntilEnd(system);
    return *system;
}

}  // namespace engine
