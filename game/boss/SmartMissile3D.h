#pragma once
// SmartMissile3D: the homing missile as a body of the 3D physics world, the member the boss
// fight's projectiles carry. It searches the colliders overlapping a sphere of m_searchRange in
// the physics query's order, and after each steering step faces world +x whatever its flight
// direction (so a held target survives the range test only inside the cone around +x).
#include <glm/vec3.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/boss/SmartMissile.h"

namespace game {

class SmartMissile3D : public SmartMissile<engine::Rigidbody, glm::vec3> {
    QM_COMPONENT(SmartMissile3D)
public:
    engine::Object* findNewTarget() override;
    bool isWithinRange(const glm::vec3& coordinates) override;
    void goToTarget() override;
};

}  // namespace game
