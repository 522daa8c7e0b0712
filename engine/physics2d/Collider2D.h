#pragma once
// Collider2D: the shape an object has in the 2D physics world, in the world's x-y plane (z and
// the tilt out of that plane are ignored; the shape turns with the object about z). It takes part
// while enabled on an active object and belongs to the nearest enabled Rigidbody2D on its object
// or above it; without one it is static and follows its transform.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

class Rigidbody2D;
struct Collider2DRecord;

enum class Collider2DKind { Circle, Box };

// A 2D collider's shape in its object's local x-y plane, before the object's scale.
struct Collider2DShape {
    Collider2DKind kind = Collider2DKind::Circle;
    glm::vec2 offset{0.0f};
    float radius = 0.5f;     // circle
    glm::vec2 size{1.0f};    // box
};

class Collider2D : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    const glm::vec2& offset() const { return m_offset; }
    void SetOffset(const glm::vec2& offset);

    Rigidbody2D* attachedRigidbody() const;  // nullptr for a static collider

    virtual Collider2DShape Shape() const = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShapeChanged() { ++m_version; }

private:
    friend struct Physics2DWorld::Impl;

    bool m_isTrigger = false;
    glm::vec2 m_offset{0.0f};
    std::uint32_t m_version = 0;
    std::uint64_t m_serial = 0;
    Collider2DRecord* m_record = nullptr;
};

}  // namespace engine
