#pragma once
// MoveAndEnable: a general-purpose mover for designers to place. While isMoving is set it steps
// toward target every frame at movementSpeed, the step taken along the object's own axes (straight
// toward the target for an object without rotation). It never stops by itself: there is no
// arrival test.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MoveAndEnable : public engine::Component {
    QM_COMPONENT(MoveAndEnable)
public:
    bool isMoving = false;  // designer-set; no code sets it
    engine::Ref<engine::Object> target;
    float movementSpeed = 5;

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
