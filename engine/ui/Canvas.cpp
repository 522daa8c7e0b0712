/*
 * Maps canvas units to screen pixels and keeps screen-space roots placed to match. The scale
 * factor and the screen size feed both canvasSize and Place, so the two agree. UpdateLayout acts
 * on root canvases only: it settles the root's own pose or rect, then lays out everything below
 * it. ForceUpdateCanvases does this for the whole world, and OnEnable for one canvas as soon as it
 * is tracked.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    if (!object()) return false;
    // Only enabled() is asked of the canvases above, so a disabled one does not stop this canvas
    // from being a root.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = ui_lookup::Find<Canvas>(t->gameObject()); c && c->enabled()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (!isScreenSpace() || !object()) return 1;
    const auto* scaler = ui_lookup::Find<CanvasScaler>(gameObject());
    if (!scaler || !scaler->enabled()) return 1;
    const float s = scaler->ScaleFor(screenSize());
    return s > 0 ? s : 1;  // a zero factor would make the canvas infinite
}

glm::vec2 Canvas::screenSize() const {
    const Platform* platform = object() ? world().Service<Platform>() : nullptr;
    const Platform fallback;
    const Platform& p = platform ? *platform : fallback;
    return {static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
}

glm::vec2 Canvas::canvasSize() const {
    // On a 540x960 screen with a factor of 0.5 this gives 1080x1920 units. scaleFactor returns
    // only positive values, so the division holds.
    if (isScreenSpace()) return screenSize() / scaleFactor();
    const auto* rt = object() ? ui_lookup::Find<RectTransform>(gameObject()) : nullptr;
    return rt ? rt->rect().size() : glm::vec2(0.0f);
}

Camera* Canvas::eventCamera() const { return renderMode == RenderMode::WorldSpace ? worldCamera.Get() : nullptr; }

std::optional<glm::vec2> Canvas::WorldToScreen(const glm::vec3& p) const {
    if (isScreenSpace()) return glm::vec2(p.x, p.y);  // placed so that world x, y are pixels
    const Camera* camera = eventCamera();
    if (!camera) return std::nullopt;
    const glm::vec2 screen = screenSize();
    const glm::vec3 s = camera->WorldToScreenPoint(p, static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (s.z <= 0) return std::nullopt;
    return glm::vec2(s.x, s.y);
}

void Canvas::Place() {
    if (!object() || !isScreenSpace() || !isRootCanvas()) return;
    // World x, y become screen pixels: centred on the screen, one canvas unit = scaleFactor px.
    Transform& t = transform();
    const glm::vec2 screen = screenSize();
    const float s = scaleFactor();
    const glm::vec3 position(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    const glm::quat upright(1, 0, 0, 0);
    glm::vec3 parentScale(1.0f);
    if (const Transform* parent = t.parent()) parentScale = parent->lossyScale();
    // The parent's scale is divided out so that the world scale comes to s: with s at 0.5 under a
    // parent scaled by 2, local is 0.25. An axis whose parent scale is 0 keeps s, which avoids a
    // division by zero.
    glm::vec3 local(s);
    for (int i = 0; i < 3; ++i)
        if (parentScale[i] != 0) local[i] = s / parentScale[i];
    // Placed as it already is (every frame but a few): leave it, so the world poses below it stay
    // worked out.
    if (!t.parent() && t.localPosition() == position && t.localRotation() == upright && t.localScale() == local) return;
    // A canvas with a parent gets here on every call: the check above compares local values with
    // screen ones, which is valid only without a parent.
    t.SetPosition(position);
    t.SetRotation(upright);
    t.SetLocalScale(local);
}

void Canvas::UpdateLayout() {
    if (!object() || !isRootCanvas()) return;
    if (isScreenSpace()) Place();
    else if (auto* rt = ui_lookup::Find<RectTransform>(gameObject())) rt->ApplyLayout();
    RectTransform::LayoutDescendants(transform());
}

void Canvas::ForceUpdateCanvases(World& world) {
    for (Canvas* c : ActiveCanvases(world))
        if (c->isRootCanvas()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::ActiveCanvases(World& world) {
    const UiSystem* ui = world.Service<UiSystem>();
    std::vector<Canvas*> all = ui ? ui->canvases() : world.FindObjectsOfType<Canvas>();
    // This erases from a local copy, so the UI system's own list keeps its inactive canvases.
    std::erase_if(all, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
    return all;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = world().Service<UiSystem>()) ui->Track(*this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = world().Service<UiSystem>()) ui->Untrack(*this);
}

void Canvas::Fields(FieldVisitor& v) {
    Field(v, "renderMode", renderMode);
    Field(v, "worldCamera", worldCamera);
    Field(v, "sortingOrder", sortingOrder);
    Field(v, "planeDistance", planeDistance);
}

}  // namespace engine
