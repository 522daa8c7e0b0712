#pragma once
// The navigation components that assets may name (NavSurface, NavMeshAgent). Navigation needs no
// system in the frame: an agent reads the surfaces when it moves.
namespace engine {

class ComponentRegistry;

void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
