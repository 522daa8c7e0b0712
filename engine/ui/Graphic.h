#pragma once
// Graphic: the base of every user-interface element that draws something (images, text). It holds
// what all of them share: the designer's colour, whether pointer raycasts stop at it, and the state
// tint a Selectable puts on its target graphic (the pressed look). Layout is the RectTransform's on
// the same object; a graphic without one is neither drawn nor hit. Header-only, like Text, so that
// code which only sets texts and colours needs nothing else of the module.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Values.h"

namespace engine {

class Graphic : public Component {
public:
    // Lets designer fields reference "any graphic" (Selectable::targetGraphic).
    static constexpr std::string_view kTypeName = "Graphic";

    Color color;               // multiplies the element's own colours; white leaves them as they are
    bool raycastTarget = true;  // pointer raycasts hit it (and stop the touch from reaching below)

    // Drawn colour = color x tint; white unless a Selectable with a colour tint targets this graphic.
    const Color& tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    void Fields(FieldVisitor& v) override {
        Field(v, "color", color);
        Field(v, "raycastTarget", raycastTarget);
    }

private:
    Color m_tint;
};

}  // namespace engine
