#pragma once
// Registers the view module's components (what the renderer draws, read headless too) so that
// assets can name them.
namespace engine {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
