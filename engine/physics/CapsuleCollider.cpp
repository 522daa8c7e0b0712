/*
 * Holds a capsule's dimensions and hands them out as a ColliderShape, with each accepted change
 * reported through ShapeChanged; a direction outside 0 to 2 is logged and dropped.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error(Describe() + ": capsule direction " + std::to_string(direction) + " is not 0 (x), 1 (y) or 2 (z)");
        return;
    }
    m_direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = m_center;
    s.radius = m_radius;
    s.height = m_height;
    s.direction = m_direction;
    return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "center", m_center);
    Field(v, "radius", m_radius);
    Field(v, "height", m_height);
    // The axis is visited through a copy so that a value written by the visitor still passes
    // SetDirection's range check: a 3 is logged and the old axis stays.
    int direction = m_direction;
    Field(v, "direction", direction);
    if (direction != m_direction) SetDirection(direction);
}

}  // namespace engine
