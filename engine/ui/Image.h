#pragma once
// Image: a sprite drawn in a user-interface element, tinted by its colour. A Simple image draws the
// whole sprite; a Filled one draws the part its fill amount uncovers (0 nothing, 1 all), growing
// from its fill origin. An empty sprite draws a plain rectangle of the colour.
//
// Designer fields: "sprite", "color", "raycastTarget" (true), "imageType" ("Simple", the default,
// or "Filled"; the JSON key can't be "type", which names the component), "fillMethod"
// ("Horizontal", "Vertical" or "Radial360", the default), "fillAmount" (1), "fillOrigin" (0),
// "fillClockwise" (radial only; true), "preserveAspect" (false).
//
// fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left. A radial fill sweeps by angle around the centre.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Image : public Graphic {
    QM_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // What is drawn, as a triangle fan in coordinates normalised to the drawn rectangle ((0, 0) its
    // lower-left corner, (1, 1) its upper-right; the same numbers serve as texture coordinates). The
    // first point is the fan's hub. Empty when nothing shows (a Filled image at fill 0).
    std::vector<glm::vec2> FillPolygon() const;

    // The part of rect that a sprite of the given width/height aspect fills when its aspect is kept:
    // as large as fits, centred. A non-positive aspect returns rect unchanged.
    static Rect FitAspect(const Rect& rect, float spriteAspect);

    void Fields(FieldVisitor& v) override;

private:
    float m_fillAmount = 1;
};

template <>
struct EnumTraits<Image::Type> {
    static constexpr EnumName names[] = {{"Simple", 0}, {"Filled", 1}};
};
template <>
struct EnumTraits<Image::FillMethod> {
    static constexpr EnumName names[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
};

}  // namespace engine
