#include "game/menus/HoleSkinButtons.h"

#include "engine/core/Object.h"

namespace game {

engine::Object* ButtonChild(const engine::Ref<engine::Object>& button, int index) {
    engine::Object* b = button.Get();
    if (!b || index < 0) return nullptr;
    engine::Transform* child = b->transform().GetChild(static_cast<std::size_t>(index));
    return child ? &child->gameObject() : nullptr;
}

void ShowButtonChild(const engine::Ref<engine::Object>& button, int index, bool show) {
    if (engine::Object* child = ButtonChild(button, index)) child->SetActive(show);
}

}  // namespace game
