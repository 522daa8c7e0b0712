#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) a body of the 3D physics
// world. A dynamic body is moved by the simulation, which writes its transform after each fixed
// step; a kinematic body follows its transform (or MovePosition) and pushes dynamic bodies aside.
// Forces added between two steps act in the next one. Changes made from callbacks or per-frame
// code reach the simulation at the next fixed step.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Enum.h"

namespace engine {

struct BodyRecord;

// How AddForce and AddTorque act. Force and Acceleration act over the next step (Force divided by
// the mass); Impulse and VelocityChange change the velocity at once (Impulse divided by the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Frozen axes, world space; values combine as bits.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<int>(set) & static_cast<int>(bits)) != 0;
}

// Discrete tests overlap at the end of each step; the continuous modes also sweep the body along
// its motion so that a fast, small body can't pass through a thin collider between two steps.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody final : public Component {
    QM_COMPONENT(Rigidbody)
public:
    float mass() const { return m_mass; }
    void SetMass(float mass);  // above 0; smaller values are raised to 1e-7
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return m_isKinematic; }
    // Switching to dynamic starts the body at rest; to kinematic, it stops following the simulation.
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);  // also zeroes the frozen velocity parts
    CollisionDetectionMode collisionDetectionMode() const { return m_detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);  // wakes the body
    glm::vec3 angularVelocity() const;            // radians per second, world axes
    void SetAngularVelocity(const glm::vec3& velocity);
    // The body's pose in the simulation; the transform's while it takes no part in one.
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Ignored by a kinematic body. Wake the body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to position at the next step: a kinematic body sweeps there and pushes what
    // is in its way; a dynamic body is placed there and keeps its velocity.
    void MovePosition(const glm::vec3& position);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_detection = CollisionDetectionMode::Discrete;
    // Kept while the body takes no part in a simulation, and handed over when it joins one.
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};

    std::uint32_t m_version = 0;  // bumped by changes that rebuild the body
    std::uint64_t m_serial = 0;
    BodyRecord* m_record = nullptr;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::RigidbodyConstraints> {
    static constexpr engine::EnumName names[] = {
        {"None", 0},           {"FreezePositionX", 2}, {"FreezePositionY", 4}, {"FreezePositionZ", 8},
        {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64}, {"FreezePosition", 14},
        {"FreezeRotation", 112}, {"FreezeAll", 126}};
};

template <>
struct engine::EnumTraits<engine::CollisionDetectionMode> {
    static constexpr engine::EnumName names[] = {
        {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}};
};

template <>
struct engine::EnumTraits<engine::ForceMode> {
    static constexpr engine::EnumName names[] = {
        {"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}};
};
