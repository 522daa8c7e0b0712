#pragma once
// Pointer raycasts against the user interface: every graphic under a screen position that takes
// hits, topmost first. A graphic takes hits when it is a raycastTarget, active and enabled, has a
// RectTransform, sits under an active root canvas and no canvas group above turns blocksRaycasts
// off; its rectangle (turned and scaled with its Transform) must contain the point. Screen-space
// canvases are hit directly; a world-space canvas through its worldCamera (none: never hit). The
// canvases are laid out first, so the answer holds for what the next frame will draw.
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/RaycastResult.h"
#include "engine/ui/Rect.h"

namespace engine {

class World;

// Screen position in pixels, origin lower-left. Overlays come before camera and world canvases,
// higher sortingOrder first, and within a canvas what is drawn later comes first.
std::vector<RaycastResult> RaycastUi(World& world, glm::vec2 screenPosition);

// True when any element hit at the position is on the given layer.
bool IsOverUiLayer(World& world, glm::vec2 screenPosition, int layer);

// The hit-taking graphics of every root canvas, collected once so that several raycasts in a row
// (one per finger) share one layout and one walk of the tree. It holds plain pointers: good only
// while nothing has run that could change the interface (a handler, a script, a destroy), which is
// for its owner to know. Raycast gives the same answer as RaycastUi at the time of Collect.
class UiRaycastTargets {
public:
    // Lays the canvases out (unless the caller just did) and takes what they show.
    void Collect(World& world, bool laidOut = false);
    std::vector<RaycastResult> Raycast(glm::vec2 screenPosition) const;
    // The first of Raycast's answer; an invalid result when nothing is hit.
    RaycastResult Topmost(glm::vec2 screenPosition) const;

    // A screen position's ray for one canvas: along +z for screen space, from the camera otherwise.
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
        bool fromCamera;
    };

private:
    struct Target {
        Graphic* graphic;
        Rect rect;
        glm::mat4 toWorld;
        glm::vec2 screenMin, screenMax;  // screen space: a margin around the corners, to skip misses
        int depth;
        mutable std::optional<glm::mat4> toLocal;  // worked out at the first hit test that needs it
    };
    struct CanvasTargets {
        Canvas* canvas;
        std::vector<Target> targets;  // in draw order
    };
    // Stops at the first hit when firstOnly.
    std::vector<RaycastResult> Hits(glm::vec2 screenPosition, bool firstOnly) const;
    static bool Hit(const Ray& ray, const Target& t, glm::vec2 screenPosition, RaycastResult& r);

    std::vector<CanvasTargets> m_canvases;  // topmost canvas first
};

}  // namespace engine
