#pragma once
// SmartMissile2D: the homing missile as a body of the 2D physics world, working in the x-y plane:
// a circle search, distances and angles in the plane, steering of the 2D velocity. After each
// steering step it faces along its new velocity (when it moves).
#include <glm/vec2.hpp>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/boss/SmartMissile.h"

namespace game {

class SmartMissile2D : public SmartMissile<engine::Rigidbody2D, glm::vec2> {
    QM_COMPONENT(SmartMissile2D)
public:
    engine::Object* findNewTarget() override;
    bool isWithinRange(const glm::vec3& coordinates) override;
    void goToTarget() override;
};

}  // namespace game
