// What a Rigidbody asks of its record in the simulation: velocities, forces, sleep and settings.
#include "engine/physics/SimulationLink.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsRecords.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Designers set drag as "velocity shrinks by drag * dt each step"; Bullet's
// damping d shrinks it by (1 - d)^dt. This is the d that gives the same factor at the fixed step.
float DampingFor(float drag) {
    // With drag 1 and a step of 0.02 s, keep is 0.98 and 1 / dt is 50, so d = 1 - 0.98^50, about
    // 0.636; Bullet then shrinks the velocity by (1 - 0.636)^0.02 = 0.98 each step.
    const double dt = Time::kFixedDeltaTime;
    // Once drag * dt passes 1 the factor would turn negative, and pow of a negative base with a
    // fractional exponent is NaN. Stopping at 0 gives d = 1, which takes all velocity away.
    const double keep = std::max(0.0, 1.0 - drag * dt);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

void RefreshDamping(BodyRecord& b) {
    b.body->setDamping(DampingFor(b.rb->drag()), DampingFor(b.rb->angularDrag()));
}

void ApplyGravity(BodyRecord& b, const btVector3& worldGravity) {
    btRigidBody& body = *b.body;
    if (b.rb->useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(worldGravity);
    } else {
        // The flag only keeps the world from handing its gravity to this body later; what the body
        // already stores stays until it is zeroed below.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void RefreshConstraints(BodyRecord& b) {
    const RigidbodyConstraints c = b.rb->constraints();
    // 1 lets an axis move and 0 holds it. With only FreezePositionY set, linear is (1, 0, 1), and
    // a velocity of (3, -5, 2) becomes (3, 0, 2).
    auto free = [&](RigidbodyConstraints bit) { return HasAny(c, bit) ? 0.0f : 1.0f; };
    const btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                           free(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                            free(RigidbodyConstraints::FreezeRotationZ));
    btRigidBody& body = *b.body;
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Bullet only filters what its solver adds; a velocity set from outside is cut here.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

// Wakes the body, because one that sleeps in mid-air or on a floor would not react to the new
// setting. ApplyGravity leaves that out, so a rebuild doesn't wake a resting body through it.
void RefreshGravity(BodyRecord& b) {
    ApplyGravity(b, b.sim->dynamics.getGravity());
    b.body->activate(true);
}

void LeaveSimulation(ColliderRecord& r) { r.sim->RemoveCollider(r); }
void LeaveSimulation(BodyRecord& b) { b.sim->RemoveBody(b); }

glm::vec3 LinearVelocity(const BodyRecord& b) { return ToGlm(b.body->getLinearVelocity()); }

// The velocity goes in first and RefreshConstraints then cuts the frozen axes out of it; in the
// other order a frozen axis would keep the new value.
void SetLinearVelocity(BodyRecord& b, const glm::vec3& v) {
    b.body->setLinearVelocity(ToBt(v));
    RefreshConstraints(b);
    b.body->activate(true);
}

glm::vec3 AngularVelocity(const BodyRecord& b) { return ToGlm(b.body->getAngularVelocity()); }

void SetAngularVelocity(BodyRecord& b, const glm::vec3& w) {
    b.body->setAngularVelocity(ToBt(w));
    RefreshConstraints(b);
    b.body->activate(true);
}

bool SimulatedPose(const BodyRecord& b, glm::vec3& position, glm::quat& rotation) {
    // Both outputs are left untouched here, so the result has to be tested before they are read.
    if (!b.inWorld) return false;
    const btTransform& t = b.body->getWorldTransform();
    // A target set by MoveTo counts at once, though Bullet doesn't hold it before the next
    // SyncPoses.
    position = b.movePosition.value_or(ToGlm(t.getOrigin()));
    rotation = ToGlm(t.getRotation());
    return true;
}

void Push(BodyRecord& b, const glm::vec3& force, ForceMode mode) {
    btRigidBody& body = *b.body;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: mass 4 and
        // acceleration 3 give force 12, and 12 / 4 is 3 again.
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * b.rb->mass())); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            // The apply calls above filter by the linear factor themselves; a velocity written
            // directly has to be filtered here.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Twist(BodyRecord& b, const glm::vec3& torque, ForceMode mode) {
    btRigidBody& body = *b.body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Acceleration: {  // the torque that gives this angular acceleration
            const btVector3 inv = body.getInvInertiaDiagLocal();
            // An inverse of 0 means that no torque turns the body about that axis; it maps to 0
            // instead of dividing by zero. Inverses (0.5, 0, 0.25) give (2, 0, 4).
            const btVector3 inertia(inv.x() ? 1 / inv.x() : 0, inv.y() ? 1 / inv.y() : 0, inv.z() ? 1 / inv.z() : 0);
            const btMatrix3x3& r = body.getWorldTransform().getBasis();
            // The inertia is known along the body's own axes, so the vector is turned into that
            // frame by the transpose, scaled per axis and turned back to world space.
            body.applyTorque(r * (inertia * (r.transpose() * t)));
            break;
        }
        case ForceMode::Impulse:
            if (b.built) body.applyTorqueImpulse(t);
            else b.pendingTorqueImpulse += t;  // the inertia isn't known before the shape is
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

// Only notes the target, and a second call before the next sync replaces the first. SyncPoses uses
// it: a dynamic body is placed there and woken, while a kinematic one keeps it until WriteBack
// moves the Transform.
void MoveTo(BodyRecord& b, const glm::vec3& position) { b.movePosition = position; }

void Sleep(BodyRecord& b) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet ignores this for a body in DISABLE_DEACTIVATION, the state RebuildBody gives
    // kinematic ones, so they stay awake.
    b.body->setActivationState(ISLAND_SLEEPING);
}

void Wake(BodyRecord& b) { b.body->activate(true); }

bool IsAsleep(const BodyRecord& b) { return b.body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
