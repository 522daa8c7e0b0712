/*
 * Checks that a prefab or scene, once loaded, can be built again from memory, and that each result
 * is complete and refers only to its own objects. The tests load, delete the content directory and
 * load again through the same Assets object, which is what holds the loaded form between calls.
 * The last test goes one level lower and hands recorded field values straight to ApplyFieldValues,
 * without a file.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldValues.h"
#include "engine/log/Log.h"
#include "AssetsFixture.h"

using namespace assets_test;

namespace {

// Everything an instance of "Panel" must hold, whichever load it came from: its references point
// at its own objects, the nested button keeps its override, and no value was used up by an
// earlier instance.
void ExpectAPanel(engine::Object* panel) {
    // A failed ASSERT returns from this helper only, and the test goes on with the next instance.
    // ASSERT also needs a function that returns void.
    ASSERT_NE(panel, nullptr);
    engine::Transform* caption = panel->transform().Find("Button/Caption");
    engine::Transform* button = panel->transform().Find("Button");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(button, nullptr);
    const Everything* p = panel->GetComponent<Everything>();
    const Everything* b = button->gameObject().GetComponent<Everything>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(b, nullptr);
    // Compared by address, since an instance that pointed into an earlier one would still find an
    // object with the right name.
    EXPECT_EQ(p->target.Get(), &caption->gameObject());
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
    ASSERT_EQ(p->records.size(), 1u);
    EXPECT_EQ(p->records[0].variants.size(), 2u);
    // The asset belongs to the second variant; the first has only a damage value, so this also
    // shows that the order of the list is kept.
    EXPECT_EQ(p->records[0].variants[1].asset.path, "Weapons/Gun");
    EXPECT_EQ(b->label.Get(), caption->gameObject().GetComponent<Label>());
    ASSERT_TRUE(b->label);
    // The button's own file says "?", so "go" proves that the override was applied to this
    // instance as well.
    EXPECT_EQ(b->label->text, "go");
    EXPECT_EQ(b->sprite.path, "Sprites/Skin");
    ASSERT_EQ(b->onDone.calls().size(), 1u);
    EXPECT_EQ(b->onDone.calls()[0].target.Get(), &caption->gameObject());
    // std::get throws if the argument was stored as another type, so this checks that the 3 in the
    // text stayed an integer.
    EXPECT_EQ(std::get<int>(b->onDone.calls()[0].argument), 3);
}

}  // namespace

// One Assets object has to serve all three instances; a new one would have nothing loaded and
// would need the deleted files.
TEST_F(AssetsFixture, EveryInstanceComesFromTheFirstLoadWithoutReadingAFile) {
    Write("UI/Button", R"({
      "name": "Button",
      "components": [{"type": "Everything", "label": "Caption", "sprite": "Sprites/Skin",
                      "onDone": [{"target": "Caption", "method": "Show", "arg": 3}]}],
      "children": [{"name": "Caption", "components": [{"type": "Label", "text": "?"}]}]
    })");
    Write("Panel", R"({
      "name": "Panel",
      "components": [{"type": "Everything", "target": "Button/Caption", "numbers": [4, 5],
                      "records": [{"variants": [{"damage": 1}, {"asset": "Weapons/Gun"}]}]}],
      "children": [{"prefab": "UI/Button", "name": "Button", "overrides": {"Caption": {"Label": {"text": "go"}}}}]
    })");
    engine::Assets assets(m_world, m_dir.string());
    engine::Object* first = assets.Instantiate("Panel");
    {
        SCOPED_TRACE("first load");
        ExpectAPanel(first);
    }
    fs::remove_all(m_dir);  // the prefab, the one it nests and the sprite it names are gone
    engine::Object* second = assets.Instantiate("Panel");
    // The form with a pose must use the same loaded prefab. glm::quat takes w first, so (1, 0, 0,
    // 0) is no rotation.
    engine::Object* third = assets.Instantiate("Panel", glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
    {
        SCOPED_TRACE("second");
        ExpectAPanel(second);
    }
    {
        SCOPED_TRACE("third");
        ExpectAPanel(third);
    }
    // Without this, handing back the first instance again would pass the checks above.
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);
}

// Door and Sign are separate roots, so Door's references must be resolved across the whole scene
// and not just below Door. One path starts with a slash and the other doesn't, and both reach
// Sign.
TEST_F(AssetsFixture, AStagedSceneReachesItsOwnObjectsAcrossRoots) {
    fs::create_directories(m_dir / "scenes");
    std::ofstream(m_dir / "scenes" / "Hall.json") << R"({"objects": [
      {"name": "Door", "components": [{"type": "Everything", "label": "Sign/Text", "target": "/Sign"}]},
      {"name": "Sign", "children": [{"name": "Text", "components": [{"type": "Label", "text": "exit"}]}]}
    ]})";
    engine::Assets assets(m_world, m_dir.string());
    auto once = assets.StageScene("Hall");
    ASSERT_TRUE(once) << once.error();
    fs::remove_all(m_dir);
    auto again = assets.StageScene("Hall");
    ASSERT_TRUE(again) << again.error();
    // Both results are still held here, so the second staging can't pass by pointing at objects of
    // the first.
    for (auto* staged : {&once.value(), &again.value()}) {
        SCOPED_TRACE(staged == &once.value() ? "first" : "second");
        // The list is flat and includes children: Door is 0, Sign is 1 and Sign's child Text is 2.
        ASSERT_EQ(staged->size(), 3u);
        const Everything* door = (*staged)[0]->GetComponent<Everything>();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->target.Get(), (*staged)[1].get());
        EXPECT_EQ(door->label.Get(), (*staged)[2]->GetComponent<Label>());
    }
}

// The same Assets object is used twice, so a failed load must neither leave something that a later
// call would accept nor silence the later error.
TEST_F(AssetsFixture, ARefusedFileIsRefusedAtEveryLoadWithTheSameLine) {
    Write("Bad", R"({"name": "x", "components": [{"type": "Everything", "count": "three"}]})");
    engine::Assets assets(m_world, m_dir.string());
    engine::LogCapture log;
    EXPECT_EQ(assets.Instantiate("Bad"), nullptr);
    EXPECT_EQ(assets.Instantiate("Bad"), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, log.Lines()[1].text);
    EXPECT_NE(log.Lines()[0].text.find("Bad.json: components[0].count: expected an integer"), std::string::npos)
        << log.Lines()[0].text;
}

// Values that don't follow the component's fields (recorded from another class, or naming an
// object that isn't there) are refused with the field's name, and nothing is read out of range.
TEST_F(AssetsFixture, FieldValuesThatDontFitTheComponentAreRefused) {
    using K = engine::FieldValue::Kind;
    // Most cases need just a kind, a name and perhaps some data; object stays at -1 for values
    // that name no object.
    auto value = [](K kind, std::string name, engine::FieldValue::Data data = {}, int object = -1) {
        engine::FieldValue v;
        v.kind = kind;
        v.name = std::move(name);
        v.data = std::move(data);
        v.object = object;
        return v;
    };
    const struct {
        const char* name;
        engine::FieldValues values;
        const char* expected;
    } cases[] = {
        {"value of another type", {value(K::Leaf, "count", std::string("three"))}, "count: "},
        {"field the class lacks", {value(K::Leaf, "speeed", 1.0f)}, "speeed: "},
        {"kind of another field", {value(K::Record, "count")}, "count: "},
        {"object past the end", {value(K::Object, "target", {}, 1)}, "target: object index 1"},
        {"negative call target",
         {value(K::Event, "onDone", std::vector<engine::FieldValue::Call>{{-2, "", "Show", {}}})}, "onDone: "},
        {"component the object lacks", {value(K::Component, "label", {}, 0)}, "label: the object has no Label"},
        {"array left open", {value(K::Array, "numbers"), value(K::Leaf, "", 1)}, "end the record or array"},
    };
    // With a single object, 0 is the only valid index. Index 1 is therefore just past the end, and
    // index 0 reaches an object that has no Label.
    engine::Object* only = m_world.CreateObject("only");
    const std::vector<engine::Object*> objects = {only};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new component for each case, so values applied before a refusal can't reach the next
        // one.
        Everything component;
        const auto r = engine::ApplyFieldValues(component, c.values, objects);
        // Must come first, since error() is read only from a failed result.
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
    }
}
