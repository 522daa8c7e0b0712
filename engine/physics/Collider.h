#pragma once
// Collider: the shape an object has in the 3D physics world. Shapes follow the object's transform
// and scale (a sphere takes the largest scale axis, a capsule the largest across its axis). A
// collider takes part in the simulation while it is enabled on an active object; it leaves the
// moment it is disabled, deactivated or destroyed, with no exit callback for the pairs it was in.
// A collider belongs to the nearest enabled Rigidbody on its object or above it, else it is static.
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
struct ColliderRecord;

enum class ColliderShapeKind { Box, Sphere, Capsule, ConvexHull };

// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};               // box
    float radius = 0.5f;                // sphere, capsule
    float height = 2.0f;                // capsule, end to end
    int direction = 1;                  // capsule axis: 0 x, 1 y, 2 z
    std::span<const glm::vec3> points;  // convex hull, relative to center
};

class Collider : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    // The Rigidbody this collider moves with: the nearest active and enabled one on this object or
    // above it; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The point of this collider nearest to point, in world space; point itself when it is inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // The world-space box around the collider as its transform stands now.
    Bounds bounds() const;

    virtual ColliderShape Shape() const = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call it whenever a dimension changes, so the simulation rebuilds the shape.
    void ShapeChanged() { ++m_version; }

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;

    bool m_isTrigger = false;
    std::uint32_t m_version = 0;
    std::uint64_t m_serial = 0;          // order of first registration; 0 until then
    ColliderRecord* m_record = nullptr;  // set while it takes part in a physics world
};

}  // namespace engine
