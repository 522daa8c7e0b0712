/*
 * Setters store a body's settings and pass them to the simulation by one of two routes. Drag,
 * gravity and constraints go straight to the live record, while mass, kinematic state and
 * detection mode raise a version number that marks the body for a rebuild. The record pointer
 * decides where the other calls go: with a record they act on the simulated body, without one they
 * use the stored velocities or the transform, or do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/SimulationLink.h"

namespace engine {

void Rigidbody::SetMass(float mass) {
    // Zero and negative masses become 1e-7, so dividing a force by the mass can't divide by zero.
    m_mass = std::max(mass, 1e-7f);
    ++m_version;
}

void Rigidbody::SetDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
    if (m_record) RefreshDamping(*m_record);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    if (m_record) RefreshDamping(*m_record);
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_useGravity == use) return;
    m_useGravity = use;
    if (m_record) RefreshGravity(*m_record);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not raise the version, as that would rebuild the body for
    // nothing.
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    ++m_version;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    if (m_record) RefreshConstraints(*m_record);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (m_detection == mode) return;
    m_detection = mode;
    ++m_version;
}

glm::vec3 Rigidbody::velocity() const { return m_record ? LinearVelocity(*m_record) : m_velocity; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (m_record) SetLinearVelocity(*m_record, velocity);
    else m_velocity = velocity;
}

glm::vec3 Rigidbody::angularVelocity() const { return m_record ? AngularVelocity(*m_record) : m_angularVelocity; }

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    // The engine:: prefix is needed: inside the class the plain name finds this member function,
    // which hides the free one.
    if (m_record) engine::SetAngularVelocity(*m_record, velocity);
    else m_angularVelocity = velocity;
}

glm::vec3 Rigidbody::position() const {
    glm::vec3 p;
    glm::quat q;
    // p is only read once SimulatedPose has returned true; otherwise the transform answers.
    return m_record && SimulatedPose(*m_record, p, q) ? p : transform().position();
}

glm::quat Rigidbody::rotation() const {
    glm::vec3 p;
    glm::quat q;
    return m_record && SimulatedPose(*m_record, p, q) ? q : transform().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Without a record the force is dropped, not saved for later as a velocity would be.
    if (m_record && !m_isKinematic) Push(*m_record, force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_record && !m_isKinematic) Twist(*m_record, torque, mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (m_record) MoveTo(*m_record, position);
    else transform().SetPosition(position);
}

void Rigidbody::Sleep() {
    if (m_record && !m_isKinematic) engine::Sleep(*m_record);
}

void Rigidbody::WakeUp() {
    if (m_record) Wake(*m_record);
}

bool Rigidbody::IsSleeping() const { return m_record && !m_isKinematic && IsAsleep(*m_record); }

void Rigidbody::Fields(FieldVisitor& v) {
    Field(v, "mass", m_mass);
    Field(v, "drag", m_drag);
    Field(v, "angularDrag", m_angularDrag);
    Field(v, "useGravity", m_useGravity);
    Field(v, "isKinematic", m_isKinematic);
    Field(v, "collisionDetectionMode", m_detection);
    // Frozen axes are listed by name, e.g. ["FreezePositionY", "FreezeRotation"].
    std::vector<RigidbodyConstraints> frozen;
    for (const EnumName& n : EnumNames<RigidbodyConstraints>()) {
        const int bits = n.value;
        // Keeps single-axis values only: 16 & 15 is 0, so 16 passes, but 14 & 13 is 12, so the
        // combined FreezePosition is skipped.
        const bool single = bits != 0 && (bits & (bits - 1)) == 0;
        if (single && HasAny(m_constraints, static_cast<RigidbodyConstraints>(bits)))
            frozen.push_back(static_cast<RigidbodyConstraints>(bits));
    }
    Field(v, "constraints", frozen);
    // Rebuilds the mask from the list, which the visitor may have changed; combined names work
    // too, as 4 | 112 gives 116.
    int bits = 0;
    for (RigidbodyConstraints c : frozen) bits |= static_cast<int>(c);
    m_constraints = static_cast<RigidbodyConstraints>(bits);
    // The visitor writes m_mass directly, bypassing SetMass, so the lower limit is applied again.
    m_mass = std::max(m_mass, 1e-7f);
    ++m_version;
}

void Rigidbody::OnEnable() {
    if (auto* physics = world().Service<PhysicsWorld>()) physics->Add(*this);
    else Log::Error(Describe() + ": no physics world is installed, so this body takes no part in any simulation");
}

void Rigidbody::OnDisable() {
    if (m_record) LeaveSimulation(*m_record);
}

}  // namespace engine
