#pragma once
// BoxCollider2D: a rectangle of `size` centred at `offset`, turned with the object about z.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
    QM_COMPONENT(BoxCollider2D)
public:
    const glm::vec2& size() const { return m_size; }
    void SetSize(const glm::vec2& size);

    Collider2DShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    glm::vec2 m_size{1.0f};
};

}  // namespace engine
