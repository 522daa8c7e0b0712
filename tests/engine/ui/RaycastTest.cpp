#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/view/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycast.h"

namespace {

using ui_test::Layout;

// Turns hits into names so that a whole result can be compared at once. A hit refers to its object
// weakly enough to come back null, hence the placeholder.
std::vector<std::string> Names(const std::vector<engine::RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject.Get() ? h.gameObject->name() : "<gone>");
    return out;
}

// Anchors on opposite corners with no extra size: the element fills its parent.
const Layout kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

TEST(UiRaycast, ListsEveryTargetUnderThePointTopmostFirst) {
    ui_test::UiTestWorld w;
    engine::Canvas& back = w.ScaledCanvas("Back", 0);
    engine::Canvas& front = w.ScaledCanvas("Front", 5);
    engine::Image& panel = w.ImageElement("Panel", back, kFull);
    w.ImageElement("Button", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    w.ImageElement("Later sibling", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    w.Element("Label", panel).gameObject().AddComponent<engine::Text>();  // no raycast target
    w.ImageElement("Popup", front, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    engine::Image& hidden = w.ImageElement("Hidden", front, kFull);
    hidden.gameObject().SetActive(false);
    engine::Image& ghost = w.ImageElement("Ghost", front, kFull);
    ghost.raycastTarget = false;

    // (270, 480) is the centre of the 540x960 screen. Popup wins by its canvas's order of 5. The
    // inactive Hidden, Ghost with its target switch off and the text label are all under the point
    // too, yet none is listed.
    EXPECT_EQ(Names(engine::RaycastUi(w.world, {270, 480})),
              (std::vector<std::string>{"Popup", "Later sibling", "Button", "Panel"}));
    // Outside the popup (200x200 pixels) and the button (200x100 pixels) around the centre.
    EXPECT_EQ(Names(engine::RaycastUi(w.world, {270, 620})), (std::vector<std::string>{"Panel"}));

    // Sending the button to the end of its siblings puts it over the later one.
    w.world.Find("Button")->transform().SetAsLastSibling();
    EXPECT_EQ(Names(engine::RaycastUi(w.world, {270, 480}))[1], "Button");
}

TEST(UiRaycast, ReportsEachHitsObjectForItsLayer) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.ScaledCanvas();
    engine::Image& panel = w.ImageElement("Panel", canvas, kFull);
    // The builder puts every element on the UI layer, so the panel is moved off it here. The
    // raycast still lists both objects with their own layers; it is IsOverUiLayer that tells them
    // apart.
    panel.gameObject().SetLayer(0);
    w.ImageElement("Button", panel, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    const int ui = w.world.NameToLayer("UI");

    const auto hits = engine::RaycastUi(w.world, {50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->layer(), ui);
    EXPECT_EQ(hits[1].gameObject->layer(), 0);
    EXPECT_EQ(hits[0].canvas.Get(), &canvas);
    EXPECT_TRUE(engine::IsOverUiLayer(w.world, {50, 50}, ui));
    EXPECT_FALSE(engine::IsOverUiLayer(w.world, {300, 300}, ui));  // only the Default panel there
}

TEST(UiRaycast, CanvasGroupsThatDontBlockLetTheRayThrough) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.ScaledCanvas();
    w.ImageElement("Below", canvas, kFull);
    engine::RectTransform& popup = w.Element("Popup", canvas, kFull);
    auto* group = popup.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image& inner = w.ImageElement("Inner", popup, kFull);
    auto* innerGroup = inner.gameObject().AddComponent<engine::CanvasGroup>();

    // Inner's own group blocks, but the one above it does not, and both have to agree for a hit.
    // Ignoring the parent groups leaves Inner's own setting alone to decide. In the last step the
    // outer group blocks again, so Inner is hit although that group is not interactable.
    group->blocksRaycasts = false;
    EXPECT_EQ(Names(engine::RaycastUi(w.world, {100, 100})), (std::vector<std::string>{"Below"}));
    innerGroup->ignoreParentGroups = true;  // starts afresh: blocks again
    EXPECT_EQ(Names(engine::RaycastUi(w.world, {100, 100})), (std::vector<std::string>{"Inner", "Below"}));
    group->interactable = false;  // not interactable still takes hits
    group->blocksRaycasts = true;
    innerGroup->ignoreParentGroups = false;
    EXPECT_EQ(Names(engine::RaycastUi(w.world, {100, 100})), (std::vector<std::string>{"Inner", "Below"}));
}

TEST(UiRaycast, HitsAWorldSpaceCanvasThroughItsCamera) {
    ui_test::UiTestWorld w;
    engine::Object* camObject = w.world.CreateObject("Camera");
    auto* camera = camObject->AddComponent<engine::Camera>();  // at the origin, looking along +z

    // A 4x2 world-unit bar 10 units ahead, a little to the right; with a child on its left half.
    engine::Object* barObject = w.world.CreateObject("Boss bar");
    // Here one canvas unit is one world unit. Centred on x = 1, the bar runs from -1 to 3 and its
    // fill from -1 to 1. So x = 0 hits both, x = 2 hits the bar alone and x = 3.5 misses.
    auto* barRect = barObject->AddComponent<engine::RectTransform>();
    barRect->SetSizeDelta({4, 2});
    auto* canvas = barObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    barObject->transform().SetPosition({1, 0, 10});
    barObject->AddComponent<engine::Image>();
    w.ImageElement("Fill", *barRect, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});

    // World points are projected to pixels first, so the test does not depend on the camera's
    // field of view. 540 and 960 have to match the platform's screen size.
    const glm::vec3 leftQuarter = camera->WorldToScreenPoint({0, 0, 10}, 540, 960);
    const glm::vec3 rightQuarter = camera->WorldToScreenPoint({2, 0, 10}, 540, 960);
    const glm::vec3 beyond = camera->WorldToScreenPoint({3.5f, 0, 10}, 540, 960);

    // Without a camera the canvas takes no hits.
    EXPECT_TRUE(engine::RaycastUi(w.world, {leftQuarter.x, leftQuarter.y}).empty());
    canvas->worldCamera = camera;
    const auto hits = engine::RaycastUi(w.world, {leftQuarter.x, leftQuarter.y});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Fill", "Boss bar"}));
    // The point lies straight ahead at a depth of 10, and the ray starts at the near plane 0.3 in
    // front of the camera, which leaves 9.7.
    EXPECT_NEAR(hits[0].distance, 9.7f, 1e-3f);  // from the near plane, where the ray starts
    EXPECT_NEAR(hits[0].worldPosition.x, 0, 1e-3f);
    EXPECT_EQ(Names(engine::RaycastUi(w.world, {rightQuarter.x, rightQuarter.y})), (std::vector<std::string>{"Boss bar"}));
    EXPECT_TRUE(engine::RaycastUi(w.world, {beyond.x, beyond.y}).empty());

    // Its screen rectangle is the bar projected.
    const auto rect = barRect->ScreenRect();
    ASSERT_TRUE(rect.has_value());
    const glm::vec3 lowerLeft = camera->WorldToScreenPoint({-1, -1, 10}, 540, 960);
    EXPECT_NEAR(rect->x, lowerLeft.x, 1e-2f);
    EXPECT_NEAR(rect->y, lowerLeft.y, 1e-2f);

    // Behind the camera it is neither hit nor on the screen.
    barObject->transform().SetPosition({1, 0, -10});
    EXPECT_TRUE(engine::RaycastUi(w.world, {leftQuarter.x, leftQuarter.y}).empty());
    EXPECT_FALSE(barRect->ScreenRect().has_value());
}

TEST(PointerOverUi, IsTrueOverAnElementOnTheUiLayerAndClearedWithTheUiSystem) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.PixelCanvas();
    w.ImageElement("Button", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    engine::Image& plain = w.ImageElement("Decor", canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 100}});
    plain.gameObject().SetLayer(0);

    EXPECT_TRUE(w.input->IsPointerOverUI({50, 50}));
    EXPECT_FALSE(w.input->IsPointerOverUI({250, 50}));  // hit, but not on the UI layer
    EXPECT_FALSE(w.input->IsPointerOverUI({400, 400}));

    // The destroyed system is gone once the frame has run, and w.ui must not be used after that.
    // The input lives on and has to answer false where it said true before.
    w.world.Destroy(w.world.Find("UiSystem"));
    w.Frame();
    EXPECT_EQ(w.world.Service<engine::UiSystem>(), nullptr);
    EXPECT_FALSE(w.input->IsPointerOverUI({50, 50}));
}

// The helper world installs the input before the UI, so this test builds its own world in the
// opposite order. The input cannot be connected while the UI is installed, because it does not
// exist yet; the first frame makes up for it. The platform is declared before the world so that it
// outlives it.
TEST(PointerOverUi, ReachesAnInputInstalledAfterTheUi) {
    engine::Platform platform;
    engine::World world;
    world.SetService<engine::Platform>(&platform);
    engine::InstallUi(world);
    engine::Input& input = engine::InstallInput(world);
    engine::Object* o = world.CreateObject("Canvas");
    o->SetLayer(world.NameToLayer("UI"));
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>();
    o->AddComponent<engine::Image>();
    EXPECT_FALSE(input.IsPointerOverUI({10, 10}));  // not yet connected
    world.Frame(1.0 / 60);
    EXPECT_TRUE(input.IsPointerOverUI({10, 10}));
}

// Raycasts skip an element early when the touch is clear of its corners on screen; that must never
// turn away a touch the element's own rectangle takes, on its edges, scaled or turned.
TEST(UiRaycast, ATouchOnTheEdgeOfAScaledOrTurnedElementStillHitsIt) {
    const struct {
        const char* name;
        glm::vec3 scale;
        glm::vec3 euler;
        glm::vec2 touch;
        bool hit;
    } cases[] = {
        // 100x100 at the screen's centre (270, 480), twice as large: 170..370 by 380..580.
        {"left edge, scaled", {2, 2, 1}, {0, 0, 0}, {170, 480}, true},
        {"upper-right corner, scaled", {2, 2, 1}, {0, 0, 0}, {370, 580}, true},
        {"just beyond the right edge, scaled", {2, 2, 1}, {0, 0, 0}, {370.5f, 480}, false},
        // Turned 45 degrees about z: its corners come to 70.7 from its centre along x and y.
        {"inside a turned corner", {1, 1, 1}, {0, 0, 45}, {270 + 70.0f, 480}, true},
        {"beyond a turned corner", {1, 1, 1}, {0, 0, 45}, {270 + 71.5f, 480}, false},
        {"outside a turned side, inside its corners' box", {1, 1, 1}, {0, 0, 45}, {270 + 40.0f, 480 + 40.0f}, false},
        // Tilted back: the screen sees it half as high (455..505), or at 85 degrees 8.7 high.
        {"tilted, near its top", {1, 1, 1}, {60, 0, 0}, {270, 504}, true},
        {"tilted, above it", {1, 1, 1}, {60, 0, 0}, {270, 507}, false},
        {"almost edge-on, near its top", {1, 1, 1}, {85, 0, 0}, {270, 484}, true},
        {"almost edge-on, above it", {1, 1, 1}, {85, 0, 0}, {270, 486}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui_test::UiTestWorld w;
        engine::Canvas& canvas = w.PixelCanvas();
        engine::Image& image = w.ImageElement("Element", canvas);
        image.transform().SetLocalScale(c.scale);
        image.transform().SetLocalEulerAngles(c.euler);
        EXPECT_EQ(Names(engine::RaycastUi(w.world, c.touch)).size(), c.hit ? 1u : 0u);
    }
}

}  // namespace
