/*
 * Sends pointer clicks through Click(), so one active-and-interactable check covers both taps and
 * calls from code.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    Field(v, "onClick", onClick);
}

}  // namespace engine
