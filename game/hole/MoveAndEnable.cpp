/*
 * Steps its object toward a linked target, whose position is read afresh each frame; with no
 * target linked, or the switch off, the object stays put.
 */
#include "game/hole/MoveAndEnable.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void MoveAndEnable::Update() {
    const engine::Object* goal = target.Get();
    if (!isMoving || !goal) return;
    const glm::vec3 toward = goal->transform().position() - transform().position();
    const float length = glm::length(toward);
    if (length < 1e-5f) return;  // on the target: no direction to step in
    const float dt = static_cast<float>(world().time().deltaTime());
    // The direction has length 1, so distance does not affect speed: 5 units per second over a
    // 0.02 s frame gives 0.1.
    transform().Translate(toward / length * movementSpeed * dt);
}

void MoveAndEnable::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "isMoving", isMoving);
    engine::Field(v, "target", target);
    engine::Field(v, "movementSpeed", movementSpeed);
}

}  // namespace game
