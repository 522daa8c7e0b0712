#pragma once
// Physics2DWorld: the 2D simulation of one World, in the x-y plane, stepped as a System at the
// fixed step: colliders and bodies that joined or left since the last step are taken in or out,
// kinematic and static ones follow their transforms, moved dynamic bodies are placed anew, the
// simulation advances and dynamic bodies write their transforms. It reports no contacts; queries
// see colliders as their transforms stand now, triggers included, in the order in which the
// colliders first joined (their first enable). Same inputs give the same results.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/System.h"

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;

class Physics2DWorld final : public System {
public:
    static constexpr int kAllLayers = -1;

    // InstallPhysics2D makes the world's one Physics2DWorld; one made by hand is added to no world.
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;  // doesn't touch the world, which may already be gone
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    glm::vec2 gravity() const;  // (0, -9.81) to begin with
    void SetGravity(const glm::vec2& gravity);

    // The first collider (in joining order) that touches the circle, or nullptr.
    Collider2D* OverlapCircle(const glm::vec2& point, float radius, int layerMask = kAllLayers) const;
    std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& point, float radius, int layerMask = kAllLayers) const;

    void Step(double step);
    void FixedStep(double step) override { Step(step); }

    // Engine-internal: components register themselves when enabled and leave when disabled.
    void Add(Collider2D& collider);
    void Add(Rigidbody2D& body);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
