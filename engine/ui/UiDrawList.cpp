/*
 * Flattens the world's canvases into lists that can be drawn without walking the object tree.
 * Layout and tints are brought up to date first, because the walk reads finished matrices and
 * colours. Each root canvas then yields one entry, and each graphic visited under it one item,
 * projected through a ToScreen shared by that canvas.
 */
#include "engine/ui/UiDrawList.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// The group's alpha scales only the alpha: an opaque graphic with a tint alpha of 0.5 in a group
// at 0.5 ends at 0.25.
Color Multiply(const Color& a, const Color& b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// World to screen for one canvas; screen-space canvases need no camera (world x, y are pixels).
struct ToScreen {
    const Canvas& canvas;
    // Initialised from the member above, so canvas must stay declared first.
    bool screenSpace = canvas.isScreenSpace();
    std::optional<glm::vec2> operator()(const glm::vec3& p) const {
        return screenSpace ? std::optional<glm::vec2>(glm::vec2(p.x, p.y)) : canvas.WorldToScreen(p);
    }
};

std::optional<Rect> ScreenBounds(const ToScreen& toScreen, const std::array<glm::vec3, 4>& corners) {
    glm::vec2 lo(0.0f), hi(0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::optional<glm::vec2> p = toScreen(corners[i]);
        if (!p) return std::nullopt;
        // The first corner seeds both bounds; otherwise the starting (0, 0) would be counted as a
        // point.
        lo = i == 0 ? *p : glm::min(lo, *p);
        hi = i == 0 ? *p : glm::max(hi, *p);
    }
    return Rect::FromMinMax(lo, hi);
}

// Measures on screen a step of one unit up from the element's centre, so canvas scale, the
// element's own scale and perspective are all included. If the step covers 2.5 pixels, a font size
// of 40 is drawn at 100. Gives 0 when either point can't be projected.
float PixelsPerUnit(const ToScreen& toScreen, const ui_walk::Element& e) {
    const glm::vec2 c = e.rect.center();
    const auto a = toScreen(glm::vec3(e.toWorld * glm::vec4(c.x, c.y, 0, 1)));
    const auto b = toScreen(glm::vec3(e.toWorld * glm::vec4(c.x, c.y + 1, 0, 1)));
    return a && b ? glm::length(*b - *a) : 0.0f;
}

}  // namespace

std::vector<UiDrawCanvas> BuildUiDrawList(World& world) {
    Canvas::ForceUpdateCanvases(world);
    Selectable::UpdateAllTints(world);
    std::vector<UiDrawCanvas> out;
    for (Canvas* canvas : ui_walk::RootCanvasesInDrawOrder(world)) {
        // The reference holds only until the next emplace_back, which may move the entries; the
        // walk below doesn't add to out.
        UiDrawCanvas& dc = out.emplace_back();
        dc.canvas = canvas;
        dc.renderMode = canvas->renderMode;
        dc.camera = canvas->worldCamera.Get();
        dc.sortingOrder = canvas->sortingOrder;
        dc.scaleFactor = canvas->scaleFactor();
        dc.planeDistance = canvas->planeDistance;
        const ToScreen toScreen{*canvas};
        ui_walk::ForEachGraphic(*canvas, [&](const ui_walk::Element& e) {
            UiDrawItem item;
            item.object = &e.graphic.gameObject();
            item.graphic = &e.graphic;
            item.image = dynamic_cast<const Image*>(&e.graphic);
            item.text = dynamic_cast<const Text*>(&e.graphic);
            const Rect& r = e.rect;
            const auto at = [&e](float x, float y) { return glm::vec3(e.toWorld * glm::vec4(x, y, 0, 1)); };
            item.worldCorners = {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
            item.localRect = r;
            item.screenRect = ScreenBounds(toScreen, item.worldCorners);
            item.groupAlpha = e.group.alpha;
            item.color = Multiply(e.graphic.color, e.graphic.tint(), e.group.alpha);
            item.pixelsPerUnit = PixelsPerUnit(toScreen, e);
            // Added even when screenRect is empty or pixelsPerUnit is 0, so readers must check for
            // both.
            dc.items.push_back(item);
        });
    }
    return out;
}

}  // namespace engine
