#pragma once
// PhysicsWorld: the 3D simulation of one World, stepped as a System at the fixed step. Each step:
// changes made since the last one reach the simulation (colliders and bodies that joined or left,
// kinematic and static colliders follow their transforms, moved dynamic bodies are placed anew),
// the simulation advances, dynamic bodies write their transforms, and then trigger callbacks and
// then collision callbacks run (enter, stay or exit, one per touching pair, pairs in the order of
// their colliders' registration, the earlier collider's side first). Each side's callbacks go to
// every live component, enabled or not, that answers them (ContactInterfaces.h), of the collider's
// object and also of its rigid body's object when that is another one. Stay is not reported for a pair in which nothing is awake.
// Callbacks may change anything; the simulation takes the changes in at the next step.
//
// Events need a rigid body: a trigger reports any collider whose pair has a rigid body on at least
// one side (kinematic counts); a solid pair reports and collides only when one side is dynamic.
// Layers (0 to 31) filter every pair through one symmetric matrix, triggers included, so an object
// can fall through a floor while a trigger below still sees it; the solid colliders of one body
// collide as one, on the layer of the object of its first collider. A pair ends with an exit callback
// when it stops touching or is filtered out; it ends silently when either collider is disabled,
// deactivated or destroyed (a destroyed object leaves at once: it is in no query or callback after
// that moment). Same inputs give the same results.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/System.h"

namespace engine {

class World;
class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

class PhysicsWorld final : public System {
public:
    static constexpr int kMaxLayers = 32;
    static constexpr int kAllLayers = -1;  // a layer mask with every bit set
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    // InstallPhysics makes the world's one PhysicsWorld; one made by hand is added to no world.
    explicit PhysicsWorld(World& world);
    // Colliders and bodies still registered leave the simulation; their components stay usable.
    // It doesn't touch the world, which may already be gone.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;  // (0, -9.81, 0) to begin with
    void SetGravity(const glm::vec3& gravity);

    // The collision matrix: every pair of layers collides to begin with. Takes effect at the next step.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    // By the world's layer names; false, with an error line, when a name is unknown.
    bool SetLayerCollision(std::string_view layerA, std::string_view layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    // Queries see the colliders as their transforms stand now, triggers included, and only those
    // on a layer in layerMask. OverlapSphere returns every collider that touches the sphere, in the
    // order in which the colliders first joined the simulation (their first enable).
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers) const;
    // The same among the colliders that keep accepts, asked first: a cheap test (a tag) spares the
    // exact one on every other collider, however many there are.
    using ColliderFilter = std::function<bool(const Collider&)>;
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                         const ColliderFilter& keep) const;
    // The nearest collider the ray meets within maxDistance (ties: the earlier registered); a ray
    // that starts inside a collider doesn't meet that one.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kNoLimit, int layerMask = kAllLayers) const;

    // One fixed step of `step` seconds; the frame calls it through FixedStep.
    void Step(double step);
    void FixedStep(double step) override { Step(step); }

    // Engine-internal: components register themselves when enabled and leave when disabled.
    void Add(Collider& collider);
    void Add(Rigidbody& body);

    struct Impl;

private:
    World& m_world;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
