#pragma once
// Rigidbody2D: makes its object a body of the 2D physics world, moving in the x-y plane. A dynamic
// body is moved by the simulation, which writes x, y and its turn about z back to the transform
// after each fixed step (z and any tilt are kept); kinematic and static bodies follow their
// transforms. Forces added between two steps act in the next one.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

struct Body2DRecord;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force acts over the next step, divided by the mass; Impulse changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
    QM_COMPONENT(Rigidbody2D)
public:
    RigidbodyType2D bodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return m_mass; }
    void SetMass(float mass);  // above 0; smaller values are raised to 1e-4
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& velocity);  // wakes the body
    glm::vec2 position() const;                   // the body's position in the simulation

    // Ignored unless the body is dynamic. Wakes the body.
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Physics2DWorld::Impl;

    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    float m_gravityScale = 1.0f;
    glm::vec2 m_velocity{0.0f};  // kept while the body takes no part in a simulation

    std::uint32_t m_version = 0;
    std::uint64_t m_serial = 0;
    Body2DRecord* m_record = nullptr;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::RigidbodyType2D> {
    static constexpr engine::EnumName names[] = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
};

template <>
struct engine::EnumTraits<engine::ForceMode2D> {
    static constexpr engine::EnumName names[] = {{"Force", 0}, {"Impulse", 1}};
};
