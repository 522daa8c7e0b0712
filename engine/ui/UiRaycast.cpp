#include "engine/ui/UiRaycast.h"

#include <cmath>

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

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    bool fromCamera;
};

// Where the ray meets the element's plane inside its rectangle, and how far along the ray.
bool HitElement(const Ray& ray, const ui_walk::Element& e, glm::vec3& hit, float& distance) {
    const glm::vec3 normal = glm::normalize(glm::vec3(e.toWorld[2]));  // its forward
    const glm::vec3 point(e.toWorld[3]);
    Ray r = ray;
    // Screen space: come from just in front of the element so that the hit is exact in x, y.
    if (!r.fromCamera) r.origin.z = point.z - 1;
    const float facing = glm::dot(normal, r.direction);
    if (std::abs(facing) < 1e-6f) return false;
    const float along = glm::dot(normal, point - r.origin) / facing;
    if (r.fromCamera && along < 0) return false;
    hit = r.origin + r.direction * along;
    const glm::vec4 local = glm::inverse(e.toWorld) * glm::vec4(hit, 1.0f);
    if (!e.rect.Contains({local.x, local.y})) return false;
    distance = r.fromCamera ? along : 0.0f;
    return true;
}

}  // namespace

std::vector<RaycastResult> RaycastUi(World& world, glm::vec2 screenPosition) {
    Canvas::ForceUpdateCanvases(world);
    std::vector<RaycastResult> out;
    const std::vector<Canvas*> canvases = ui_walk::RootCanvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        Ray ray{{screenPosition.x, screenPosition.y, 0.0f}, {0.0f, 0.0f, 1.0f}, false};
        if (!canvas.isScreenSpace()) {
            const Camera* camera = canvas.eventCamera();
            if (!camera) continue;
            const glm::vec2 screen = canvas.screenSize();
            camera->ScreenPointToRay(screenPosition, static_cast<int>(screen.x), static_cast<int>(screen.y), ray.origin,
                                     ray.direction);
            ray.fromCamera = true;
        }
        std::vector<RaycastResult> hits;
        ui_walk::ForEachGraphic(canvas, [&](const ui_walk::Element& e) {
            if (!e.graphic.raycastTarget || !e.group.blocksRaycasts) return;
            RaycastResult r;
            if (!HitElement(ray, e, r.worldPosition, r.distance)) return;
            r.gameObject = Ref<Object>(&e.graphic.gameObject());
            r.graphic = Ref<Graphic>(&e.graphic);
            r.canvas = Ref<Canvas>(&canvas);
            r.screenPosition = screenPosition;
            r.sortingOrder = canvas.sortingOrder;
            r.depth = e.depth;
            hits.push_back(std::move(r));
        });
        out.insert(out.end(), std::make_move_iterator(hits.rbegin()), std::make_move_iterator(hits.rend()));
    }
    return out;
}

bool IsOverUiLayer(World& world, glm::vec2 screenPosition, int layer) {
    for (const RaycastResult& r : RaycastUi(world, screenPosition))
        if (const Object* o = r.gameObject.Get(); o && o->layer() == layer) return true;
    return false;
}

}  // namespace engine
