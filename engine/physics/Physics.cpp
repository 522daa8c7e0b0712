/*
 * Forwards static physics queries to the simulation of the active world, and sets that simulation
 * up. InstallPhysics registers it as a service of its world, and each query looks that service up
 * anew through World::Active. No pointer is cached here, so a change of active world takes effect
 * at the next call.
 */
#include "engine/physics/Physics.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// The query's name goes only into the error line. Callers must test the result for null.
PhysicsWorld* Running(const char* query) {
    World* world = World::Active();
    PhysicsWorld* physics = world ? world->Service<PhysicsWorld>() : nullptr;
    if (!physics) Log::Error(std::string("Physics::") + query + ": no physics world is installed in the running world");
    return physics;
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
}

PhysicsWorld& InstallPhysics(World& world) {
    if (PhysicsWorld* existing = world.Service<PhysicsWorld>()) return *existing;
    auto physics = std::make_shared<PhysicsWorld>(world);
    world.KeepUntilEnd(physics);  // lives until every object is gone
    // The service entry and the system list are given the plain pointer, so KeepUntilEnd comes
    // first to hold ownership beyond this function.
    world.SetService<PhysicsWorld>(physics.get());
    world.AddSystem(physics.get());
    return *physics;
}

// Doesn't go through Running, so asking without a simulation logs nothing. The fallback equals the
// gravity a new simulation starts with.
glm::vec3 Physics::gravity() {
    World* world = World::Active();
    PhysicsWorld* physics = world ? world->Service<PhysicsWorld>() : nullptr;
    return physics ? physics->gravity() : glm::vec3(0, -9.81f, 0);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
    PhysicsWorld* physics = Running("OverlapSphere");
    return physics ? physics->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              const PhysicsWorld::ColliderFilter& keep) {
    PhysicsWorld* physics = Running("OverlapSphere");
    return physics ? physics->OverlapSphere(center, radius, layerMask, keep) : std::vector<Collider*>{};
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           int layerMask) {
    PhysicsWorld* physics = Running("Raycast");
    return physics ? physics->Raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

// Layer 3 gives 8. The shift is unsigned so that layer 31 can reach the top bit, which makes the
// int negative; the queries still read that bit correctly.
int Physics::LayerBit(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kMaxLayers ? static_cast<int>(1u << layer) : 0;
}

}  // namespace engine
