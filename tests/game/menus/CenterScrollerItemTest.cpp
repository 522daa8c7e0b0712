// Centring an item of a scroll view: a vertical list twice as tall as its view, and a list that
// fits its view exactly (nothing to scroll: no NaN may reach the position).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "game/menus/CenterScrollerItem.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using game::CenterScrollerItem;

// A 100x100 view with a list of 50-high items hanging from its top edge.
struct List {
    explicit List(int items) {
        engine::Canvas& canvas = w.PixelCanvas();
        view = &w.Element("View", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100}});
        content = &w.Element("Content", *view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50.0f * items}});
        for (int i = 0; i < items; ++i)
            item.push_back(&w.Element("Item" + std::to_string(i), *content,
                                      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50.0f * i}, {0, 50}}));
        scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        scroll->content = content;
    }
    float Vertical() const { return scroll->verticalNormalizedPosition(); }

    ui_test::UiTestWorld w;
    engine::RectTransform* view = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::RectTransform*> item;
    engine::ScrollRect* scroll = nullptr;
};

TEST(CenterScrollerItem, CentresAnItemOfATallListAndStaysWithinTheEnds) {
    const struct {
        const char* name;
        int item;
        float from, to;
    } cases[] = {
        {"the first item pulls towards the top, no further", 0, 0.5f, 1},
        {"the last item pulls towards the bottom, no further", 3, 0.5f, 0},
        {"an inner item is centred", 2, 1, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        List list(4);
        list.scroll->SetVerticalNormalizedPosition(c.from);
        CenterScrollerItem::ScrollToCenter(*list.scroll, list.item[c.item], 1);
        EXPECT_NEAR(list.Vertical(), c.to, 1e-5f);
    }
    List list(4);
    list.scroll->SetVerticalNormalizedPosition(1);
    CenterScrollerItem::ScrollToCenter(*list.scroll, list.item[2], 1);
    const auto box = CenterScrollerItem::TransformBoundsTo(list.item[2], list.view->transform());
    EXPECT_NEAR(box.center.y, 0, 1e-4f) << "in the middle of the view";
    EXPECT_NEAR(box.size.y, 50, 1e-4f);
}

TEST(CenterScrollerItem, AListTheSizeOfItsViewGoesToAnEndByTheOffsetsSignOrStays) {
    List list(2);  // 100 high, as the view
    EXPECT_EQ(CenterScrollerItem::NormalizeScrollDistance(*list.scroll, 1, 0), 0);
    EXPECT_TRUE(std::isinf(CenterScrollerItem::NormalizeScrollDistance(*list.scroll, 1, 10)));
    EXPECT_EQ(CenterScrollerItem::NormalizeScrollDistance(*list.scroll, 3, 10), 0) << "no such axis";

    // Both ends put the list in the same place, so the list stays where it is, and finite.
    const glm::vec2 start = list.content->anchoredPosition();
    CenterScrollerItem::ScrollToCenter(*list.scroll, list.item[0], 1);  // above the middle: offset < 0
    EXPECT_FALSE(std::isnan(list.content->anchoredPosition().y));
    EXPECT_EQ(list.content->anchoredPosition(), start);
    list.item[0]->SetAnchoredPosition({0, -25});  // now centred: a zero offset
    CenterScrollerItem::ScrollToCenter(*list.scroll, list.item[0], 1);
    EXPECT_EQ(list.content->anchoredPosition(), start);
    EXPECT_EQ(CenterScrollerItem::TransformBoundsTo(nullptr, list.view->transform()).size, glm::vec3(0));
}

}  // namespace
