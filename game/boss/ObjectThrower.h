#pragma once
// ObjectThrower: throws its own body at the object tagged "Ennemy" and re-aims it every frame
// (speed along the aim line plus an upward part) until that target is gone, when the body stops
// dead. An angle, speed or distance that makes the velocity undefined is refused with one error
// line per bad value, and the body is left as it was.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ObjectThrower : public engine::Component {
    QM_COMPONENT(ObjectThrower)
public:
    engine::Ref<engine::Object> target;  // the object tagged "Ennemy", found at start
    float throwAngle = 45;               // degrees
    float throwSpeed = 10;
    bool isMoving = false;               // the re-aiming routine runs
    engine::Ref<engine::Rigidbody> rb;   // its own, taken at start

    void ThrowObject();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    bool Aim();  // false when the throw was refused
    engine::Routine MoveInArc();
};

}  // namespace game
