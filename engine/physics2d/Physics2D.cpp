/*
 * Connects game code and the app to a world's 2D simulation. InstallPhysics2D creates the
 * Physics2DWorld and registers it as service and system; the static queries then look that service
 * up in the active world on each call and forward to it.
 */
#include "engine/physics2d/Physics2D.h"

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {

Physics2DWorld* Running(const char* query) {
    World* world = World::Active();
    Physics2DWorld* physics = world ? world->Service<Physics2DWorld>() : nullptr;
    if (!physics) Log::Error(std::string("Physics2D::") + query + ": no 2D physics world is installed in the running world");
    return physics;
}

}  // namespace

void RegisterPhysics2DComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody2D>();
    registry.Register<CircleCollider2D>();
    registry.Register<BoxCollider2D>();
}

// The service and system lists get a plain pointer, so the share given to KeepUntilEnd is what
// keeps the simulation alive after this function returns.
Physics2DWorld& InstallPhysics2D(World& world) {
    if (Physics2DWorld* existing = world.Service<Physics2DWorld>()) return *existing;
    auto physics = std::make_shared<Physics2DWorld>(world);
    world.KeepUntilEnd(physics);  // lives until every object is gone
    world.SetService<Physics2DWorld>(physics.get());
    world.AddSystem(physics.get());
    return *physics;
}

// A null result means either that nothing was touched or that no simulation is installed; the log
// line tells them apart.
Collider2D* Physics2D::OverlapCircle(const glm::vec2& point, float radius, int layerMask) {
    Physics2DWorld* physics = Running("OverlapCircle");
    return physics ? physics->OverlapCircle(point, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& point, float radius, int layerMask) {
    Physics2DWorld* physics = Running("OverlapCircleAll");
    return physics ? physics->OverlapCircleAll(point, radius, layerMask) : std::vector<Collider2D*>{};
}

}  // namespace engine
