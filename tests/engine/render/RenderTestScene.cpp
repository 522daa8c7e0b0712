/*
 * Builds a world in code and hands back one struct that owns the world and its services and points
 * at the objects tests look at. Two local helpers do the repeated work, one for coloured meshes in
 * world space and one for interface rectangles. The builder registers the platform and assets with
 * the world first, then adds camera, light, solids and finally the canvas tree, where parents come
 * before children.
 */
#include "RenderTestScene.h"

#include "engine/view/Camera.h"
#include "engine/view/FloorOpening.h"
#include "engine/view/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace render_test {
namespace {

engine::Object* Mesh(engine::World& world, const char* name, engine::PrimitiveMesh mesh, glm::vec3 position,
                     glm::vec3 scale, engine::Color color) {
    engine::Object* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* mr = o->AddComponent<engine::MeshRenderer>();
    mr->mesh = mesh;
    mr->material.color = color;
    return o;
}

// Both anchors get the same point, so the element is pinned there with a fixed size instead of
// stretching with its parent. The position is then an offset from that point.
engine::RectTransform& Element(engine::World& world, const char* name, engine::Transform& parent, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
    engine::Object* o = world.CreateObject(name, &parent);
    o->SetLayer(world.NameToLayer("UI"));
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return *rt;
}

}  // namespace

std::unique_ptr<RenderTestScene> BuildRenderTestScene() {
    auto s = std::make_unique<RenderTestScene>();
    s->world = std::make_unique<engine::World>(1);
    engine::World& world = *s->world;
    s->assets = std::make_unique<engine::Assets>(world, QUAGMORA_CONTENT_DIR);
    // The world receives raw pointers to things the scene struct owns. The struct's destructor
    // resets the world first, since assets is declared after world and would otherwise be
    // destroyed before it.
    world.SetService<engine::Platform>(&s->platform);
    world.SetService<engine::Assets>(s->assets.get());

    s->camera = world.CreateObject("Main Camera");
    s->camera->transform().SetPosition({0, 9, -7});
    // Aiming depends on the position set just before. From (0, 9, -7) to (0, 0, 1.5) the view
    // drops 9 over 8.5 forward, about 47 degrees down.
    s->camera->transform().LookAt({0, 0, 1.5f});
    auto* camera = s->camera->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.45f, 0.7f, 0.95f, 1};

    engine::Object* light = world.CreateObject("Light");
    light->transform().SetEulerAngles({50, -30, 0});
    light->AddComponent<engine::Light>();

    // Centre y -0.5 with height 1 puts the top face at y 0, the level the other heights are chosen
    // against.
    s->floor = Mesh(world, "Floor", engine::PrimitiveMesh::Box, {0, -0.5f, 3}, {10, 1, 18}, {0.85f, 0.87f, 0.9f, 1});
    s->floor->GetComponent<engine::MeshRenderer>()->cutByOpenings = true;

    s->opening = world.CreateObject("Opening");
    s->opening->transform().SetLocalScale({2, 1, 2});
    auto* opening = s->opening->AddComponent<engine::FloorOpening>();
    opening->rimSprite.path = "Sprites/Skins/Skin_3";

    s->pickup = Mesh(world, "Pickup", engine::PrimitiveMesh::Box, {2.5f, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.15f, 0.1f, 1});
    s->fallen = Mesh(world, "Fallen", engine::PrimitiveMesh::Sphere, {-0.5f, -0.9f, 0.6f}, {0.7f, 0.7f, 0.7f},
                     {1.0f, 0.85f, 0.1f, 1});
    // Centre y -0.6 with height 0.5 spans -0.85 to -0.35, wholly inside the floor slab, and x -3
    // keeps it clear of the opening.
    s->buried = Mesh(world, "Buried", engine::PrimitiveMesh::Box, {-3, -0.6f, 4}, {1.5f, 0.5f, 1.5f},
                     {0.1f, 0.9f, 0.2f, 1});

    engine::Object* hud = world.CreateObject("HUD");
    hud->SetLayer(world.NameToLayer("UI"));
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>();
    hud->AddComponent<engine::CanvasScaler>();
    engine::RectTransform& timer = Element(world, "Timer", hud->transform(), {0.5f, 1}, {0, -120}, {420, 140});
    s->timer = &timer.gameObject();
    s->timer->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.2f, 0.85f};
    // The label hangs under the timer panel with the panel's own size, so the centred text sits in
    // the middle of it.
    engine::RectTransform& label = Element(world, "Label", timer.transform(), {0.5f, 0.5f}, {0, 0}, {420, 140});
    auto* text = label.gameObject().AddComponent<engine::Text>();
    text->SetText("00:30");
    text->fontSize = 90;
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::RectTransform& bar = Element(world, "Progress", hud->transform(), {0.5f, 1}, {0, -280}, {800, 50});
    s->progress = &bar.gameObject();
    auto* fill = s->progress->AddComponent<engine::Image>();
    fill->color = {0.2f, 0.85f, 0.3f, 1};
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // At 0.6 the coloured part covers 480 of the bar's 800 units.
    fill->SetFillAmount(0.6f);
    return s;
}

}  // namespace render_test
