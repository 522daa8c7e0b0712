#pragma once
// TargetAttraction: a general-purpose pull for designers to place. Its body is made kinematic
// before the first frame; every physics step it is pushed toward blackHole with attractionForce x
// the fixed step. A kinematic body ignores forces, so the pull only acts once something (such as
// the magnet field) has made the body dynamic.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TargetAttraction : public engine::Component {
    QM_COMPONENT(TargetAttraction)
public:
    engine::Ref<engine::Object> blackHole;  // designer-set; empty: no pull
    float attractionForce = 10;
    engine::Ref<engine::Rigidbody> rb;  // its own object's body

    void Start() override;
    void FixedUpdate() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
