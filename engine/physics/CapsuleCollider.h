#pragma once
// CapsuleCollider: a capsule `height` long end to end (never shorter than its diameter) along the
// local axis `direction` (0 x, 1 y, 2 z), with `radius`, centred at `center`.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    QM_COMPONENT(CapsuleCollider)
public:
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    void SetDirection(int direction);  // 0, 1 or 2; anything else is refused with an error line

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
