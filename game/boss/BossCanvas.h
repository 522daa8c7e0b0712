#pragma once
// BossCanvas: the boss fight's interface holder. It gives the weapon controller the container
// under which the fire buttons are created, one per collected weapon, in creation order.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BossCanvas : public engine::Component {
    QM_COMPONENT(BossCanvas)
public:
    engine::Ref<engine::Object> bossDamage;       // designer-set; the fight doesn't use it
    engine::Ref<engine::Object> bulletUIParent;  // designer-set: the fire buttons' container

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
