#pragma once
// CircleCollider2D: a circle of `radius` around `offset`; the object's larger x-y scale scales it.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
    QM_COMPONENT(CircleCollider2D)
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

    Collider2DShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
