#pragma once
// CollectablesMove: on every pickup, next to its rigid body. While the magnet field has set it
// moving, it pushes the body toward playerObject every rendered frame with a force of
// gravityStrength x moveSpeed x the body's mass (so the same acceleration for every pickup, 49.05
// with the defaults), on top of gravity; none once the body is within 0.01 of the target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CollectablesMove : public engine::Component {
    QM_COMPONENT(CollectablesMove)
public:
    int moveSpeed = 5;  // set to 5 before the first frame, whatever the asset says
    engine::Ref<engine::Object> playerObject;  // set and cleared by the magnet field
    bool canMove = false;
    engine::Ref<engine::Rigidbody> rb;  // its own object's body, taken before the first frame
    float gravityStrength = 9.81f;

    const engine::Ref<engine::Object>& PlayerObject() const { return playerObject; }
    void SetPlayerObject(engine::Ref<engine::Object> target) { playerObject = std::move(target); }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool move) { canMove = move; }
    int MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(int speed) { moveSpeed = speed; }

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
