#pragma once
// RoyalItemDisplayer: an optional counter text that counts up with a short pulse. No flow of the
// game calls it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class RoyalItemDisplayer : public engine::Component {
    QM_COMPONENT(RoyalItemDisplayer)
public:
    engine::Ref<engine::Text> _itemDisplay;
    int _itemQuantity = 0;
    std::string nameItem;

    void AddItem(int quantity);

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
