/*
 * Adds to a running count, rewrites the label as nameItem followed by the number, and pulses the
 * counter's scale. The count and text change at once; the pulse is optional and is skipped when
 * there is no tween service.
 */
#include "game/menus/RoyalItemDisplayer.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Services.h"
#include "game/NullSafe.h"
#include "game/progress/SaturatingInt.h"

namespace game {

void RoyalItemDisplayer::AddItem(int quantity) {
    _itemQuantity = SaturatingAdd(_itemQuantity, quantity);
    SetText(_itemDisplay, nameItem + std::to_string(_itemQuantity));
    engine::Tweens* tweens = Find<engine::Tweens>(world());
    if (!tweens) return;
    // The callback runs about a second later, when the counter may be gone, so it holds a weak
    // handle and looks the tween service up again.
    const engine::Ref<RoyalItemDisplayer> self(this);
    tweens->Scale(transform(), 1.1f, 1.0).SetEase(engine::Ease::OutElastic).OnComplete([self] {
        RoyalItemDisplayer* counter = self.Get();
        if (!counter) return;
        if (engine::Tweens* t = Find<engine::Tweens>(counter->world()))
            t->Scale(counter->transform(), 1.0f, 1.0).SetEase(engine::Ease::OutBack);
    });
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
