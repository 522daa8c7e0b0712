#include "game/boss/ProjectileLaunch.h"

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// At creation the pose the spawner gave is already in place, and a body that has not yet joined
// the simulation keeps the velocity until it does.
void ProjectileLaunch::Awake() {
    if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>())
        body->SetVelocity(transform().forward() * speed);
}

void ProjectileLaunch::Fields(engine::FieldVisitor& v) { engine::Field(v, "speed", speed); }

}  // namespace game
