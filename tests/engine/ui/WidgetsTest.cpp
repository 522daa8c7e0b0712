/*
 * Checks the sliders, images, scroll views, draw list and asset loading of the UI by comparing
 * numbers worked out by hand with what the components report. Geometry tests build a small tree in
 * a UiTestWorld, change one component and read the result back from anchors or screen rectangles;
 * the slider range and image fill tests need no world at all. The asset tests write JSON into a
 * throwaway directory, register the component types, instantiate the prefab and read its fields.
 * Expected pixels rest on the 540x960 screen, where a canvas from ScaledCanvas has a factor of 0.5
 * and one from PixelCanvas maps units to pixels one to one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/assets/Assets.h"
#include "engine/view/Camera.h"
#include "engine/view/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRaycast.h"

namespace {

using ui_test::Layout;

// Anchors on the parent's corners with no extra size, so the element covers its parent exactly.
// The zero size has to be given, since Layout's default of 100 would make it 100 units larger each
// way.
const Layout kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Adds up the triangles that fan[0] forms with each following pair of points. Each triangle counts
// as positive, so the winding doesn't matter, but overlapping triangles would count twice. Fewer
// than three points give 0; writing the test as i + 1 < size keeps it from wrapping round on an
// empty fan.
float FanArea(std::span<const glm::vec2> fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// Compares point by point, so the starting point and the direction count as well as the shape. The
// size check comes first because the loop indexes want by got's length; when it fails it leaves
// only this helper, and the caller carries on.
void ExpectPoints(const std::vector<glm::vec2>& got, const std::vector<glm::vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f);
    }
}

// The steps share one slider and one counter, so each starts from the value and count the one
// before left behind. Adding, removing or reordering a step shifts the expected counts of all that
// follow.
TEST(Slider, KeepsItsValueInRangeAndTellsOfEveryChange) {
    engine::Slider slider;
    // Widened before the listener is added, so nothing this call does can reach the counter.
    slider.SetMaxValue(10);
    int changes = 0;
    slider.onValueChanged.AddListener([&] { ++changes; });
    const struct {
        const char* name;
        std::function<void()> act;
        float value;
        int changes;
    } steps[] = {
        {"above the maximum", [&] { slider.SetValue(15); }, 10, 1},
        {"the same again: no change", [&] { slider.SetValue(12); }, 10, 1},
        {"below the minimum", [&] { slider.SetValue(-3); }, 0, 2},
        {"in range", [&] { slider.SetValue(2.5f); }, 2.5f, 3},
        {"whole numbers round half to even", [&] { slider.SetWholeNumbers(true); }, 2, 4},
        {"whole numbers round", [&] { slider.SetValue(3.6f); }, 4, 5},
        {"a lower maximum moves the value", [&] { slider.SetMaxValue(3); }, 3, 6},
        {"a higher minimum moves the value", [&] {
             // Rounding goes off first so that 3.5 can stand as a value. The value is 3 here and
             // stays so when the maximum rises to 10; only the new minimum moves it, which is why
             // three calls add just one change.
             slider.SetWholeNumbers(false);
             slider.SetMaxValue(10);
             slider.SetMinValue(3.5f);
         }, 3.5f, 7},
        {"without notice", [&] {
             // Neither limit moves the current 3.5, so the count stays at 7 through the whole
             // step, although the value goes to 8. The next step starts from this 0 to 10 range,
             // where 0.25 means 2.5.
             slider.SetMinValue(0);
             slider.SetMaxValue(10);
             slider.SetValueWithoutNotify(8);
         }, 8, 7},
        {"normalised", [&] { slider.SetNormalizedValue(0.25f); }, 2.5f, 8},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_FLOAT_EQ(slider.value(), s.value);
        EXPECT_EQ(changes, s.changes);
    }
}

// The slider places its parts through their anchors, as fractions of the 200-pixel bar: a value of
// 1 out of 4 is 0.25, so the fill is 50 pixels wide and the handle's centre is at 50.
TEST(Slider, StretchesItsFillAndAnchorsItsHandleAtTheValue) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.PixelCanvas();
    engine::RectTransform& bar = w.Element("Bar", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 20}});
    engine::RectTransform& fill = w.Element("Fill", bar, kFull);
    // Ten wide and as high as the bar: the vertical anchors span it and add nothing. With the
    // pivot in the middle and no offset, the handle's centre lies right on its anchor, so the
    // centre can be read as the value.
    engine::RectTransform& handle = w.Element("Handle", bar, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0}});
    auto* slider = bar.gameObject().AddComponent<engine::Slider>();
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    slider->SetMaxValue(4);

    slider->SetValue(1);
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(fill.anchorMax(), glm::vec2(0.25f, 1));
    EXPECT_EQ(fill.ScreenRect()->width, 50);
    EXPECT_EQ(handle.ScreenRect()->center().x, 50);

    // Turning the slider round lays out its parts at once, with no new value set. The fill now
    // covers the last quarter, 0.75 to 1, and the handle's centre goes to 0.75 * 200 = 150.
    slider->SetDirection(engine::Slider::Direction::RightToLeft);
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0.75f, 0));
    EXPECT_EQ(fill.anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(handle.ScreenRect()->center().x, 150);

    // A filled image as the fill keeps its rectangle and shows the value as its fill amount.
    auto* image = fill.gameObject().AddComponent<engine::Image>();
    // A plain field, so the slider can't hear of the change; the SetValue below makes it lay out
    // the fill again. That also has to undo the 0.75 left anchor from before, since a filled image
    // shows 3 / 4 by its amount and needs the full rectangle.
    image->type = engine::Image::Type::Filled;
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(fill.anchorMax(), glm::vec2(1, 1));
}

// Polygons are in a unit square with y pointing up, and the radial ones start at its centre, (0.5,
// 0.5).
TEST(Image, FillShowsThePartTheAmountUncovers) {
    using engine::Image;
    const struct {
        const char* name;
        Image::Type type;
        Image::FillMethod method;
        // What the number means depends on the method. In these cases horizontal takes 0 as left
        // and 1 as right, vertical takes 1 as top, and Radial360 takes 0 as bottom, 1 as right, 2
        // as top and 3 as left.
        int origin;
        bool clockwise;
        float amount;
        std::vector<glm::vec2> polygon;  // empty: only the area is checked
        // For the radial cases this equals the amount only because the amounts are multiples of an
        // eighth: each 45-degree step from a side's middle covers an eighth of the square. In
        // between, the area grows with the tangent of the angle, so an amount such as 0.1 would
        // need its own figure.
        float area;
    } cases[] = {
        {"simple ignores the amount", Image::Type::Simple, Image::FillMethod::Horizontal, 0, true, 0.3f,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"horizontal from the left", Image::Type::Filled, Image::FillMethod::Horizontal, 0, true, 0.3f,
         {{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}, 0.3f},
        {"horizontal from the right", Image::Type::Filled, Image::FillMethod::Horizontal, 1, true, 0.3f,
         {{0.7f, 0}, {1, 0}, {1, 1}, {0.7f, 1}}, 0.3f},
        {"vertical from the top", Image::Type::Filled, Image::FillMethod::Vertical, 1, true, 0.25f,
         {{0, 0.75f}, {1, 0.75f}, {1, 1}, {0, 1}}, 0.25f},
        {"nothing at zero", Image::Type::Filled, Image::FillMethod::Vertical, 0, true, 0, {}, 0},
        {"a quarter clockwise from the top", Image::Type::Filled, Image::FillMethod::Radial360, 2, true, 0.25f,
         {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}, 0.25f},
        {"a quarter anticlockwise from the bottom", Image::Type::Filled, Image::FillMethod::Radial360, 0, false, 0.25f,
         {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}, 0.25f},
        {"an eighth from the right", Image::Type::Filled, Image::FillMethod::Radial360, 1, true, 0.125f,
         {{0.5f, 0.5f}, {1, 0.5f}, {1, 0}}, 0.125f},
        {"three quarters from the left", Image::Type::Filled, Image::FillMethod::Radial360, 3, true, 0.75f, {}, 0.75f},
        {"whole circle", Image::Type::Filled, Image::FillMethod::Radial360, 0, true, 1, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.type = c.type;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const std::vector<glm::vec2> fan = image.FillPolygon();
        // An empty polygon with a zero area is a real expectation, that no points come back, so it
        // is compared too. The three-quarter and whole-circle cases have an area but no polygon
        // and skip this.
        if (!c.polygon.empty() || c.area == 0) ExpectPoints(fan, c.polygon);
        EXPECT_NEAR(FanArea(fan), c.area, 1e-5f);
    }
}

// The aspect is width over height. In 200x100, an aspect of 1 is limited by the height, giving
// 100x100 with 50 left on each side; 4 is limited by the width, giving a height of 200 / 4 = 50
// with 25 above and below.
TEST(Image, KeepingTheAspectCentresTheLargestFit) {
    const engine::Rect r{0, 0, 200, 100};
    EXPECT_EQ(engine::Image::FitAspect(r, 1), (engine::Rect{50, 0, 100, 100}));
    EXPECT_EQ(engine::Image::FitAspect(r, 4), (engine::Rect{0, 25, 200, 50}));
    // Zero describes no shape to fit, so the rectangle comes back unchanged.
    EXPECT_EQ(engine::Image::FitAspect(r, 0), r);
}

// The view covers 50 to 150 in y, and the content starts at -50 to 150 with the tops level. That
// leaves 200 - 100 = 100 units of travel, where 1 shows the content's top and 0, reached by moving
// it up by 100, shows its bottom.
TEST(ScrollRect, NormalisedPositionMovesTheContentAcrossTheView) {
    ui_test::UiTestWorld w;
    engine::Canvas& canvas = w.PixelCanvas();
    engine::RectTransform& view = w.Element("View", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100}});
    // Twice as tall as the view, hanging from its top edge.
    engine::RectTransform& content = w.Element("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}});
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = &content;

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);  // as wide as the view
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 100);
    EXPECT_FLOAT_EQ(content.ScreenRect()->y, 50);  // its bottom on the view's bottom
    // Half of the 100 units of travel, hence an offset of 50.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST(UiDrawList, GivesCanvasesAndGraphicsInDrawOrderWithWhatToDrawThem) {
    ui_test::UiTestWorld w;
    engine::Canvas& top = w.ScaledCanvas("Top", 2);
    engine::Canvas& under = w.ScaledCanvas("Under", 1);
    // Given the highest sorting order so that its place at the front of the list can only come
    // from its render mode. It has no graphics and still gets an entry.
    engine::Canvas& world = w.BareCanvas("World", 9);
    world.renderMode = engine::Canvas::RenderMode::WorldSpace;

    engine::RectTransform& panel = w.Element("Panel", top, kFull);
    panel.gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::Image& back = w.ImageElement("Back", panel, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
    back.color = {1, 1, 1, 0.8f};
    engine::RectTransform& label = w.Element("Label", back, kFull);
    auto* text = label.gameObject().AddComponent<engine::Text>();
    text->SetText("12");
    auto* solo = label.gameObject().AddComponent<engine::CanvasGroup>();
    // Cuts the label off from the panel's 0.5: its group alpha is its own 0.25, not 0.125.
    solo->ignoreParentGroups = true;
    solo->alpha = 0.25f;
    w.ImageElement("Gone", panel).gameObject().SetActive(false);
    w.ImageElement("Under image", under);

    const auto list = engine::BuildUiDrawList(w.world);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].canvas, &world);  // world and camera canvases come before the overlays
    EXPECT_EQ(list[1].canvas, &under);
    EXPECT_EQ(list[2].canvas, &top);
    EXPECT_FLOAT_EQ(list[2].scaleFactor, 0.5f);

    const auto& items = list[2].items;
    // Only active graphics become items. The panel has a group but nothing to draw, and the
    // switched-off image is left out, so the back image and its label remain, parent before child.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].image, &back);
    EXPECT_EQ(items[0].text, nullptr);
    EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.5f);
    // The image's own 0.8 times the panel group's 0.5.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_EQ(items[0].screenRect, (engine::Rect{0, 0, 100, 50}));
    // Corner 2 is the upper right: 200x100 units at a factor of 0.5 end at (100, 50).
    EXPECT_NEAR(items[0].worldCorners[2].x, 100, 1e-4f);
    EXPECT_NEAR(items[0].worldCorners[2].y, 50, 1e-4f);
    EXPECT_FLOAT_EQ(items[0].pixelsPerUnit, 0.5f);  // a 36-unit font is 18 pixels tall here
    EXPECT_EQ(items[1].text, text);
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.25f);
}

// Throwaway content directory for the loading test.
class TempContent {
public:
    // Needs a running test, as current_test_info is null outside one. The test's name and this
    // object's address keep directories apart, and the removal clears what an earlier run may have
    // left under the same name.
    TempContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("qm_ui_" + std::string(info->name()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(m_dir);
    }
    ~TempContent() { std::filesystem::remove_all(m_dir); }
    // Makes the folders in path first, as ofstream won't create them. The stream is a temporary,
    // so the file is closed and complete by the time this returns.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((m_dir / path).parent_path());
        std::ofstream(m_dir / path) << text;
    }
    std::string dir() const { return m_dir.string(); }

private:
    // The whole tree goes with this object, so it must outlive whatever loads from it; the tests
    // declare it before their Assets.
    std::filesystem::path m_dir;
};

TEST(UiComponents, TakeTheirDesignerFieldsFromAssets) {
    TempContent content;
    // Empty, as the test reads back only the sprite's path and no pixels.
    content.Write("Sprites/Button.png", "");
    // Several references name objects that come later in the text, such as the canvas's "Cam" and
    // the button's "Play/Label", so they can only be resolved once the children exist. Paths start
    // below the root object. Two values lie out of range on purpose, fillAmount 1.5 and the
    // slider's 9, to show that loading holds them to their limits.
    content.Write("Menu.json", R"({"name": "Menu", "layer": "UI", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "Cam", "sortingOrder": 3,
         "planeDistance": 50},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
         "matchWidthOrHeight": 1, "scaleFactor": 3},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
         "ignoreParentGroups": true}],
      "children": [
        {"name": "Cam", "components": [{"type": "Camera"}]},
        {"name": "Play", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
             "anchoredPosition": [0, 40], "sizeDelta": [-100, 80]},
            {"type": "Image", "sprite": "Sprites/Button", "imageType": "Filled", "fillMethod": "Horizontal",
             "fillOrigin": 1, "fillAmount": 1.5, "fillClockwise": false, "preserveAspect": true,
             "raycastTarget": false},
            {"type": "Button", "interactable": false, "transition": "None", "targetGraphic": "Play/Label",
             "colors": {"pressedColor": [1, 0, 0, 1]},
             "onClick": [{"target": ".", "method": "SetActive", "arg": false}]}],
         "children": [{"name": "Label", "components": [
            {"type": "RectTransform"},
            {"type": "Text", "text": "Go", "alignment": "MiddleCenter", "raycastTarget": true}]}]},
        {"name": "Bar", "components": [
            {"type": "RectTransform"},
            {"type": "Slider", "minValue": 1, "maxValue": 5, "wholeNumbers": true, "value": 9,
             "direction": "TopToBottom", "fillRect": "Bar/Fill", "handleRect": "Bar/Handle",
             "onValueChanged": [{"target": "Bar", "method": "SetActive", "arg": true}]}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]},
                      {"name": "Handle", "components": [{"type": "RectTransform"}]}]},
        {"name": "List", "components": [
            {"type": "RectTransform"},
            {"type": "ScrollRect", "content": "List/Content", "viewport": "List", "horizontal": false}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}]})");
    engine::Platform platform;
    engine::World world;
    world.SetService<engine::Platform>(&platform);
    // The menu holds a Camera besides the UI types, so both sets are registered before Instantiate
    // has to look up the type names.
    engine::RegisterUiComponents(world.registry());
    engine::RegisterRenderComponents(world.registry());
    engine::Assets assets(world, content.dir());
    engine::Object* menu = assets.Instantiate("Menu");
    ASSERT_NE(menu, nullptr);

    const auto* canvas = menu->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), menu->transform().Find("Cam")->gameObject().GetComponent<engine::Camera>());
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 50);
    const auto* scaler = menu->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(720, 1280));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 3);
    // The width gives the same ratio, 540 / 720. The line shows that the scaler's own scaleFactor
    // of 3 is loaded but plays no part in ScaleWithScreenSize mode.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.75f);  // 960 / 1280
    const auto* group = menu->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(group->ignoreParentGroups);

    engine::Object& play = menu->transform().Find("Play")->gameObject();
    const auto* rt = play.GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 0));
    EXPECT_EQ(rt->pivot(), glm::vec2(0.5f, 0));
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(-100, 80));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0, 40));
    const auto* image = play.GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite.path, "Sprites/Button");
    EXPECT_EQ(image->type, engine::Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin, 1);
    // The 1.5 in the asset is cut to the full amount.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_FALSE(image->raycastTarget);
    const auto* button = play.GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->transition, engine::Selectable::Transition::None);
    const auto* label = menu->transform().Find("Play/Label")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(button->targetGraphic.Get(), label);
    EXPECT_EQ(button->colors.pressedColor, (engine::Color{1, 0, 0, 1}));
    // The asset gives only pressedColor; a colour it leaves out keeps its default.
    EXPECT_EQ(button->colors.normalColor, (engine::Color{1, 1, 1, 1}));
    // Stops the test when the list is empty, since the next line indexes it.
    ASSERT_EQ(button->onClick.calls().size(), 1u);
    EXPECT_EQ(button->onClick.calls()[0].method, "SetActive");
    EXPECT_EQ(label->text(), "Go");
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->raycastTarget);

    engine::Object& bar = menu->transform().Find("Bar")->gameObject();
    const auto* slider = bar.GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->minValue(), 1);
    EXPECT_FLOAT_EQ(slider->maxValue(), 5);
    EXPECT_TRUE(slider->wholeNumbers());
    EXPECT_FLOAT_EQ(slider->value(), 5);  // held in range
    EXPECT_EQ(slider->direction(), engine::Slider::Direction::TopToBottom);
    EXPECT_EQ(slider->fillRect.Get(), menu->transform().Find("Bar/Fill")->gameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(slider->handleRect->anchorMin(), glm::vec2(0, 0));  // full value, top to bottom: at the bottom
    EXPECT_EQ(slider->onValueChanged.calls().size(), 1u);

    const auto* scroll = menu->transform().Find("List")->gameObject().GetComponent<engine::ScrollRect>();
    EXPECT_EQ(scroll->content.Get(), menu->transform().Find("List/Content")->gameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(scroll->viewRect(), menu->transform().Find("List")->gameObject().GetComponent<engine::RectTransform>());
    EXPECT_FALSE(scroll->horizontal);
    // Not in the asset, so this is the default.
    EXPECT_TRUE(scroll->vertical);
}

// The button hangs from the bar's lower-right corner, (400, 100), by its own lower-right corner.
// The offset of (-10, 20) takes that to (390, 120), and a width of 100 puts its left edge at 290.
TEST(UiComponents, APrefabInstantiatedUnderAnElementTakesItsDesignedPlace) {
    TempContent content;
    content.Write("FireButton.json", R"({"name": "FireButton", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [-10, 20], "sizeDelta": [100, 50]},
        {"type": "Image"}, {"type": "Button"}]})");
    ui_test::UiTestWorld w;
    engine::RegisterUiComponents(w.world.registry());
    engine::Assets assets(w.world, content.dir());
    engine::Canvas& canvas = w.PixelCanvas();
    engine::RectTransform& bar = w.Element("Buttons", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 100}});

    engine::Object* button = assets.Instantiate("FireButton", &bar.transform());
    ASSERT_NE(button, nullptr);
    auto* rt = button->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-10, 20));
    EXPECT_EQ(rt->ScreenRect(), (engine::Rect{290, 120, 100, 50}));
    // The bar has no graphic, so the button's image is what the ray meets. The prefab names no
    // layer, and RaycastUi doesn't need one: it lists hits whatever their layer.
    EXPECT_EQ(engine::RaycastUi(w.world, {300, 130}).front().gameObject.Get(), button);
}

}  // namespace
