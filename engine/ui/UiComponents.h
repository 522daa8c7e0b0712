#pragma once
// Registers the ui module's components so that assets can name them.
namespace engine {
class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace engine
