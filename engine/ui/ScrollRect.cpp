/*
 * Measures the content in the view's own space and converts between its start edge and a scroll
 * position, one axis at a time. Reading and setting both begin with ContentBounds, which lays the
 * content out first, so the two agree on where it is.
 */
#include "engine/ui/ScrollRect.h"

#include <limits>

#include "engine/core/Object.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return object() ? gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    const RectTransform* view = viewRect();
    if (!c || !view) return {};
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        // Going through world space takes in the content's scale and rotation, so a turned content
        // counts with its bounding box.
        const glm::vec3 p = view->transform().InverseTransformPoint(corner);
        lo = glm::min(lo, glm::vec2(p.x, p.y));
        hi = glm::max(hi, glm::vec2(p.x, p.y));
    }
    return Rect::FromMinMax(lo, hi);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const RectTransform* view = viewRect();
    if (!view) return 0;
    const Rect v = view->rect();
    const Rect c = ContentBounds();
    const float hidden = c.size()[axis] - v.size()[axis];
    // Nothing is hidden, so there is no length to divide by.
    if (hidden <= 1e-5f) return v.min()[axis] > c.min()[axis] ? 1.0f : 0.0f;
    return (v.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    const RectTransform* view = viewRect();
    if (!c || !view) return;
    const Rect v = view->rect();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - v.size()[axis];
    // With a view 100 wide from -50 and content 300 wide, 200 are hidden; value 0.5 wants the
    // content's left edge at -150.
    const float wantedMin = v.min()[axis] - value * hidden;
    glm::vec2 p = c->anchoredPosition();
    p[axis] += wantedMin - bounds.min()[axis];
    c->SetAnchoredPosition(p);
}

void ScrollRect::Fields(FieldVisitor& v) {
    Field(v, "content", content);
    Field(v, "viewport", viewport);
    Field(v, "horizontal", horizontal);
    Field(v, "vertical", vertical);
}

}  // namespace engine
