/*
 * Pulls its object's rigid body toward a target with a force that does not depend on distance.
 * Start looks the body up once and FixedUpdate reuses that reference.
 */
#include "game/hole/TargetAttraction.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void TargetAttraction::Start() {
    engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
    // Without a body the reference stays empty, and each physics step then returns early.
    rb = body ? engine::Ref<engine::Rigidbody>(body) : engine::Ref<engine::Rigidbody>();
    if (body) body->SetIsKinematic(true);
}

void TargetAttraction::FixedUpdate() {
    engine::Rigidbody* body = rb.Get();
    const engine::Object* target = blackHole.Get();
    if (!body || !target) return;
    const glm::vec3 toward = target->transform().position() - body->position();
    const float length = glm::length(toward);
    if (length < 1e-5f) return;  // on the target: no direction to pull in
    const float step = static_cast<float>(world().time().fixedDeltaTime());
    // At the default 10 and a 0.02 s step, the force passed on is 0.2, near or far.
    body->AddForce(toward / length * attractionForce * step, engine::ForceMode::Force);
}

void TargetAttraction::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "blackHole", blackHole);
    engine::Field(v, "attractionForce", attractionForce);
}

}  // namespace game
