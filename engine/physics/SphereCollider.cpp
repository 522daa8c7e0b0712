/*
 * Setting a centre or radius stores it as given and then calls ShapeChanged; Shape packs both,
 * unscaled, into a sphere-kind ColliderShape, and Fields visits the base class's fields first.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    s.center = m_center;
    s.radius = m_radius;
    return s;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "center", m_center);
    Field(v, "radius", m_radius);
}

}  // namespace engine
