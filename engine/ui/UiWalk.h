#pragma once
// Internal to the ui module (raycasts and the draw list share it): the root canvases in draw order
// and the graphics of one canvas in draw order, with the canvas-group state each one gets.
#include <functional>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class World;

namespace ui_walk {

struct Element {
    Graphic& graphic;
    RectTransform& rectTransform;
    CanvasGroup::State group;
    Rect rect;            // its rectangle in its own space
    glm::mat4 toWorld;    // its own space to world space
    int depth;            // 0 is drawn first
};

// Active, enabled root canvases: camera and world-space ones first, then overlays; within each,
// by sortingOrder, then by creation.
std::vector<Canvas*> RootCanvasesInDrawOrder(World& world);

// Every enabled graphic with a RectTransform below root (root included), parents before children
// and earlier siblings first. Inactive subtrees and those under a disabled nested canvas are skipped.
// Rectangles and matrices are worked out on the way down from the Transforms as they stand: lay
// the canvas out first.
void ForEachGraphic(Canvas& root, const std::function<void(const Element&)>& visit);

}  // namespace ui_walk
}  // namespace engine
