/*
 * Passes the view module's component classes to the registry it is given, keeping no state of its
 * own; RegisterRenderComponents is the place where a new view component gets its line.
 */
#include "engine/view/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/view/Camera.h"
#include "engine/view/FloorOpening.h"
#include "engine/view/FollowCamera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleEffect.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<FollowCamera>();
    registry.Register<FollowOffset>();
    registry.Register<MeshRenderer>();
    registry.Register<Light>();
    registry.Register<LineRenderer>();
    registry.Register<ParticleEffect>();
    registry.Register<FloorOpening>();
}

}  // namespace engine
