/*
 * Eases the object towards one of two end points and switches ends whenever the timer runs out.
 * Start fixes both ends once, so a center that moves later does not shift the swing.
 */
#include "game/boss/MoveTarget.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace game {
namespace {
constexpr glm::vec3 kHalfSwing{0.4f, 0.0f, 0.0f};
}

void MoveTarget::Start() {
    currentDirection = Direction::Right;
    const engine::Object* c = center.Get();
    if (!c) engine::Log::Error(Describe() + ": no center to swing about; it swings about its own start");
    const glm::vec3 middle = c ? c->transform().position() : transform().position();
    maxR = middle + kHalfSwing;
    maxL = middle - kHalfSwing;
    timer = maxTimer;
}

void MoveTarget::Update() {
    const glm::vec3 goal = currentDirection == Direction::Right ? maxR : maxL;
    const float dt = static_cast<float>(world().time().deltaTime());
    timer -= dt;
    const glm::vec3 here = transform().position();
    // Covers a share of the remaining distance: 0.2 of it for a 0.1 s frame. The clamp keeps
    // frames longer than 0.5 s from overshooting the goal.
    transform().SetPosition(here + (goal - here) * std::clamp(2.0f * dt, 0.0f, 1.0f));
    if (timer <= 0) {
        currentDirection = currentDirection == Direction::Right ? Direction::Left : Direction::Right;
        timer = maxTimer;
    }
}

void MoveTarget::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "center", center);
}

}  // namespace game
