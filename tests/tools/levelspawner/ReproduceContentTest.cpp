// The committed level files, boss health values, projectiles and catalogue projectile entries are
// what the authoring tool writes from the committed sketches, pickups, catalogue and tool file.
#include <gtest/gtest.h>

#include "tests/tools/levelspawner/SpawnerFixture.h"
#include "tools/levelspawner/LevelSpawner.h"

using namespace spawner_tests;

namespace {

TEST(LevelSpawnerContent, ReproducesTheCommittedAssetsFromTheSketches) {
    const fs::path content = QUAGMORA_CONTENT_DIR;
    const fs::path out = fs::temp_directory_path() / ("levelspawner-content-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    for (const char* dir : {"Sketches", "Tools", "Weapons", "Bosses"})
        fs::copy(content / dir, out / dir, fs::copy_options::recursive);
    fs::create_directories(out / "Services");
    fs::copy(content / "Services/WeaponManager.json", out / "Services/WeaponManager.json");
    // Take away what the tool writes, so that only its own run can bring it back.
    for (const auto& e : fs::directory_iterator(out / "Bosses")) {
        Json boss = ReadJson(e.path());
        boss["components"][0]["bossHealth"] = 0.0;
        WriteJson(e.path(), boss);
    }
    Json registry = ReadJson(out / "Services/WeaponManager.json");
    for (Json& w : registry["components"][0]["gameWeapons"]) w["projectiles"] = Json::array();
    WriteJson(out / "Services/WeaponManager.json", registry);

    levelspawner::ContentFiles files(out.string());
    levelspawner::LevelSpawner tool(files);
    ASSERT_EQ(tool.GetPosiitionsAll(), "");
    ASSERT_EQ(tool.UpdateButtonDamageAndHealt(), "");
    ASSERT_EQ(tool.SetBulletsMissile(), "");
    ASSERT_EQ(tool.AssignPrefabsToWeaponManager(), "");

    for (const char* dir : {"Levels", "Projectiles", "Bosses"}) {
        SCOPED_TRACE(dir);
        const auto written = Snapshot(out / dir);
        const auto committed = Snapshot(content / dir);
        ASSERT_EQ(written.size(), committed.size());
        for (const auto& [file, text] : committed) {
            SCOPED_TRACE(file);
            ASSERT_TRUE(written.count(file));
            EXPECT_TRUE(written.at(file) == text);
        }
    }
    EXPECT_TRUE(ReadText(out / "Services/WeaponManager.json") == ReadText(content / "Services/WeaponManager.json"));
    fs::remove_all(out);
}

}  // namespace
