#include "engine/ui/UiRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// The ray of a screen position for one canvas; nothing for a world-space canvas without a camera.
std::optional<UiRaycastTargets::Ray> RayFor(const Canvas& canvas, glm::vec2 screenPosition) {
    UiRaycastTargets::Ray ray{{screenPosition.x, screenPosition.y, 0.0f}, {0.0f, 0.0f, 1.0f}, false};
    if (canvas.isScreenSpace()) return ray;
    const Camera* camera = canvas.eventCamera();
    if (!camera) return std::nullopt;
    const glm::vec2 screen = canvas.screenSize();
    camera->ScreenPointToRay(screenPosition, static_cast<int>(screen.x), static_cast<int>(screen.y), ray.origin,
                             ray.direction);
    ray.fromCamera = true;
    return ray;
}

// A screen-space element facing the screen less than this is tested exactly, never skipped early:
// seen that edge-on, the corners say little about where its plane is met.
constexpr float kMinFacingForBounds = 0.1f;

}  // namespace

void UiRaycastTargets::Collect(World& world, bool laidOut) {
    if (!laidOut) Canvas::ForceUpdateCanvases(world);
    m_canvases.clear();
    const std::vector<Canvas*> canvases = ui_walk::RootCanvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        CanvasTargets& c = m_canvases.emplace_back(CanvasTargets{&canvas, {}});
        const bool screenSpace = canvas.isScreenSpace();
        ui_walk::ForEachGraphic(canvas, [&](const ui_walk::Element& e) {
            if (!e.graphic.raycastTarget || !e.group.blocksRaycasts) return;
            Target t{&e.graphic, e.rect, e.toWorld, glm::vec2(std::numeric_limits<float>::lowest()),
                     glm::vec2(std::numeric_limits<float>::max()), e.depth, std::nullopt};
            const glm::vec3 normal = glm::normalize(glm::vec3(e.toWorld[2]));
            if (screenSpace && std::abs(normal.z) >= kMinFacingForBounds) {
                // The screen point must fall inside the element's corners as the screen sees them;
                // the margin keeps rounding from turning away a touch on an edge.
                glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
                for (const glm::vec2 corner : {e.rect.min(), e.rect.max(), glm::vec2(e.rect.x, e.rect.max().y),
                                               glm::vec2(e.rect.max().x, e.rect.y)}) {
                    const glm::vec4 p = e.toWorld * glm::vec4(corner, 0.0f, 1.0f);
                    lo = glm::min(lo, glm::vec2(p));
                    hi = glm::max(hi, glm::vec2(p));
                }
                const glm::vec2 margin = glm::vec2(1.0f) + (hi - lo) * 1e-3f;
                t.screenMin = lo - margin;
                t.screenMax = hi + margin;
            }
            c.targets.push_back(std::move(t));
        });
    }
}

bool UiRaycastTargets::Hit(const Ray& ray, const Target& t, glm::vec2 screenPosition, RaycastResult& r) {
    // Written so that bounds made of NaNs skip nothing.
    if (screenPosition.x < t.screenMin.x || screenPosition.y < t.screenMin.y || screenPosition.x > t.screenMax.x ||
        screenPosition.y > t.screenMax.y)
        return false;
    const glm::vec3 normal = glm::normalize(glm::vec3(t.toWorld[2]));  // its forward
    const glm::vec3 point(t.toWorld[3]);
    Ray hitRay = ray;
    // Screen space: come from just in front of the element so that the hit is exact in x, y.
    if (!hitRay.fromCamera) hitRay.origin.z = point.z - 1;
    const float facing = glm::dot(normal, hitRay.direction);
    if (std::abs(facing) < 1e-6f) return false;
    const float along = glm::dot(normal, point - hitRay.origin) / facing;
    if (hitRay.fromCamera && along < 0) return false;
    const glm::vec3 hit = hitRay.origin + hitRay.direction * along;
    if (!t.toLocal) t.toLocal = glm::inverse(t.toWorld);
    const glm::vec4 local = *t.toLocal * glm::vec4(hit, 1.0f);
    if (!t.rect.Contains({local.x, local.y})) return false;
    r.worldPosition = hit;
    r.distance = hitRay.fromCamera ? along : 0.0f;
    return true;
}

std::vector<RaycastResult> UiRaycastTargets::Raycast(glm::vec2 screenPosition) const {
    return Hits(screenPosition, false);
}

RaycastResult UiRaycastTargets::Topmost(glm::vec2 screenPosition) const {
    std::vector<RaycastResult> hits = Hits(screenPosition, true);
    return hits.empty() ? RaycastResult{} : std::move(hits.front());
}

std::vector<RaycastResult> UiRaycastTargets::Hits(glm::vec2 screenPosition, bool firstOnly) const {
    std::vector<RaycastResult> out;
    for (const CanvasTargets& c : m_canvases) {
        const std::optional<Ray> ray = RayFor(*c.canvas, screenPosition);
        if (!ray) continue;
        // Within a canvas, what is drawn later is on top.
        for (auto it = c.targets.rbegin(); it != c.targets.rend(); ++it) {
            RaycastResult r;
            if (!Hit(*ray, *it, screenPosition, r)) continue;
            r.gameObject = Ref<Object>(&it->graphic->gameObject());
            r.graphic = Ref<Graphic>(it->graphic);
            r.canvas = Ref<Canvas>(c.canvas);
            r.screenPosition = screenPosition;
            r.sortingOrder = c.canvas->sortingOrder;
            r.depth = it->depth;
            out.push_back(std::move(r));
            if (firstOnly) return out;
        }
    }
    return out;
}

std::vector<RaycastResult> RaycastUi(World& world, glm::vec2 screenPosition) {
    UiRaycastTargets targets;
    targets.Collect(world);
    return targets.Raycast(screenPosition);
}

bool IsOverUiLayer(World& world, glm::vec2 screenPosition, int layer) {
    // Looks past the topmost hit, so an element on another layer in front doesn't hide a match.
    for (const RaycastResult& r : RaycastUi(world, screenPosition))
        if (const Object* o = r.gameObject.Get(); o && o->layer() == layer) return true;
    return false;
}

}  // namespace engine
