/*
 * SetSize raises the collider's version, so the next step rebuilds its fixture; m_size holds full
 * width and height, which Place later halves.
 */
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(const glm::vec2& size) {
    m_size = size;
    ShapeChanged();
}

Collider2DShape BoxCollider2D::Shape() const {
    Collider2DShape s;
    s.kind = Collider2DKind::Box;
    s.offset = offset();
    s.size = m_size;
    return s;
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    Field(v, "size", m_size);
}

}  // namespace engine
