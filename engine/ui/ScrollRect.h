#pragma once
// ScrollRect: a view (viewport) onto a larger content rectangle, scrolled by its normalised
// position: 0 puts the content's left (bottom) edge at the view's left (bottom) edge, 1 its right
// (top) edge at the view's right (top) edge. Setting it moves the content's anchoredPosition; the
// content is expected to be a child of the view. Minimal: it doesn't follow drags, has no inertia,
// elasticity or scroll bars, and doesn't clip; horizontal and vertical are kept for the game to read.
// When the content is no larger than the view along an axis, the position reads 0, or 1 when the
// content starts beyond the view's start edge; setting it places the content by the same rule
// (0: the start edges meet, 1: the end edges meet).
//
// Designer fields: "content", "viewport" (paths to objects with a RectTransform; no viewport: the
// scroll view's own rectangle), "horizontal" (true), "vertical" (true).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component {
    QM_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    // viewport, or the RectTransform on this object.
    RectTransform* viewRect() const;

    glm::vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetNormalizedPosition(glm::vec2 p) {
        SetNormalizedPosition(p.x, 0);
        SetNormalizedPosition(p.y, 1);
    }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // The content's bounds in the view's own space (no content: an empty rectangle at 0).
    Rect ContentBounds() const;

    void Fields(FieldVisitor& v) override;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
};

}  // namespace engine
