/*
 * Pulls a pickup's rigid body toward a target object by adding a force in each Update, once Start
 * has found the body and other code has set both the target and canMove.
 */
#include "game/hole/CollectablesMove.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CollectablesMove::Start() {
    moveSpeed = 5;
    engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
    rb = body ? engine::Ref<engine::Rigidbody>(body) : engine::Ref<engine::Rigidbody>();
}

void CollectablesMove::Update() {
    engine::Rigidbody* body = rb.Get();
    const engine::Object* target = playerObject.Get();
    if (!canMove || !body || !target) return;
    const glm::vec3 from = body->position();
    const glm::vec3 to = target->transform().position();
    // Besides ending the pull on arrival, this keeps normalize from dividing by a zero length.
    if (glm::distance(from, to) <= 0.01f) return;
    const glm::vec3 direction = glm::normalize(to - from);
    // The mass factor cancels in the physics step, so heavy and light pickups gain speed alike.
    body->AddForce(direction * gravityStrength * body->mass() * static_cast<float>(moveSpeed), engine::ForceMode::Force);
}

void CollectablesMove::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "moveSpeed", moveSpeed);
    engine::Field(v, "playerObject", playerObject);
    engine::Field(v, "canMove", canMove);
    engine::Field(v, "gravityStrength", gravityStrength);
}

}  // namespace game
