// The level data and boss numbers a designer writes: a health the fight can't bring down, a
// negative health or count, or a count past 32 bits is refused with its file and field, while a
// boss health of 0 (a level without pickups) still loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/boss/BossMananger.h"
#include "game/hole/LevelContainer.h"
#include "tests/game/progress/TempContent.h"

namespace {

// Writes small JSON assets into a temporary content directory, loads them through Assets and
// checks either the one error line or the loaded fields. This helper wraps one component in a root
// object; `fields` is pasted in as it stands, so it must be valid JSON members without outer
// braces, such as "bossHealth": -5. The fixture registers both component types before a test loads
// anything, and its world and directory serve all the cases of a test.
std::string Asset(const char* component, const std::string& fields) {
    return std::string(R"({"name": "root", "components": [{"type": ")") + component + "\", " + fields + "}]}";
}

class DesignerNumbers : public ::testing::Test {
protected:
    // The assets name their components by type, so both types have to be known to the registry
    // before the first Instantiate.
    DesignerNumbers() {
        world.registry().Register<game::LevelContainer>();
        world.registry().Register<game::BossMananger>();
    }
    engine::World world;
    services_test::TempContent content;
};

// 1e308 is a valid double but beyond the range of a float. The upper limit 16777216 is 2^24, past
// which a float can't hold every whole number: 3e7 - 1 rounds back to 3e7, so a hit of 1 would
// change nothing. The last case writes its JSON by hand because the bad value sits on the object,
// not in a component.
TEST_F(DesignerNumbers, OutOfRangeLevelAndBossNumbersAreRefused) {
    const struct {
        const char* name;
        const char* file;
        std::string json;
        const char* expected;
    } cases[] = {
        {"level boss health of 1e308", "Levels/Level 1", Asset("LevelContainer", R"("bossHealth": 1e308)"),
         "Level 1.json: components[0].bossHealth: the number 1e+308 is not finite"},
        {"level boss health a hit can't lower", "Levels/Level 1", Asset("LevelContainer", R"("bossHealth": 3e7)"),
         "Level 1.json: components[0].bossHealth: 30000000 is above the largest allowed, 16777216"},
        {"negative level boss health", "Levels/Level 1", Asset("LevelContainer", R"("bossHealth": -5)"),
         "Level 1.json: components[0].bossHealth: -5 is below the least allowed, 0"},
        {"object count of 2^64-1", "Levels/Level 1", Asset("LevelContainer", R"("numberOfObjects": 18446744073709551615)"),
         "Level 1.json: components[0].numberOfObjects: integer 18446744073709551615 does not fit in 32 bits"},
        {"negative object count", "Levels/Level 1", Asset("LevelContainer", R"("numberOfObjects": -1)"),
         "Level 1.json: components[0].numberOfObjects: -1 is below the least allowed, 0"},
        {"boss asset health of 1e308", "Bosses/Boss_1", Asset("BossMananger", R"("bossHealth": 1e308)"),
         "Boss_1.json: components[0].bossHealth: the number 1e+308 is not finite"},
        {"negative boss asset health", "Bosses/Boss_1", Asset("BossMananger", R"("bossHealth": -0.5)"),
         "Boss_1.json: components[0].bossHealth: -0.5 is below the least allowed, 0"},
        {"boss placed out of reach", "Bosses/Boss_1", R"({"name": "root", "position": [0, 0, 1e308]})",
         "Boss_1.json: position: element 2 is not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content.Write(std::string(c.file) + ".json", c.json);
        // Cases reuse the same file names, so a new Assets is made after each write and can't hold
        // anything from an earlier case.
        engine::Assets assets(world, content.dir());
        engine::LogCapture log;
        EXPECT_EQ(assets.Instantiate(c.file), nullptr);
        // One line of any level, so a warning beside the error fails too. It is an ASSERT because
        // the next check indexes the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.expected), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(DesignerNumbers, BossHealthFromZeroToTheLargestLoads) {
    // Both limits are inclusive. The values are whole numbers that a float holds exactly, so the
    // text from to_string, such as "0.000000", reads back equal and needs no tolerance.
    for (const float health : {0.0f, game::kMaxBossHealth}) {
        SCOPED_TRACE(health);
        const std::string value = R"("bossHealth": )" + std::to_string(health);
        content.Write("Levels/Level 1.json", Asset("LevelContainer", value + R"(, "numberOfObjects": 0)"));
        content.Write("Bosses/Boss_1.json", Asset("BossMananger", value));
        engine::Assets assets(world, content.dir());
        engine::Object* level = assets.Instantiate("Levels/Level 1");
        engine::Object* boss = assets.Instantiate("Bosses/Boss_1");
        ASSERT_NE(level, nullptr);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(level->GetComponent<game::LevelContainer>()->bossHealth, health);
        EXPECT_EQ(boss->GetComponent<game::BossMananger>()->bossHealth, health);
    }
}

}  // namespace
