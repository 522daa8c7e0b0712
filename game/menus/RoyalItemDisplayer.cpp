#include "game/menus/RoyalItemDisplayer.h"

#include "engine/ui/Text.h"
#include "game/NullSafe.h"
#include "game/progress/SaturatingInt.h"

namespace game {

void RoyalItemDisplayer::AddItem(int quantity) {
    _itemQuantity = SaturatingAdd(_itemQuantity, quantity);
    SetText(_itemDisplay, nameItem + std::to_string(_itemQuantity));
}

void RoyalItemDisplayer::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "_itemDisplay", _itemDisplay);
    engine::Field(v, "_itemQuantity", _itemQuantity);
    engine::Field(v, "nameItem", nameItem);
}

void RoyalItemDisplayer::Methods(engine::MethodVisitor& m) {
    m.Method("AddItem", [this](int quantity) { AddItem(quantity); });
}

}  // namespace game
