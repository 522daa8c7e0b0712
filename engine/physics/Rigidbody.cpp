#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

btRigidBody* BodyOf(BodyRecord* r) { return r ? r->body.get() : nullptr; }

}  // namespace

void Rigidbody::SetMass(float mass) {
    m_mass = std::max(mass, 1e-7f);
    ++m_version;
}

void Rigidbody::SetDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
    if (m_record) ApplyDamping(*m_record);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    if (m_record) ApplyDamping(*m_record);
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_useGravity == use) return;
    m_useGravity = use;
    if (m_record) {
        ApplyGravity(*m_record, m_record->sim->dynamics.getGravity());
        m_record->body->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    ++m_version;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    if (m_record) ApplyConstraints(*m_record);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (m_detection == mode) return;
    m_detection = mode;
    ++m_version;
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = BodyOf(m_record)) return ToGlm(b->getLinearVelocity());
    return m_velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    btRigidBody* b = BodyOf(m_record);
    if (!b) {
        m_velocity = velocity;
        return;
    }
    b->setLinearVelocity(ToBt(velocity));
    ApplyConstraints(*m_record);
    b->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = BodyOf(m_record)) return ToGlm(b->getAngularVelocity());
    return m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    btRigidBody* b = BodyOf(m_record);
    if (!b) {
        m_angularVelocity = velocity;
        return;
    }
    b->setAngularVelocity(ToBt(velocity));
    ApplyConstraints(*m_record);
    b->activate(true);
}

glm::vec3 Rigidbody::position() const {
    if (m_record && m_record->inWorld) {
        if (m_record->movePosition) return *m_record->movePosition;
        return ToGlm(m_record->body->getWorldTransform().getOrigin());
    }
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (m_record && m_record->inWorld) return ToGlm(m_record->body->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = BodyOf(m_record);
    if (!b || m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * m_mass)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(force) * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = BodyOf(m_record);
    if (!b || m_isKinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {  // the torque that gives this angular acceleration
            const btVector3 inv = b->getInvInertiaDiagLocal();
            const btVector3 inertia(inv.x() ? 1 / inv.x() : 0, inv.y() ? 1 / inv.y() : 0, inv.z() ? 1 / inv.z() : 0);
            const btMatrix3x3& r = b->getWorldTransform().getBasis();
            b->applyTorque(r * (inertia * (r.transpose() * t)));
            break;
        }
        case ForceMode::Impulse:
            if (m_record->built) b->applyTorqueImpulse(t);
            else m_record->pendingTorqueImpulse += t;  // the inertia isn't known before the shape is
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (m_record) m_record->movePosition = position;
    else transform().SetPosition(position);
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = BodyOf(m_record); b && !m_isKinematic) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(m_record)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = BodyOf(m_record);
    return b && !m_isKinematic && b->getActivationState() == ISLAND_SLEEPING;
}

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
        const bool single = bits != 0 && (bits & (bits - 1)) == 0;
        if (single && HasAny(m_constraints, static_cast<RigidbodyConstraints>(bits)))
            frozen.push_back(static_cast<RigidbodyConstraints>(bits));
    }
    Field(v, "constraints", frozen);
    int bits = 0;
    for (RigidbodyConstraints c : frozen) bits |= static_cast<int>(c);
    m_constraints = static_cast<RigidbodyConstraints>(bits);
    m_mass = std::max(m_mass, 1e-7f);
    ++m_version;
}

void Rigidbody::OnEnable() {
    if (auto* physics = world().Service<PhysicsWorld>()) physics->Add(*this);
    else Log::Error(Describe() + ": no physics world is installed, so this body takes no part in any simulation");
}

void Rigidbody::OnDisable() {
    if (m_record) m_record->sim->RemoveBody(*m_record);
}

}  // namespace engine
