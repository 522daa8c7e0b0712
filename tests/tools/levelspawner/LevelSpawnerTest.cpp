// The authoring operations over a small content directory: level data from markers, the boss
// health copy, the generated missiles and their assignment, and what a refused operation leaves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/tools/levelspawner/SpawnerFixture.h"
#include "tools/levelspawner/LevelSpawner.h"

using levelspawner::ContentFiles;
using levelspawner::LevelSpawner;
using namespace spawner_tests;

namespace {

// Lists the component types in the order the object holds them, so a comparison also catches a
// changed order or a duplicate. An object without components gives an empty list.
std::vector<std::string> TypesOfComponents(const Json& object) {
    std::vector<std::string> types;
    if (object.contains("components"))
        for (const Json& c : object["components"]) types.push_back(c["type"].get<std::string>());
    return types;
}

// Each case writes one sketch, runs the marker operation for level 1 and reads the resulting
// level. Boss health is the marker count times the mean damage, with the mean truncated to a whole
// number before it is multiplied.
TEST_F(SpawnerContent, MarkersBecomeSpawnGroupsCountAndBossHealth) {
    struct Case {
        const char* name;
        Json children;
        int count;
        double health;
        Json groups;  // [type, [paths]] per group
    };
    // Gives n markers of one pickup, numbered from 1 behind the stem, so that the expected paths
    // can be listed by name.
    auto points = [](const std::string& prefab, int n, const std::string& stem) {
        Json list = Json::array();
        for (int i = 1; i <= n; ++i) list.push_back(Marker(stem + std::to_string(i), prefab));
        return list;
    };
    Json mixed = points("Weapons/Gun_0", 4, "G");
    mixed.push_back(Marker("B1", "Weapons/Bomb_0"));
    mixed.push_back(Marker("B2", "Weapons/Bomb_0"));
    // Gun markers scattered through the hierarchy, one nested below a Bomb, one inactive.
    Json scattered = Json::array({Marker("G1", "Weapons/Gun_0"),
                                  {{"name", "Group"},
                                   {"children", Json::array({Marker("B1", "Weapons/Bomb_0"), Marker("G2", "Weapons/Gun_2")})}},
                                  Json{{"name", "Off"}, {"active", false}, {"children", Json::array({Marker("G9", "Weapons/Gun_0")})}},
                                  Marker("G3", "Weapons/Gun_1")});
    // Worked health values: (4 x 2.5 + 2 x 4) / 6 = 3, times 6 markers is 18. Ten Guns have a mean
    // of 2.5, cut to 2, so 10 x 2 = 20 and not 25. In the scattered case the inactive G9 is left
    // out, so 4 x 2 = 8.
    const Case cases[] = {
        {"four of 2.5 and two of 4", mixed, 6, 18,
         Json::array({Json::array({"Gun", {"G1", "G2", "G3", "G4"}}), Json::array({"Bomb", {"B1", "B2"}})})},
        {"ten of 2.5", points("Weapons/Gun_0", 10, "G"), 10, 20, Json::array({Json::array({"Gun", {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"}})})},
        // Every Gun marker counts the selected variant's damage, 2.5, whatever pickup it is:
        // mean (2.5 x 3 + 4) / 4 = 2.875, truncated to 2.
        {"scattered", scattered, 4, 8,
         Json::array({Json::array({"Gun", {"G1", "Group/G2", "G3"}}), Json::array({"Bomb", {"Group/B1"}})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSketch(Sketch(c.children));
        ContentFiles files(dir.string());
        ASSERT_EQ(LevelSpawner(files).GetPosiitions(1), "");
        const Json level = Level();
        const Json& d = Container(level);
        EXPECT_EQ(d["numberOfObjects"], c.count);
        EXPECT_EQ(d["bossHealth"].get<double>(), c.health);
        ASSERT_EQ(d["weaponPositions"].size(), c.groups.size());
        // Groups are compared by index, so their order counts: they stand in the order their first
        // marker is met, and the paths inside a group follow the hierarchy, with parent names
        // joined by a slash.
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            EXPECT_EQ(d["weaponsInlevel"][g], c.groups[g][0]);
            EXPECT_EQ(d["weaponPositions"][g]["type"], c.groups[g][0]);
            EXPECT_EQ(d["weaponPositions"][g]["positions"], c.groups[g][1]);
        }
    }
}

TEST_F(SpawnerContent, AMarkerWithAnUnknownTagStaysAPickup) {
    // This object must come out exactly as it was written, components included, and stay out of
    // the count and the health. The one Gun that remains gives 1 x 2 = 2, as its 2.5 is truncated.
    const Json stranger = {{"name", "Stranger"}, {"tag", "LaserPickup"}, {"components", Json::array({{{"type", "BoxCollider"}}, {{"type", "CollectablesMove"}}})}};
    WriteSketch(Sketch(Json::array({stranger, Marker("G1", "Weapons/Gun_0")})));
    ContentFiles files(dir.string());
    ASSERT_EQ(LevelSpawner(files).GetPosiitions(1), "");
    const Json level = Level();
    EXPECT_EQ(level["children"][0], stranger);
    EXPECT_EQ(Container(level)["numberOfObjects"], 1);
    EXPECT_EQ(Container(level)["bossHealth"].get<double>(), 2.0);
    EXPECT_EQ(Container(level)["weaponPositions"][0]["positions"], Json::array({"G1"}));
}

TEST_F(SpawnerContent, AStrippedMarkerKeepsOnlyItsPointAndOtherComponents) {
    // Written inline, with a duplicate CollectablesMove and a component of its own that stays.
    Json inlineMarker = Pickup("Inline", "BombPickup");
    // The position is set on the marker itself and must survive the stripping, because it is the
    // spawn point that the group's path leads to.
    inlineMarker["position"] = {1.0, 0.25, 2.0};
    inlineMarker["components"].push_back({{"type", "CollectablesMove"}});
    inlineMarker["components"].push_back({{"type", "Spin"}});
    inlineMarker["children"] = Json::array({Marker("Below", "Weapons/Gun_0")});
    WriteSketch(Sketch(Json::array({inlineMarker})));
    ContentFiles files(dir.string());
    ASSERT_EQ(LevelSpawner(files).GetPosiitions(1), "");
    const Json level = Level();
    const Json& point = level["children"][0];
    EXPECT_FALSE(point.contains("tag"));
    // Both CollectablesMove entries have to go along with the other pickup components; removing
    // just the first match would leave one beside Spin.
    EXPECT_EQ(TypesOfComponents(point), std::vector<std::string>{"Spin"});
    EXPECT_EQ(point["position"], Json({1.0, 0.25, 2.0}));
    // A marker below a marker is found and stripped too.
    const Json& below = point["children"][0];
    // The whole object is compared, so a tag, a component or any other key left on the point would
    // fail here.
    EXPECT_EQ(below, Json({{"name", "Below"}, {"scale", {0.5, 0.5, 0.5}}, {"position", {0.0, 0.25, 1.0}}}));
    // Index 1 is the Gun group: the Bomb marker stands above this one in the hierarchy and so
    // opens the first group. The path still runs through the stripped parent, whose name is kept.
    EXPECT_EQ(Container(level)["weaponPositions"][1]["positions"], Json::array({"Inline/Below"}));
}

TEST_F(SpawnerContent, RunningTwiceReplacesTheWorkingCopyAndTheGroups) {
    Json sketch = Sketch(Json::array({Marker("G1", "Weapons/Gun_0"), Marker("G2", "Weapons/Gun_0")}));
    // Groups left from an earlier authoring pass.
    sketch["components"][0]["weaponPositions"] = Json::array({{{"type", "Bomb"}, {"weaponTag", "BombPickup"}, {"positions", {"Old"}}}});
    WriteSketch(sketch);
    ContentFiles files(dir.string());
    LevelSpawner tool(files);
    ASSERT_EQ(tool.GetPosiitions(1), "");
    // The same tool object runs both times. The second run must replace the Level 1 it already
    // holds in its scene instead of adding another, and the count has to stay at 2, not grow to 4.
    ASSERT_EQ(tool.GetPosiitions(1), "");
    ASSERT_EQ(tool.scene().size(), 1u);
    EXPECT_EQ(tool.scene()[0]["name"], "Level 1");
    const Json level = Level();
    const Json& d = Container(level);
    // One group is left: the old Bomb group stored in the sketch is dropped, and the new Gun group
    // isn't appended to it.
    ASSERT_EQ(d["weaponPositions"].size(), 1u);
    EXPECT_EQ(d["weaponPositions"][0]["positions"], Json::array({"G1", "G2"}));
    EXPECT_EQ(d["numberOfObjects"], 2);
}

TEST_F(SpawnerContent, AnArenaWithNoMarkerKeepsItsLevelData) {
    // Rock is no marker, so nothing is found. The values 7 and 3 set by hand must then stay, not
    // be overwritten with figures worked out from zero markers.
    Json sketch = Sketch(Json::array({{{"name", "Rock"}}}));
    sketch["components"][0]["bossHealth"] = 7.0;
    sketch["components"][0]["numberOfObjects"] = 3;
    WriteSketch(sketch);
    ContentFiles files(dir.string());
    ASSERT_EQ(LevelSpawner(files).GetPosiitions(1), "");
    EXPECT_EQ(Level(), sketch);
}

// The two operations form a sequence: SetBulletsMissile writes the missile assets, and
// AssignPrefabsToWeaponManager then points the weapons' projectile entries at them. The second one
// fails if the assets aren't there yet.
TEST_F(SpawnerContent, MissilesAreBuiltFromThePickupsAndAssignedPerWeapon) {
    ContentFiles files(dir.string());
    LevelSpawner tool(files);
    ASSERT_EQ(tool.SetBulletsMissile(), "");
    const Json missile = ReadJson(dir / "Projectiles/Gun_0.json");
    // The name inside the asset has a _Missile suffix that its file name lacks, so weapons refer
    // to it as Projectiles/Gun_0.
    EXPECT_EQ(missile["name"], "Gun_0_Missile");
    EXPECT_EQ(missile["layer"], "Projectile");
    // Both of the pickup's colliders go before the capsule comes.
    EXPECT_EQ(TypesOfComponents(missile), (std::vector<std::string>{"MeshRenderer", "Rigidbody", "CapsuleCollider", "damage",
                                                                     "SmartMissile3D", "ProjectileLaunch"}));
    EXPECT_EQ(missile["components"][1], Json({{"type", "Rigidbody"}, {"useGravity", false}, {"collisionDetectionMode", "ContinuousDynamic"}}));
    const Json& homing = missile["components"][4];
    EXPECT_EQ(homing["m_lifeTime"], 5);  // the tool's three values win over the template's
    EXPECT_EQ(homing["m_guidanceIntensity"], 10);
    EXPECT_EQ(homing["m_targetTag"], "Ennemy");
    EXPECT_EQ(homing["m_searchRange"], 30);
    EXPECT_EQ(missile["children"][0]["name"], "Trail");
    EXPECT_TRUE(fs::exists(dir / "Projectiles/Bomb_1.json"));
    const Json emptied = ReadJson(dir / "Services/WeaponManager.json")["components"][0]["gameWeapons"];
    // The array keeps its three entries at this stage, so each Gun variant still has a place for
    // the assignment step to fill.
    EXPECT_EQ(emptied[0]["projectiles"].size(), 3u);
    EXPECT_EQ(emptied[0]["projectiles"][2]["weaponPrefab"], "");

    ASSERT_EQ(tool.AssignPrefabsToWeaponManager(), "");
    const Json weapons = ReadJson(dir / "Services/WeaponManager.json")["components"][0]["gameWeapons"];
    // Each weapon's own variants, more than the catalogue has weapons for the Gun.
    EXPECT_EQ(weapons[0]["projectiles"],
              Json::parse(R"([{"weaponPrefab":"Projectiles/Gun_0","damage":2.5},{"weaponPrefab":"Projectiles/Gun_0","damage":3},
                              {"weaponPrefab":"Projectiles/Gun_0","damage":3.5}])"));
    // The array's length follows the weapon's own variants, two for the Bomb against three for the
    // Gun, and each entry keeps its own damage through the assignment.
    EXPECT_EQ(weapons[1]["projectiles"],
              Json::parse(R"([{"weaponPrefab":"Projectiles/Bomb_0","damage":4},{"weaponPrefab":"Projectiles/Bomb_0","damage":5}])"));
}

TEST_F(SpawnerContent, AnOperationWhoseNeedsAreNotMetWritesNothing) {
    struct Case {
        const char* name;
        // These are plain function pointers, so the lambdas below can't capture anything; the
        // directory and the tool reach them as arguments.
        void (*spoil)(const fs::path& dir);
        std::string (*run)(LevelSpawner& tool);
        const char* names;  // in the error text
    };
    // Nothing may be written even when the earlier items are fine: with Level 2 missing, the good
    // Level 1 must not be saved, and with Bomb_1 missing, no Gun missile may appear.
    const Case cases[] = {
        {"no LevelContainer on the sketch",
         [](const fs::path& d) { WriteJson(d / "Sketches/Level 1.json", {{"name", "Level 1"}, {"children", Json::array({Marker("G1", "Weapons/Gun_0")})}}); },
         [](LevelSpawner& t) { return t.GetPosiitions(1); }, "LevelContainer"},
        {"a missing sketch among all", [](const fs::path&) {}, [](LevelSpawner& t) { return t.GetPosiitionsAll(); },
         "Sketches/Level 2.json"},
        {"a marker's pickup asset missing", [](const fs::path& d) { WriteJson(d / "Sketches/Level 1.json", Sketch(Json::array({Marker("G1", "Weapons/Gun_7")}))); },
         [](LevelSpawner& t) { return t.GetPosiitions(1); }, "Weapons/Gun_7"},
        {"two markers at one path", [](const fs::path& d) { WriteJson(d / "Sketches/Level 1.json", Sketch(Json::array({Marker("G", "Weapons/Gun_0"), Marker("G", "Weapons/Gun_0")}))); },
         [](LevelSpawner& t) { return t.GetPosiitions(1); }, "G: two pickups"},
        {"levels and bosses missing", [](const fs::path&) {}, [](LevelSpawner& t) { return t.UpdateButtonDamageAndHealt(); },
         "Bosses/Boss_30.json"},
        {"no missile template", [](const fs::path& d) { WriteJson(d / "Tools/LevelSpawner.json", {{"trail", Json::object()}, {"hitPrefab", ""}}); },
         [](LevelSpawner& t) { return t.SetBulletsMissile(); }, "missileTemplate"},
        {"a pickup missing", [](const fs::path& d) { fs::remove(d / "Weapons/Bomb_1.json"); },
         [](LevelSpawner& t) { return t.SetBulletsMissile(); }, "Weapons/Bomb_1.json"},
        {"no missiles yet", [](const fs::path&) {}, [](LevelSpawner& t) { return t.AssignPrefabsToWeaponManager(); },
         "Projectiles/Gun_0.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a valid Level 1 sketch, which spoil may then overwrite or leave
        // alone.
        WriteSketch(Sketch(Json::array({Marker("G1", "Weapons/Gun_0")})));
        c.spoil(dir);
        // Taken after spoil, so that the change a case makes itself isn't mistaken for a write by
        // the tool.
        const auto before = Snapshot(dir);
        ContentFiles files(dir.string());
        LevelSpawner tool(files);
        const std::string error = c.run(tool);
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_EQ(Snapshot(dir), before);
        // The fixture is rebuilt by hand so that a spoiled directory, such as one without Bomb_1,
        // doesn't carry over into the next case. SetUp has to come last, because the framework
        // calls TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(SpawnerContent, TheProgramSaysWhatIsMissingAndExitsNonZero) {
    // The program runs through the shell, with its paths quoted in case they hold spaces, and both
    // output streams go to out.txt so that the message is found whichever one it is printed on.
    const std::string command = std::string("\"") + LEVELSPAWNER_BINARY + "\" --content \"" + dir.string() +
                                "\" AssignPrefabsToWeaponManager > \"" + (dir / "out.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    // A non-zero status could also come from a shell that failed to start the program, so the text
    // is checked too. No missile has been generated in this directory, which is why the message
    // names Projectiles/Gun_0.json.
    EXPECT_NE(ReadText(dir / "out.txt").find("Projectiles/Gun_0.json: missing"), std::string::npos) << ReadText(dir / "out.txt");
}

}  // namespace
