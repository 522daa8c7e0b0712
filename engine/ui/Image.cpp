/*
 * Works out which part of an image's rectangle is drawn, as a fan of points in the unit square,
 * and how a rectangle shrinks to keep a sprite's aspect. FillPolygon makes the straight cuts
 * itself and leaves the angular one to Radial, which walks the square's outline from the fill
 * origin. Both count on a fill amount within [0, 1], which SetFillAmount keeps and Fields restores
 * after the visitor has run.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Where a ray from the centre at angle degrees leaves the unit square.
glm::vec2 SquareEdge(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 d(std::cos(r), std::sin(r));
    // Stretches d until its larger component is 0.5, the distance from centre to side. At 45
    // degrees d is (0.707, 0.707) and reach 0.707, which gives the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * reach;
}

std::vector<glm::vec2> Radial(float fill, int origin, bool clockwise) {
    // Angles count counter-clockwise from the right side; an origin other than 1, 2 or 3 starts at
    // the bottom.
    const float start = origin == 1 ? 0.0f : origin == 2 ? 90.0f : origin == 3 ? 180.0f : 270.0f;
    const float sweep = fill * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    // The square's corners bend the outline; add those the sweep passes, in sweep order.
    std::vector<float> bends;
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees swept before this corner is met; the 720 keeps fmod's argument positive.
        // Clockwise from the bottom (270), corner 225 gives 765, so 45: a quarter fill (sweep 90)
        // passes it and no other.
        const float s = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (s > 0 && s < sweep) bends.push_back(s);
    }
    // The corners were visited by angle, which is not the order a sweep from another start meets
    // them in.
    std::sort(bends.begin(), bends.end());
    std::vector<glm::vec2> fan{glm::vec2(0.5f), SquareEdge(start)};
    for (const float s : bends) fan.push_back(SquareEdge(start + dir * s));
    fan.push_back(SquareEdge(start + dir * sweep));
    return fan;
}

}  // namespace

void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

std::vector<glm::vec2> Image::FillPolygon() const {
    const std::vector<glm::vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (type == Type::Simple) return whole;
    const float f = m_fillAmount;
    if (f <= 0) return {};
    switch (fillMethod) {
    case FillMethod::Horizontal:
        if (fillOrigin == 1) return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
        return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
    case FillMethod::Vertical:
        if (fillOrigin == 1) return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
        return {{0, 0}, {1, 0}, {1, f}, {0, f}};
    case FillMethod::Radial360:
        return Radial(f, fillOrigin, fillClockwise);
    }
    return whole;
}

Rect Image::FitAspect(const Rect& rect, float spriteAspect) {
    if (spriteAspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    Rect out = rect;
    // The rectangle is too wide, so the height stays: 200 x 100 at aspect 1 becomes 100 x 100,
    // moved right by 50.
    if (rect.width / rect.height > spriteAspect) {
        out.width = rect.height * spriteAspect;
        out.x = rect.x + (rect.width - out.width) * 0.5f;
    } else {
        out.height = rect.width / spriteAspect;
        out.y = rect.y + (rect.height - out.height) * 0.5f;
    }
    return out;
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    Field(v, "sprite", sprite);
    Field(v, "imageType", type);
    Field(v, "fillMethod", fillMethod);
    Field(v, "fillAmount", m_fillAmount);
    Field(v, "fillOrigin", fillOrigin);
    Field(v, "fillClockwise", fillClockwise);
    Field(v, "preserveAspect", preserveAspect);
    SetFillAmount(m_fillAmount);  // a designer value outside [0, 1] means the nearest end
}

}  // namespace engine
