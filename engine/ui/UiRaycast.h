#pragma once
// Pointer raycasts against the user interface: every graphic under a screen position that takes
// hits, topmost first. A graphic takes hits when it is a raycastTarget, active and enabled, has a
// RectTransform, sits under an active root canvas and no canvas group above turns blocksRaycasts
// off; its rectangle (turned and scaled with its Transform) must contain the point. Screen-space
// canvases are hit directly; a world-space canvas through its worldCamera (none: never hit). The
// canvases are laid out first, so the answer holds for what the next frame will draw.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RaycastResult.h"

namespace engine {

class World;

// Screen position in pixels, origin lower-left. Overlays come before camera and world canvases,
// higher sortingOrder first, and within a canvas what is drawn later comes first.
std::vector<RaycastResult> RaycastUi(World& world, glm::vec2 screenPosition);

// True when any element hit at the position is on the given layer.
bool IsOverUiLayer(World& world, glm::vec2 screenPosition, int layer);

}  // namespace engine
