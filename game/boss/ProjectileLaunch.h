#pragma once
// ProjectileLaunch: the initial push of a projectile asset. When the projectile is created, its
// rigid body gets the velocity `speed` along the projectile's forward axis as it was spawned, so a
// homing missile leaves the spawn point towards what the spawn point looks at; steering only turns
// that velocity afterwards. A projectile without a rigid body is not pushed.
#include "engine/core/Component.h"

namespace game {

class ProjectileLaunch : public engine::Component {
    QM_COMPONENT(ProjectileLaunch)
public:
    float speed = 15;  // designer-set, units per second

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
