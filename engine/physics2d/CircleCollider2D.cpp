/*
 * SetRadius raises the version, so the next step rebuilds the fixture, while overlap queries call
 * Shape and see the new radius at once.
 */
#include "engine/physics2d/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

Collider2DShape CircleCollider2D::Shape() const {
    Collider2DShape s;
    s.kind = Collider2DKind::Circle;
    s.offset = offset();
    s.radius = m_radius;
    return s;
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    Field(v, "radius", m_radius);
}

}  // namespace engine
