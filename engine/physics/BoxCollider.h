#pragma once
// BoxCollider: a box of `size` centred at `center` in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    QM_COMPONENT(BoxCollider)
public:
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return m_size; }
    void SetSize(const glm::vec3& size);

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
};

}  // namespace engine
