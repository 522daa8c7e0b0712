#pragma once
// Selectable: the base of the interactive elements (Button, Slider). It is interactable when its
// own flag and every CanvasGroup above allow it, and shows its state on its target graphic: with
// the ColorTint transition the graphic is drawn tinted by the colour of the state (pressed while a
// finger that went down on it is over it, highlighted while a finger is over it, disabled while not
// interactable). A pointer down on an interactable selectable makes it the EventSystem's selected
// object. The tint follows at once on pointer events and every frame otherwise (a change of
// interactable shows in the frame after).
//
// Designer fields: "interactable" (true), "transition" ("None" or "ColorTint", the default),
// "targetGraphic" (path to an object with an Image or Text; the graphic on this object when not
// set), "colors" {"normalColor", "highlightedColor", "pressedColor", "disabledColor"}.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Values.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class World;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    void Fields(FieldVisitor& v) {
        Field(v, "normalColor", normalColor);
        Field(v, "highlightedColor", highlightedColor);
        Field(v, "pressedColor", pressedColor);
        Field(v, "disabledColor", disabledColor);
    }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Its own flag, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const;  // a finger went down on it and is over it
    SelectionState currentSelectionState() const;
    // targetGraphic, or the graphic on this object when none was set.
    Graphic* ResolvedTargetGraphic() const;
    // Puts the state's colour on the target graphic (nothing with Transition::None).
    void UpdateTint();
    // UpdateTint for every active selectable of the world.
    static void UpdateAllTints(World& world);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    bool m_pointerDown = false;
    bool m_pointerInside = false;
};

template <>
struct EnumTraits<Selectable::Transition> {
    static constexpr EnumName names[] = {{"None", 0}, {"ColorTint", 1}};
};

}  // namespace engine
