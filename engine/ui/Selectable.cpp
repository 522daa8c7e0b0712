/*
 * Derives a selection state from the pointer flags and the interactable state, and puts the
 * matching colour on the target graphic as its tint. The pointer handlers change one flag each and
 * then call UpdateTint, which works the state out anew. A change that raises no event here, such
 * as one to a CanvasGroup or to the public fields, reaches the tint through UpdateAllTints.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && object() && CanvasGroup::StateOf(gameObject()).interactable;
}

// A finger that slides off while down ends the pressed state, and sliding back on restores it,
// because only OnPointerUp and OnDisable clear m_pointerDown.
bool Selectable::IsPressed() const { return isActiveAndEnabled() && m_pointerDown && m_pointerInside; }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order decides: Disabled wins over a finger resting on it, and Pressed must come before
    // Highlighted because a pressed element has the pointer inside too.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::ResolvedTargetGraphic() const {
    // A reference that was set is not replaced by this object's own graphic, even when it no
    // longer resolves.
    if (targetGraphic.WasSet()) return targetGraphic.Get();
    return object() ? gameObject().GetComponent<Graphic>() : nullptr;
}

void Selectable::UpdateTint() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = ResolvedTargetGraphic();
    if (!g) return;
    switch (currentSelectionState()) {
    case SelectionState::Normal: g->SetTint(colors.normalColor); break;
    case SelectionState::Highlighted: g->SetTint(colors.highlightedColor); break;
    case SelectionState::Pressed: g->SetTint(colors.pressedColor); break;
    case SelectionState::Disabled: g->SetTint(colors.disabledColor); break;
    }
}

void Selectable::UpdateAllTints(World& world) {
    const UiSystem* ui = world.Service<UiSystem>();
    // The UiSystem's list, kept by OnEnable and OnDisable, spares a search of the world; without
    // that service the search is made.
    for (Selectable* s : ui ? ui->selectables() : world.FindObjectsOfType<Selectable>())
        if (s->isActiveAndEnabled()) s->UpdateTint();
}

void Selectable::OnEnable() {
    if (UiSystem* ui = world().Service<UiSystem>()) ui->Track(*this);
    UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable() && eventData.eventSystem) eventData.eventSystem->SetSelectedGameObject(&gameObject());
    // Recorded even when not interactable, so an element enabled for interaction during the press
    // shows as pressed.
    m_pointerDown = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    UpdateTint();
}

void Selectable::OnDisable() {
    if (UiSystem* ui = world().Service<UiSystem>()) ui->Untrack(*this);
    // A finger that was on it is forgotten; it comes back in its normal look.
    m_pointerDown = m_pointerInside = false;
    // Sets the colour directly, since UpdateTint would choose disabledColor for an element that
    // isn't interactable.
    if (transition == Transition::ColorTint)
        if (Graphic* g = ResolvedTargetGraphic()) g->SetTint(colors.normalColor);
}

void Selectable::Fields(FieldVisitor& v) {
    Field(v, "interactable", interactable);
    Field(v, "transition", transition);
    Field(v, "targetGraphic", targetGraphic);
    Field(v, "colors", colors);
}

}  // namespace engine
