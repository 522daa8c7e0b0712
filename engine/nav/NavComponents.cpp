/*
 * Adds the surface and agent component types to the registry that the caller passes in.
 */
#include "engine/nav/NavComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavSurface>();
    registry.Register<NavMeshAgent>();
}

}  // namespace engine
