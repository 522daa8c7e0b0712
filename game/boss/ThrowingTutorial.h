#pragma once
// ThrowingTutorial: a one-shot ballistic launch on a projectile: Fire() gives its rigid body the
// velocity that lobs it at firingAngle towards the target, with the speed D * projectileSpeed /
// sin(2 angle). An angle, speed or distance that makes that speed infinite or undefined is refused
// with one error line per bad value, and the body is left untouched.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ThrowingTutorial : public engine::Component {
    QM_COMPONENT(ThrowingTutorial)
public:
    float projectileSpeed = 10;  // designer-set speed factor
    engine::Ref<engine::Object> target;
    float firingAngle = 45;  // degrees
    engine::Ref<engine::Rigidbody> rb;  // its own, taken at creation

    void SetTarget(engine::Object* newTarget) { target = engine::Ref<engine::Object>(newTarget); }
    // True when the body was launched.
    bool Fire();

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
