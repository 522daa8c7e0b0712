/*
 * Registers each render component type with the given registry; a new component needs its own line
 * here and its header above. Light and LineRenderer come in with MeshRenderer.h.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FloorOpening.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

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
