#pragma once
// WeaponCategory: on every variant button of the weapon menu, which weapon type and variant the
// button stands for.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/progress/WeaponType.h"

namespace game {

class WeaponCategory : public engine::Component {
    QM_COMPONENT(WeaponCategory)
public:
    game::weaponType weaponType = game::weaponType::Gun;
    int row = 0;  // read by nothing; kept for the designers
    int itemNo = 0;  // the variant number within the type

    void Fields(engine::FieldVisitor& v) override {
        engine::Field(v, "weaponType", weaponType);
        engine::Field(v, "row", row);
        engine::Field(v, "itemNo", itemNo, {0, 1000});
    }
};

}  // namespace game
