/*
 * Holds a box's centre and size and hands them out as a ColliderShape; each setter calls
 * ShapeChanged so that the simulation knows its built shape is out of date.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    m_size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    s.center = m_center;
    s.size = m_size;
    return s;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "center", m_center);
    Field(v, "size", m_size);
}

}  // namespace engine
