/*
 * Checks how UI elements load and guard their values: one test writes a panel asset into a
 * throw-away directory and instantiates it through a GameWorld opened on that directory, the other
 * sets fill amounts on an Image directly.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/GameWorld.h"

namespace {

TEST(UiElementsTest, ElementsTakeTheirDesignerFieldsFromAssets) {
    services_test::TempContent content;
    content.Write("Sprites/Icon.png", "");
    content.Write("Panel.json", R"({"name": "Panel", "components": [
        {"type": "Text", "text": "Gems", "fontSize": 48, "color": "#FF000080"},
        {"type": "Image", "sprite": "Sprites/Icon", "color": [0, 1, 0], "fillAmount": 0.25}]})");
    testing_support::GameWorld game(content.dir());
    engine::Object* panel = game.assets.Instantiate("Panel");
    ASSERT_NE(panel, nullptr);

    auto* text = panel->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Gems");
    EXPECT_EQ(text->fontSize, 48);
    // The hex form carries alpha last: 80 is 128, so alpha comes out as 128 / 255.
    EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 128 / 255.0f}));

    auto* image = panel->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite.path, "Sprites/Icon");
    // A colour given as three numbers leaves alpha at 1.
    EXPECT_EQ(image->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

TEST(UiElementsTest, FillAmountStaysBetweenNothingAndWhole) {
    // Values outside 0 to 1 are clamped: -0.5 is kept as 0 and 3 as 1.
    const struct {
        float given, kept;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.4f, 0.4f}, {1, 1}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        engine::Image image;
        image.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.kept);
    }
}

}  // namespace
