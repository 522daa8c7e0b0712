#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Physics2DInternal.h"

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
    if (m_record) {
        m_record->body->SetGravityScale(scale);
        m_record->body->SetAwake(true);
    }
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!m_record) return m_velocity;
    const b2Vec2 v = m_record->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
    if (!m_record) {
        m_velocity = velocity;
        return;
    }
    m_record->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    m_record->body->SetAwake(true);
}

glm::vec2 Rigidbody2D::position() const {
    if (!m_record) return glm::vec2(transform().position());
    const b2Vec2 p = m_record->body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    if (!m_record || m_bodyType != RigidbodyType2D::Dynamic) return;
    const b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Impulse) m_record->body->ApplyLinearImpulseToCenter(f, true);
    else m_record->body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    Field(v, "bodyType", m_bodyType);
    Field(v, "mass", m_mass);
    Field(v, "gravityScale", m_gravityScale);
    m_mass = std::max(m_mass, 1e-4f);
    ++m_version;
}

void Rigidbody2D::OnEnable() {
    if (auto* physics = world().Service<Physics2DWorld>()) physics->Add(*this);
    else Log::Error(Describe() + ": no 2D physics world is installed, so this body takes no part in any simulation");
}

void Rigidbody2D::OnDisable() {
    if (m_record) m_record->sim->RemoveBody(*m_record);
}

}  // namespace engine
