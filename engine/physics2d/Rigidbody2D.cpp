/*
 * Routes a body's settings to its simulation record when m_record is set, and otherwise works from
 * its own fields. Type and mass changes only store the value and bump m_version, while velocity,
 * gravity scale and forces act on the record directly. Enabling registers the body with the
 * world's physics service, and disabling leaves through the record.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Simulation2DLink.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (m_bodyType == type) return;
    m_bodyType = type;
    ++m_version;
}

void Rigidbody2D::SetMass(float mass) {
    m_mass = std::max(mass, 1e-4f);
    ++m_version;
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_record) RefreshGravityScale(*m_record);
}

glm::vec2 Rigidbody2D::velocity() const { return m_record ? LinearVelocity(*m_record) : m_velocity; }

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
    if (m_record) SetLinearVelocity(*m_record, velocity);
    else m_velocity = velocity;
}

glm::vec2 Rigidbody2D::position() const {
    return m_record ? SimulatedPosition(*m_record) : glm::vec2(transform().position());
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    // Without a record the force is dropped, not kept for a later step.
    if (m_record && m_bodyType == RigidbodyType2D::Dynamic) Push(*m_record, force, mode);
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    Field(v, "bodyType", m_bodyType);
    Field(v, "mass", m_mass);
    Field(v, "gravityScale", m_gravityScale);
    // The visitor gets m_mass itself and so can bypass SetMass; a mass of 0 becomes 1e-4 here too.
    m_mass = std::max(m_mass, 1e-4f);
    ++m_version;
}

void Rigidbody2D::OnEnable() {
    if (auto* physics = world().Service<Physics2DWorld>()) physics->Add(*this);
    else Log::Error(Describe() + ": no 2D physics world is installed, so this body takes no part in any simulation");
}

void Rigidbody2D::OnDisable() {
    if (m_record) LeaveSimulation(*m_record);
}

}  // namespace engine
