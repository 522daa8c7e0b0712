#pragma once
// Button: a Selectable that runs onClick when a finger goes down and up on it (see EventSystem) or
// when code calls Click(). onClick runs its designer-wired calls, then the listeners code added.
// Click() acts as a real press would: only while the button is active and interactable (its own
// flag and every canvas group above). Code that must run the listeners whatever the button's state
// calls onClick.Invoke() instead.
//
// Designer fields: those of Selectable, and "onClick" (a list of calls: {"target": path,
// "component": class, "method": name, "arg": value}).
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    QM_COMPONENT(Button)
public:
    Event onClick;

    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
