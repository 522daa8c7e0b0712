// Files a designer's tool or a damaged disk could produce: nested past what the loader can walk,
// building more objects than any level needs, or holding numbers the game can't use. Each is
// refused whole, naming the file and where in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "AssetsFixture.h"

using namespace assets_test;

namespace {

// An object with `depth` generations of single children below it.
std::string ChildChain(int depth) {
    // Built in a loop because the depth reaches ten thousand. A depth of 1 gives {"name": "n",
    // "children": [{"name": "leaf"}]}, so each generation adds two levels of JSON nesting, an
    // object and an array.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "leaf"})" + close;
}

// The first child gets no comma before it, so a count of 0 or 1 still gives valid JSON.
std::string WithChildren(const std::string& child, int count) {
    std::string kids;
    for (int i = 0; i < count; ++i) kids += (i ? ", " : "") + child;
    return R"({"name": "root", "children": [)" + kids + "]}";
}

// A depth of 2 gives [[]]. The round brackets matter: braces would pick the constructor that takes
// a list of characters.
std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The text passed in follows a comma, so it must hold at least one "key": value pair.
std::string WithComponent(const std::string& fields) {
    return R"({"name": "x", "components": [{"type": "Everything", )" + fields + "}]}";
}

struct BadFile {
    const char* name;
    std::string json;
    std::string expected;  // a fragment of the error line: the path and the reason
};

}  // namespace

class ContentLimits : public AssetsFixture {
protected:
    // The whole contract of a refusal: a null result, no object left in the world, and exactly one
    // log line with both the file name and the expected fragment.
    void ExpectRefused(const BadFile& c) {
        SCOPED_TRACE(c.name);
        Write("Bad", c.json);
        // A new Assets for each case, since one that had already loaded "Bad" would answer from
        // that load and not see the new text.
        engine::Assets assets(m_world, m_dir.string());
        engine::LogCapture log;
        const std::size_t before = m_world.Objects().size();
        EXPECT_EQ(assets.Instantiate("Bad"), nullptr);
        EXPECT_EQ(m_world.Objects().size(), before);
        // An ASSERT, because the next line reads the first entry and needs it to exist.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find("Bad.json: "), std::string::npos) << line.substr(0, 300);
        // Only the first 300 characters are printed, as a path thousands of levels deep would
        // flood the output.
        EXPECT_NE(line.find(c.expected), std::string::npos) << line.substr(0, 300);
    }
};

// Two depth limits are told apart by size. A chain of 100 children makes 201 nested arrays and
// objects, under 256, so the limit of 64 objects is the one that stops it; ten thousand children
// pass 256 first.
TEST_F(ContentLimits, FilesNestedTooDeepOrBuildingTooMuchAreRefusedWithTheirPath) {
    // Wide builds 151 objects, itself and 150 children. In the last case the root and 132 whole
    // copies make 1 + 132 * 151 = 19933. Copy 132 adds its own root, 19934, and its children 0 to
    // 66 bring the total to 20001, which is why the error names children[132] and then
    // children[66].
    Write("Wide", WithChildren(R"({"name": "c"})", 150));
    const BadFile cases[] = {
        {"children ten thousand deep", ChildChain(10000),
         "Bad.json: children[0].children[0].children[0]"},
        {"children ten thousand deep, the reason", ChildChain(10000),
         "children[0]: nested deeper than 256 arrays and objects"},
        {"children deeper than objects may nest", ChildChain(100),
         "children[0].children[0]: objects nest deeper than 64"},
        {"a field value ten thousand arrays deep", WithComponent(R"("numbers": )" + NestedArrays(10000)),
         "Bad.json: components[0].numbers[0][0]"},
        {"a nested prefab used often enough to build too much",
         WithChildren(R"({"prefab": "Wide"})", 150),
         "Bad.json: children[132]): children[66]: the file builds more than 20000 objects"},
    };
    for (const auto& c : cases) ExpectRefused(c);
}

// The values sit where a careless conversion would hide the damage. 18446744073709551615 cut to 32
// bits is -1 and 4294967296 is 0, both plausible integers, while 1e39 and 1e308 are finite as
// doubles but infinite as floats.
TEST_F(ContentLimits, NumbersTheGameCantUseAreRefusedNamingTheField) {
    const BadFile cases[] = {
        {"integer past 64 bits wrapping to -1", WithComponent(R"("count": 18446744073709551615)"),
         "components[0].count: integer 18446744073709551615 does not fit in 32 bits"},
        {"integer below 32 bits", WithComponent(R"("count": -2147483649)"), "components[0].count: integer"},
        {"number infinite in single precision", WithComponent(R"("speed": 1e308)"),
         "components[0].speed: the number 1e+308 is not finite"},
        {"vector element", WithComponent(R"("v3": [0, 1e308, 0])"), "components[0].v3: element 1 is not a finite"},
        {"colour element", WithComponent(R"("color": [1, 1e39, 0])"), "components[0].color: colour element 1"},
        {"curve key", WithComponent(R"("curve": [[0, 1], [1, -1e39]])"), "components[0].curve: key 1 is not finite"},
        {"record element", WithComponent(R"("records": [{"variants": [{"damage": 1e300}]}])"),
         "components[0].records[0].variants[0].damage: the number"},
        {"call argument", WithComponent(R"("onDone": [{"target": ".", "method": "Show", "arg": 1e308}])"),
         "components[0].onDone[0].arg: the number is not finite"},
        {"integer call argument", WithComponent(R"("onDone": [{"target": ".", "method": "Show", "arg": 4294967296}])"),
         "components[0].onDone[0].arg: integer 4294967296"},
        {"object position", R"({"name": "x", "position": [1e308, 0, 0]})", "position: element 0 is not a finite"},
        {"child scale", R"({"name": "x", "children": [{"name": "y", "scale": [1, 1, 1e39]}]})",
         "children[0].scale: element 2"},
        {"negative where none is meant", WithComponent(R"("health": -1)"),
         "components[0].health: -1 is below the least allowed, 0"},
        {"above the stated largest", WithComponent(R"("health": 1000.5)"),
         "components[0].health: 1000.5 is above the largest allowed, 1000"},
        {"bounded integer", WithComponent(R"("lives": 10)"), "components[0].lives: 10 is above the largest allowed, 9"},
    };
    for (const auto& c : cases) ExpectRefused(c);
}

TEST_F(ContentLimits, BoundsAreInclusive) {
    // One field sits on its lower bound and the other on its upper bound, so both comparisons are
    // covered by a single load.
    Write("Edge", WithComponent(R"("health": 0, "lives": 9)"));
    engine::Assets assets(m_world, m_dir.string());
    engine::Object* obj = assets.Instantiate("Edge");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<Everything>()->health, 0.0f);
    EXPECT_EQ(obj->GetComponent<Everything>()->lives, 9);
}
