#pragma once
// SphereCollider: a sphere of `radius` centred at `center` in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    QM_COMPONENT(SphereCollider)
public:
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace engine
