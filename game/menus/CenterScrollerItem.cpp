#include "game/menus/CenterScrollerItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

namespace {

CenterScrollerItem::Bounds ViewBounds(const engine::RectTransform& view) {
    const engine::Rect r = view.rect();
    return {glm::vec3(r.center(), 0), glm::vec3(r.size(), 0)};
}

}  // namespace

CenterScrollerItem::Bounds CenterScrollerItem::TransformBoundsTo(engine::RectTransform* source,
                                                                 const engine::Transform& target) {
    if (!source) return {};
    corners = source->GetWorldCorners();
    const glm::mat4 toLocal = target.worldToLocalMatrix();
    glm::vec3 min(std::numeric_limits<float>::max());
    glm::vec3 max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = glm::vec3(toLocal * glm::vec4(corner, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return {(min + max) * 0.5f, max - min};
}

float CenterScrollerItem::NormalizeScrollDistance(engine::ScrollRect& scrollRect, int axis, float distance) {
    if (axis < 0 || axis > 2) {
        engine::Log::Error("CenterScrollerItem.NormalizeScrollDistance: axis " + std::to_string(axis) +
                           " is not 0, 1 or 2");
        return 0;
    }
    const engine::RectTransform* view = scrollRect.viewRect();
    if (!view) return 0;
    const Bounds viewBox = ViewBounds(*view);
    const Bounds content = TransformBoundsTo(scrollRect.content.Get(), view->transform());
    const float divisor = content.size[axis] - viewBox.size[axis];
    if (divisor == 0) {
        if (distance == 0) return 0;
        return std::copysign(std::numeric_limits<float>::infinity(), distance);
    }
    return distance / divisor;
}

void CenterScrollerItem::ScrollToCenter(engine::ScrollRect& scrollRect, engine::RectTransform* target, int axis) {
    const engine::RectTransform* view = scrollRect.viewRect();
    if (!view) return;
    const int a = axis == 1 ? 1 : 0;
    const Bounds item = TransformBoundsTo(target, view->transform());
    const float offset = ViewBounds(*view).center[a] - item.center[a];
    const float change = NormalizeScrollDistance(scrollRect, a, offset);
    if (change == 0) return;
    const float current = a == 1 ? scrollRect.verticalNormalizedPosition() : scrollRect.horizontalNormalizedPosition();
    const float next = std::clamp(current - change, 0.0f, 1.0f);
    if (a == 1) scrollRect.SetVerticalNormalizedPosition(next);
    else scrollRect.SetHorizontalNormalizedPosition(next);
}

}  // namespace game
