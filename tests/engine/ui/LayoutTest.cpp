/*
 * Checks where elements land on the canvas and on the screen, with expected rectangles worked out
 * by hand. A canvas scaler turns the screen size into a scale, the canvas size is the screen
 * divided by that scale, and each element is placed in its parent from anchors, pivot, offset and
 * size. Rectangles are given by their lower-left corner with y pointing up. Most tests read the
 * result straight after a change; a frame is run where the screen size or world positions have to
 * catch up.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiTestWorld.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using engine::Rect;
using ui_test::Layout;

// The assert leaves only this helper, before the empty optional would be read; the calling test
// goes on. Coordinates are compared with a small tolerance because scaling rounds.
void ExpectRect(const std::optional<Rect>& got, const Rect& want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->x, want.x, 1e-3f);
    EXPECT_NEAR(got->y, want.y, 1e-3f);
    EXPECT_NEAR(got->width, want.width, 1e-3f);
    EXPECT_NEAR(got->height, want.height, 1e-3f);
}

// The reference is 1080x1920. A square screen of 1080 gives 1080/1080 = 1 by width and 1080/1920 =
// 0.5625 by height; halfway is sqrt(1 * 0.5625) = 0.75. An empty screen gives 1 instead of a scale
// of 0. The factor 2 is set in every case, but only the constant pixel size uses it.
TEST(CanvasScaler, ScalesFromTheReferenceByWidthHeightOrBetween) {
    const struct {
        const char* name;
        engine::CanvasScaler::ScaleMode mode;
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {"half the reference, matched to width", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {540, 960}, 0, 0.5f},
        {"half the reference, matched to height", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {540, 960}, 1, 0.5f},
        {"square screen by width", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1080}, 0, 1.0f},
        {"square screen by height", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1080}, 1, 0.5625f},
        // Halfway on the log scale is the geometric mean of 1 and 0.5625.
        {"square screen halfway", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1080}, 0.5f, 0.75f},
        {"empty screen", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {0, 0}, 0, 1.0f},
        {"constant pixel size", engine::CanvasScaler::ScaleMode::ConstantPixelSize, {540, 960}, 0, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        scaler.scaleFactor = 2;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f);
    }
}

// With both anchors on one point, size is the element's size and position runs from that point to
// the pivot. Top-right: (1080, 1920) plus (-20, -30) puts the pivot at (1060, 1890), and taking
// off 200x100 gives (860, 1790). With the anchors apart, size is added to the span between them:
// along the bottom 1080 - 100 = 980 wide, centred on 540, so x starts at 50.
TEST(RectTransform, AnchorsPivotAndSizePlaceElementsOnAScaledCanvas) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.ScaledCanvas();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.canvasSize(), glm::vec2(1080, 1920));
    const struct {
        const char* name;
        Layout layout;
        Rect canvasRect;  // in the canvas's 1080x1920 units; the screen rect is half of it
    } cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {440, 910, 200, 100}},
        {"top-right corner, pivot on it", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}}, {860, 1790, 200, 100}},
        {"bottom-left, pivot on it", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}}, {10, 20, 50, 60}},
        {"stretched along the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 80}}, {50, 40, 980, 80}},
        {"stretched over all, inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}}, {20, 30, 1040, 1860}},
        {"centre anchors, upper-left pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, -50}, {300, 200}}, {640, 710, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rt = w.Element(c.name, canvas, c.layout);
        EXPECT_EQ(rt.anchoredPosition(), c.layout.position);
        ExpectRect(rt.CanvasRect(), c.canvasRect);
        ExpectRect(rt.ScreenRect(), {c.canvasRect.x / 2, c.canvasRect.y / 2, c.canvasRect.width / 2, c.canvasRect.height / 2});
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectangleAndScale) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.ScaledCanvas();
    engine::RectTransform& panel = w.Element("Panel", canvas, {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
    engine::RectTransform& badge = w.Element("Badge", panel, {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}});
    ExpectRect(badge.CanvasRect(), {865, 1795, 10, 10});

    // The Transform's scale scales the panel about its pivot (its upper-right corner), badge included.
    panel.transform().SetLocalScale({2, 2, 1});
    // The pivot stays at (1060, 1890) while the size doubles, so the corner moves to (660, 1690).
    // The badge's offset doubles too, from 5 to 10.
    ExpectRect(panel.CanvasRect(), {660, 1690, 400, 200});
    ExpectRect(badge.CanvasRect(), {670, 1700, 20, 20});

    // Growing the panel keeps the badge at its lower-left corner.
    panel.transform().SetLocalScale({1, 1, 1});
    // A size change also grows away from the pivot: the right edge stays at 1060, the left edge
    // goes to 760, and the badge keeps its own size and its offset of 5.
    panel.SetSizeDelta({300, 100});
    ExpectRect(badge.CanvasRect(), {765, 1795, 10, 10});
}

TEST(RectTransform, JoystickOnAPixelCanvasSitsAtTheFingersPixel) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.PixelCanvas();
    engine::RectTransform& stick = w.Element("Joystick", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    engine::RectTransform& knob = w.Element("Knob", stick, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});

    stick.SetSizeDelta({200, 200});
    stick.SetAnchoredPosition({100, 500});
    knob.SetAnchoredPosition({100, 0});
    // The pivot is the centre, so a 200x200 stick at (100, 500) starts at (0, 400). The knob is
    // anchored to the stick's centre, and its offset of 100 puts it at x = 200.
    ExpectRect(stick.ScreenRect(), {0, 400, 200, 200});
    ExpectRect(stick.CanvasRect(), {0, 400, 200, 200});
    EXPECT_EQ(knob.ScreenRect()->center(), glm::vec2(200, 500));
    // World x, y of a screen-space element are pixels: the centre is where the finger is.
    EXPECT_NEAR(stick.transform().position().x, 100, 1e-4f);
    EXPECT_NEAR(stick.transform().position().y, 500, 1e-4f);
}

TEST(RectTransform, MovesThroughTheTransformBecomeTheAnchoredPositionAndSurviveAResize) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.ScaledCanvas();
    engine::RectTransform& rt = w.Element("Corner", canvas, {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
    w.Frame();  // world positions are current after a layout pass

    // A tween moves it 10 pixels right: 20 canvas units at scale 0.5.
    rt.transform().SetPosition(rt.transform().position() + glm::vec3(10, 0, 0));
    EXPECT_NEAR(rt.anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, -30, 1e-3f);

    // A wider screen (scale 1 by width): the element stays on the top-right corner, same offset.
    w.platform.screenWidth = 1080;
    // The new screen size takes effect in this frame. The canvas becomes 1080x960 units, so with
    // the offset (0, -30) the element's corner is at 1080 - 200 = 880 and 960 - 30 - 100 = 830.
    w.Frame();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    ExpectRect(rt.CanvasRect(), {880, 830, 200, 100});
    ExpectRect(rt.ScreenRect(), {880, 830, 200, 100});
    EXPECT_NEAR(rt.anchoredPosition().x, 0, 1e-3f);
}

TEST(RectTransform, AReparentKeepsThePoseAndCountsTheOffsetFromTheNewParent) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.PixelCanvas();
    engine::RectTransform& left = w.Element("Left", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    engine::RectTransform& right = w.Element("Right", canvas, {{0, 0}, {0, 0}, {0, 0}, {300, 0}, {100, 100}});
    engine::RectTransform& icon = w.Element("Icon", left, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});

    // The true keeps the world pose, so the icon stays at (10, 10) on the screen and its offset
    // changes instead: Right starts at x = 300, and 10 - 300 = -290.
    icon.transform().SetParent(&right.transform(), true);
    w.Frame();
    ExpectRect(icon.ScreenRect(), {10, 10, 20, 20});
    EXPECT_NEAR(icon.anchoredPosition().x, -290, 1e-3f);
    EXPECT_NEAR(icon.anchoredPosition().y, 10, 1e-3f);
}

// The bar spans the full 1080 units, so a width of 500 needs a size delta of 500 - 1080 = -580.
// Its vertical anchors coincide, so there the delta is the height itself.
TEST(RectTransform, SetSizeWithCurrentAnchorsGivesTheSizeWhateverTheStretch) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.ScaledCanvas();
    engine::RectTransform& bar = w.Element("Bar", canvas, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 40}});
    EXPECT_FLOAT_EQ(bar.rect().width, 1080);
    bar.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(bar.rect().width, 500);
    EXPECT_FLOAT_EQ(bar.sizeDelta().x, -580);
    bar.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 70);
    EXPECT_FLOAT_EQ(bar.rect().height, 70);
}

// With no parent rectangle to count from, the anchored position is simply the local x and y, and
// setting it leaves z at 5. The default size of 100 around a centred pivot gives the rectangle
// from -50. Having no canvas, it has no place on the screen.
TEST(RectTransform, ARootOutsideACanvasIsPlacedByItsTransform) {
    ui_test::UiTestWorld w;
    engine::Object* o = w.world.CreateObject("Loose");
    o->transform().SetLocalPosition({3, 4, 5});
    auto* rt = o->AddComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(3, 4));
    rt->SetAnchoredPosition({7, 8});
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(7, 8, 5));
    EXPECT_EQ(rt->rect(), (Rect{-50, -50, 100, 100}));
    EXPECT_FALSE(rt->ScreenRect().has_value());
}

}  // namespace
