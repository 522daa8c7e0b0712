#pragma once
// Physics2D: the 2D physics module's entry points. The app registers the components and installs
// the simulation into its world; game code asks its queries here (they go to the running world's
// Physics2DWorld; with none installed they find nothing and write an error line).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

class ComponentRegistry;
class World;

// Rigidbody2D, CircleCollider2D and BoxCollider2D, for assets to name.
void RegisterPhysics2DComponents(ComponentRegistry& registry);
// Creates the world's Physics2DWorld, sets it as the world's service and adds it as a system; a
// second call returns the one already there. The world keeps it alive to its own end.
Physics2DWorld& InstallPhysics2D(World& world);

class Physics2D {
public:
    static constexpr int kAllLayers = Physics2DWorld::kAllLayers;

    static Collider2D* OverlapCircle(const glm::vec2& point, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& point, float radius, int layerMask = kAllLayers);
};

}  // namespace engine
