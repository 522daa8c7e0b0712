// The physics world's facade: gravity, the collision matrix, the step and the joining of components.
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsRecords.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_impl(std::make_unique<Impl>(world)) {}

// Defined here because destroying the unique_ptr needs Impl as a complete type.
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(m_impl->dynamics.getGravity()); }

// The world's value alone isn't enough: ApplyGravity sets each body according to its Rigidbody.
// Bodies are then woken, since a sleeping one would otherwise stay put under the new gravity.
// Records whose Rigidbody has left are skipped.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_impl->dynamics.setGravity(ToBt(gravity));
    for (auto& b : m_impl->bodies)
        if (b->rb) {
            ApplyGravity(*b, ToBt(gravity));
            b->body->activate(true);
        }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kMaxLayers || layerB < 0 || layerB >= kMaxLayers) {
        Log::Error("SetLayerCollision: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " must both lie in 0 to 31");
        return;
    }
    auto& m = m_impl->matrix;
    // Both rows are written to keep the matrix symmetric. For layers 2 and 5, row 2 changes bit 5
    // (32) and row 5 changes bit 2 (4).
    const std::uint32_t a = 1u << layerA, b = 1u << layerB;
    if (collide) {
        m[layerA] |= b;
        m[layerB] |= a;
    } else {
        m[layerA] &= ~b;
        m[layerB] &= ~a;
    }
    m_impl->matrixChanged = true;
}

bool PhysicsWorld::SetLayerCollision(std::string_view layerA, std::string_view layerB, bool collide) {
    const int a = m_world.NameToLayer(layerA), b = m_world.NameToLayer(layerB);
    if (a < 0 || b < 0) {
        // When both names are unknown, only the first is reported.
        Log::Error("SetLayerCollision: no layer named \"" + std::string(a < 0 ? layerA : layerB) + "\"");
        return false;
    }
    SetLayerCollision(a, b, collide);
    return true;
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kMaxLayers || layerB < 0 || layerB >= kMaxLayers) return false;
    return (m_impl->matrix[layerA] >> layerB) & 1u;
}

void PhysicsWorld::Step(double step) {
    Impl& s = *m_impl;
    s.Sync();
    // Zero substeps makes Bullet advance by exactly this step, without splitting it or
    // interpolating.
    s.dynamics.stepSimulation(static_cast<btScalar>(step), 0);
    // Transforms are written before any callback runs, so callbacks see the poses after the step.
    // Delivery comes last because callbacks may change components, which the next Sync takes in.
    s.WriteBack();
    s.CollectPairs();
    s.Deliver();
}

void PhysicsWorld::Add(Collider& collider) { m_impl->AddCollider(collider); }
void PhysicsWorld::Add(Rigidbody& body) { m_impl->AddBody(body); }

}  // namespace engine
