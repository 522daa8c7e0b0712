#pragma once
// The audio module's component classes, for assets to name.
namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
