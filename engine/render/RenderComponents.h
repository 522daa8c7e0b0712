#pragma once
// Registers the render module's components so that assets can name them.
namespace engine {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
