#pragma once
// Physics: the 3D physics module's entry points. The app registers the components and installs
// the simulation into its world; game code asks its queries here (they go to the running world's
// PhysicsWorld; with none installed they find nothing and write an error line).
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class ComponentRegistry;
class World;

// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider, for assets to name.
void RegisterPhysicsComponents(ComponentRegistry& registry);
// Creates the world's PhysicsWorld, sets it as the world's service and adds it as a system; a
// second call returns the one already there. The world keeps it alive to its own end (past its
// last object's disable and destroy callbacks), so the caller keeps nothing.
PhysicsWorld& InstallPhysics(World& world);

class Physics {
public:
    static constexpr int kAllLayers = PhysicsWorld::kAllLayers;

    static glm::vec3 gravity();  // the default gravity when no simulation is installed
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                const PhysicsWorld::ColliderFilter& keep);
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = PhysicsWorld::kNoLimit, int layerMask = kAllLayers);
    // The layer mask with only this layer's bit; 0 for a layer outside 0 to 31.
    static int LayerBit(int layer);
};

}  // namespace engine
