/*
 * Writes prefabs as JSON text, instantiates them and compares the resulting objects with what the
 * text says. One test loads a value into nearly every field, one feeds in files that each hold a
 * single mistake, and the others cover nested prefabs with overrides and placement under a parent.
 * Text goes to disk through Write before Instantiate reads it, and a LogCapture must be alive
 * during a load for its error line to be seen.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "AssetsFixture.h"

using namespace assets_test;

TEST_F(AssetsFixture, EveryFieldTypeLoads) {
    // The component names "Child" in target, label and onDone although the children come later in
    // the text, so references can only be resolved once the whole tree exists.
    Write("Thing", R"({
      "name": "Thing", "tag": "Player", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [{
        "type": "Everything", "flag": true, "count": -4, "speed": 2.5, "precise": 0.125, "text": "hi",
        "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "color": "#FF800080",
        "curve": [[0, 0], [1, 10]], "kind": "shockGun", "numbers": [3, 1, 2],
        "records": [{"type": "Shotgun", "tag": "ShotgunPickup", "slots": [5, 6],
                     "variants": [{"asset": "Weapons/Gun", "damage": 2}, {"damage": 3}]}],
        "sprite": "Sprites/Skin", "target": "Child", "label": "Child",
        "onDone": [{"target": "Child", "component": "Label", "method": "Show"}]
      }],
      "children": [{"name": "Child", "components": [{"type": "Label", "text": "child"}]}]
    })");
    engine::Assets assets(m_world, m_dir.string());
    engine::Object* o = assets.Instantiate("Thing");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "Player");
    EXPECT_EQ(o->layer(), 5);
    // A turn of 90 degrees about y brings forward onto the x axis; the tolerance allows for
    // rounding in the rotation.
    EXPECT_NEAR(o->transform().forward().x, 1.0f, 1e-5f);
    const Everything* e = o->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -4);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_DOUBLE_EQ(e->precise, 0.125);
    EXPECT_EQ(e->text, "hi");
    EXPECT_EQ(e->v4, glm::vec4(1, 2, 3, 4));
    // The colour text holds two hex digits per channel, red first, so green is 80 hex, or 128, and
    // is scaled by 255 to about 0.502.
    EXPECT_NEAR(e->color.g, 128 / 255.0f, 1e-6f);
    // Halfway between the keys (0, 0) and (1, 10), a straight line gives 5.
    EXPECT_FLOAT_EQ(e->curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(e->kind, Kind::shockGun);
    EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(e->records.size(), 1u);
    EXPECT_EQ(e->records[0].type, Kind::Shotgun);
    EXPECT_EQ(e->records[0].slots, (std::array<int, 2>{5, 6}));
    ASSERT_EQ(e->records[0].variants.size(), 2u);
    EXPECT_EQ(e->records[0].variants[0].asset.path, "Weapons/Gun");
    // This variant has no "asset" key, which shows that a record may leave fields out.
    EXPECT_FLOAT_EQ(e->records[0].variants[1].damage, 3.0f);
    EXPECT_EQ(e->sprite.path, "Sprites/Skin");
    ASSERT_TRUE(e->target);
    EXPECT_EQ(e->target->name(), "Child");
    // The text names only an object; the type of the field, Ref<Label>, decides which component is
    // looked up on it.
    ASSERT_TRUE(e->label);
    EXPECT_EQ(e->label->text, "child");
    EXPECT_EQ(e->onDone.calls().size(), 1u);
}

// Each case has one mistake, so the fragment it expects can come from that mistake alone. Paths in
// the fragments count from 0 and go down through records, as in records[0].variants[0].damage. A
// "." in a reference means the object that holds the component.
TEST_F(AssetsFixture, BadFilesAreRefusedWholeNamingFileFieldAndReason) {
    const struct {
        const char* name;
        const char* json;
        const char* expected;  // a fragment of the error line
    } cases[] = {
        {"not JSON", R"({"name": )", "not valid JSON"},
        {"missing name", R"({"components": []})", "name: required text is missing"},
        {"unknown object key", R"({"name": "x", "colour": 1})", "colour: unknown key"},
        {"unknown class", R"({"name": "x", "components": [{"type": "Nope"}]})", "no component class named \"Nope\""},
        {"unknown field", R"({"name": "x", "components": [{"type": "Everything", "speeed": 1}]})", "speeed: unknown field"},
        {"wrong type", R"({"name": "x", "components": [{"type": "Everything", "count": "three"}]})",
         "count: expected an integer, found a text"},
        {"float for int", R"({"name": "x", "components": [{"type": "Everything", "count": 1.5}]})", "count: expected an integer"},
        {"bad vector", R"({"name": "x", "components": [{"type": "Everything", "v3": [1, 2]}]})", "v3: expected an array of 3"},
        {"bad enum", R"({"name": "x", "components": [{"type": "Everything", "kind": "Laser"}]})",
         "kind: \"Laser\" is not one of Gun, Shotgun, shockGun"},
        {"nested record field", R"({"name": "x", "components": [{"type": "Everything", "records": [{"variants": [{"damage": "x"}]}]}]})",
         "records[0].variants[0].damage: expected a number"},
        {"unknown record field", R"({"name": "x", "components": [{"type": "Everything", "records": [{"dammage": 1}]}]})",
         "records[0].dammage: unknown field"},
        {"missing asset", R"({"name": "x", "components": [{"type": "Everything", "sprite": "Sprites/None"}]})",
         "sprite: no sprite \"Sprites/None\""},
        {"escaping asset path", R"({"name": "x", "components": [{"type": "Everything", "sprite": "../secret"}]})",
         "sprite: no sprite"},
        {"missing object", R"({"name": "x", "components": [{"type": "Everything", "target": "Nobody"}]})",
         "target: no object at \"Nobody\""},
        {"wrong component", R"({"name": "x", "components": [{"type": "Everything", "label": "."}]})", "label: \".\" has no Label"},
        {"unknown method", R"({"name": "x", "components": [{"type": "Everything", "onDone": [{"target": ".", "method": "Fly"}]}]})",
         "onDone[0].method: \".\" has no method \"Fly\""},
        {"bad layer", R"({"name": "x", "layer": "Sky"})", "layer: no layer named"},
        {"bad curve", R"({"name": "x", "components": [{"type": "Everything", "curve": [[1, 0], [0, 1]]}]})",
         "curve: key 1 comes before"},
        {"missing nested prefab", R"({"name": "x", "children": [{"prefab": "Nowhere"}]})", "no asset \"Nowhere\""},
        {"self nesting", R"({"name": "x", "children": [{"prefab": "Bad"}]})", "nest deeper"},
    };
    // Each case overwrites the same file. The name "Bad" matters to the self nesting case, whose
    // child names the prefab "Bad" and so loads itself until the nesting limit stops it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Bad", c.json);
        engine::Assets assets(m_world, m_dir.string());  // fresh cache for each file
        engine::LogCapture log;
        // Counted anew for each case, just before the load, so the comparison covers this load
        // alone.
        const std::size_t before = m_world.Objects().size();
        EXPECT_EQ(assets.Instantiate("Bad"), nullptr);
        EXPECT_EQ(m_world.Objects().size(), before);  // nothing half-built is left
        // More than one line would mean that a single mistake was reported again on the way out;
        // none would make the index below invalid.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.expected), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("Bad.json"), std::string::npos) << log.Lines()[0].text;
    }
}

// Two copies of one prefab stand side by side, so a reference or an override that leaked from one
// to the other would show. Only the second copy has its fields overridden.
TEST_F(AssetsFixture, NestedPrefabsTakeOverridesAndKeepTheirOwnReferences) {
    // "Caption" is looked up from the button itself, so each copy has to find its own child and
    // not the first object of that name in the menu.
    Write("UI/Button", R"({
      "name": "Button",
      "components": [{"type": "Everything", "count": 1, "label": "Caption"}],
      "children": [{"name": "Caption", "components": [{"type": "Label", "text": "?"}]}]
    })");
    // Override keys are paths inside the nested prefab, with "" for its root. Under a path, a
    // component's name leads to its fields, while "active" belongs to the object itself. The
    // override's "/First" starts with a slash and is looked up from the top of the menu, outside
    // the button; "Second/Caption" goes the other way, from the menu into a nested prefab.
    Write("Menu", R"({
      "name": "Menu",
      "components": [{"type": "Everything", "target": "Second/Caption"}],
      "children": [
        {"prefab": "UI/Button", "name": "First"},
        {"prefab": "UI/Button", "name": "Second", "position": [0, 5, 0],
         "overrides": {"": {"Everything": {"count": 2, "target": "/First"}}, "Caption": {"Label": {"text": "two"}, "active": false}}}
      ]
    })");
    engine::Assets assets(m_world, m_dir.string());
    engine::Object* menu = assets.Instantiate("Menu");
    ASSERT_NE(menu, nullptr);
    engine::Transform* second = menu->transform().Find("Second");
    ASSERT_NE(second, nullptr);
    // The position given beside "prefab" is applied to the copy's root.
    EXPECT_EQ(second->localPosition(), glm::vec3(0, 5, 0));
    const Everything* b2 = second->gameObject().GetComponent<Everything>();
    EXPECT_EQ(b2->count, 2);
    ASSERT_TRUE(b2->label);
    // The override changed the text on the very object that the button's own reference points at.
    EXPECT_EQ(b2->label->text, "two");
    EXPECT_FALSE(b2->label->gameObject().activeSelf());
    const Everything* b1 = menu->transform().Find("First")->gameObject().GetComponent<Everything>();
    EXPECT_EQ(b1->count, 1);
    EXPECT_EQ(b1->label->text, "?");  // its own caption, not the second's
    // If First were missing, the expected value would become null, not a member call on a null
    // pointer.
    EXPECT_EQ(b2->target.Get(), menu->transform().Find("First") ? &menu->transform().Find("First")->gameObject() : nullptr);
    // The menu's path and the button's label lead to the same caption object.
    EXPECT_EQ(menu->GetComponent<Everything>()->target.Get(), &b2->label->gameObject());
}

// Covers both forms of Instantiate: one keeps the position written in the file, the other takes a
// pose from the caller.
TEST_F(AssetsFixture, InstantiateUnderParentAtOwnOrGivenPoseAndMissingAsset) {
    Write("Pickup", R"({"name": "Pickup", "position": [1, 0, 0]})");
    engine::Assets assets(m_world, m_dir.string());
    engine::Object* parent = m_world.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    engine::Object* a = assets.Instantiate("Pickup", &parent->transform());
    ASSERT_NE(a, nullptr);
    // The file's x of 1 is local to the parent at 10, so the world position is 11.
    EXPECT_EQ(a->transform().position(), glm::vec3(11, 0, 0));
    engine::Object* b = assets.Instantiate("Pickup", glm::vec3(0, 0, 4), engine::QuatFromEuler({0, 90, 0}), &parent->transform());
    ASSERT_NE(b, nullptr);
    // The file puts z at 0, so a 4 here can only come from the pose passed in.
    EXPECT_NEAR(b->transform().position().z, 4.0f, 1e-5f);
    EXPECT_EQ(b->transform().parent(), &parent->transform());

    // Opened after the loads that succeed, so it holds only what the missing asset logs.
    engine::LogCapture log;
    EXPECT_EQ(assets.Instantiate("Levels/Level 99"), nullptr);
    EXPECT_TRUE(log.ContainsError("Levels/Level 99"));
}
