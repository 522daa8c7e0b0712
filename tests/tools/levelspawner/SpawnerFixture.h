/*
 * Gives each test its own content tree on disk and the helpers to fill it and read it back as JSON
 * or raw text. SetUp writes everything except a sketch, so a test first passes Marker objects
 * through Sketch to WriteSketch, then runs the tool on dir. Level and Container then read the
 * resulting level, and Snapshots taken before and after a run can be compared. TearDown deletes
 * the tree.
 */
#pragma once
// A small content directory for the authoring tool's tests: a two-weapon catalogue (a Gun of
// damage 2.5 with three variants, a Bomb of damage 4 with two), their pickups, the tool file and
// one arena sketch that each test fills with markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tools/levelspawner/ContentFiles.h"

namespace spawner_tests {

using levelspawner::Json;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparisons. A file that can't be opened reads as an empty
// string, which ReadJson then fails to parse.
inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Json ReadJson(const fs::path& file) { return Json::parse(ReadText(file)); }

// Creates missing parent folders, so files can be written in any order. The temporary stream
// closes at the end of its statement, so the file is complete on return.
inline void WriteJson(const fs::path& file, const Json& doc) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << doc.dump(2) << '\n';
}

// Every file below dir with its contents, to see that a refused operation wrote nothing.
inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // Keys are relative to dir, such as "Services/WeaponManager.json", so snapshots of two
    // different roots can be compared entry by entry.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadText(e.path());
    return files;
}

// A pickup as the game's pickups are: a body, box collider, CollectablesMove and renderer; this
// one also carries a second collider.
inline Json Pickup(const std::string& name, const std::string& tag) {
    return {{"name", name},
            {"tag", tag},
            {"scale", {0.5, 0.5, 0.5}},
            {"components", Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}},
                                        {{"type", "BoxCollider"}},
                                        {{"type", "SphereCollider"}, {"radius", 0.6}},
                                        {{"type", "CollectablesMove"}},
                                        {{"type", "MeshRenderer"}, {"mesh", "Box"}}})}};
}

// A marker placed as an instance of a pickup asset.
inline Json Marker(const std::string& name, const std::string& prefab, double x = 0) {
    // Only x varies: markers left at the default x share one position.
    return {{"name", name}, {"prefab", prefab}, {"position", {x, 0.25, 1.0}}};
}

// LevelContainer must stay the first component, because Container looks it up by index. Its fields
// start empty or zero, so anything else found in them later was filled in.
inline Json Sketch(Json children) {
    return {{"name", "Level 1"},
            {"components", Json::array({{{"type", "LevelContainer"},
                                         {"weaponsInlevel", Json::array()},
                                         {"bossHealth", 0.0},
                                         {"numberOfObjects", 0},
                                         {"weaponPositions", Json::array()}}})},
            {"children", std::move(children)}};
}

class SpawnerContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep tests running in parallel processes out of each
        // other's directories.
        dir = fs::temp_directory_path() /
              ("levelspawner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // Clears leftovers of an earlier run that had the same process id; a missing directory is
        // no error here.
        fs::remove_all(dir);
        auto variants = [](const std::string& type, std::initializer_list<double> damages) {
            Json list = Json::array();
            int v = 0;
            // Numbers the variants in list order: Gun with {2.5, 3, 3.5} gives Weapons/Gun_0,
            // Gun_1 and Gun_2.
            for (const double d : damages)
                list.push_back({{"weaponPrefab", "Weapons/" + type + "_" + std::to_string(v++)}, {"damage", d}});
            return list;
        };
        Json weapons = Json::array(
            {{{"type", "Gun"}, {"weaponLevelPrefab", variants("Gun", {2.5, 3, 3.5})}, {"projectiles", Json::array()}, {"weaponTag", "GunPickup"}},
             {{"type", "Bomb"}, {"weaponLevelPrefab", variants("Bomb", {4, 5})}, {"projectiles", Json::array()}, {"weaponTag", "BombPickup"}}});
        WriteJson(dir / "Services/WeaponManager.json",
                  {{"name", "WeaponManager"}, {"components", Json::array({{{"type", "WeaponManager"}, {"gameWeapons", weapons}}})}});
        // The loop bounds here and below must match the number of damages listed above, so that
        // every weaponPrefab has its file.
        for (int v = 0; v < 3; ++v) WriteJson(dir / ("Weapons/Gun_" + std::to_string(v) + ".json"), Pickup("Gun_" + std::to_string(v), "GunPickup"));
        for (int v = 0; v < 2; ++v) WriteJson(dir / ("Weapons/Bomb_" + std::to_string(v) + ".json"), Pickup("Bomb_" + std::to_string(v), "BombPickup"));
        WriteJson(dir / "Tools/LevelSpawner.json",
                  {{"trail", {{"name", "Trail"}}},
                   {"hitPrefab", ""},
                   {"missileTemplate",
                    {{"layer", "Projectile"},
                     {"capsuleCollider", {{"radius", 0.2}}},
                     {"homing", {{"m_searchRange", 30}, {"m_lifeTime", 99}}},
                     {"launch", {{"type", "ProjectileLaunch"}, {"speed", 18}}}}}});
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteSketch(const Json& sketch) const { WriteJson(dir / "Sketches/Level 1.json", sketch); }
    Json Level() const { return ReadJson(dir / "Levels/Level 1.json"); }
    // Returns a reference into its argument, so keep the result of Level() in a variable for as
    // long as the container is used.
    static const Json& Container(const Json& level) { return level["components"][0]; }

    fs::path dir;
};

}  // namespace spawner_tests
