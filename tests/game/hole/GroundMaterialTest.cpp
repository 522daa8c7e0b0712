// The arena floor's ground material: the stored one is shown, a new one is drawn and stored each
// time a level that is a multiple of 3 loads in the hole scene, and nothing is drawn elsewhere.
// A floor like the arena's (whose list the last test reads from the game's own level), in small
// scenes of its own so that only it is loaded.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/view/MeshRenderer.h"
#include "game/hole/ChangeMaterial.h"
#include "game/progress/GameConstants.h"
#include "tests/support/GameWorld.h"

using game::ChangeMaterial;
using game::GameConstants;

namespace {

namespace fs = std::filesystem;

// A content directory with a floor prefab in the scene "level" and in another scene.
class FloorContent {
public:
    FloorContent() {
        static std::atomic<int> counter{0};
        m_dir = fs::temp_directory_path() / ("quagmora-floor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Arena");
        fs::create_directories(m_dir / "scenes");
        std::ofstream(m_dir / "Arena" / "Floor.json") << R"({"name": "Floor", "components": [
            {"type": "MeshRenderer", "mesh": "Box", "material": {"color": [0.58, 0.78, 0.45, 1.0]}},
            {"type": "ChangeMaterial", "materialArray": [
                {"color": [0.86, 0.78, 0.55, 1.0]}, {"color": [0.58, 0.78, 0.45, 1.0]},
                {"color": [0.55, 0.62, 0.72, 1.0]}, {"color": [0.80, 0.62, 0.70, 1.0]},
                {"color": [0.45, 0.68, 0.66, 1.0]}]}]})";
        for (const char* scene : {"level", "BossFight_Level"})
            std::ofstream(m_dir / "scenes" / (std::string(scene) + ".json")) << R"({"objects": [{"prefab": "Arena/Floor"}]})";
    }
    ~FloorContent() {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string dir() const { return m_dir.string(); }

private:
    fs::path m_dir;
};

// The game on that content, seeded.
class FloorWorld {
public:
    explicit FloorWorld(std::uint64_t seed = 1) : g(content.dir(), seed) {}

    // Loads `scene` with `level` stored and runs the frame that starts the floor.
    const ChangeMaterial& Load(int level, const char* scene = "level") {
        GameConstants::SetCurrentLevel(level);
        const auto loaded = g.scenes.LoadSceneNow(scene);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        g.Frames(1);
        const ChangeMaterial* floor = g.world->FindObjectOfType<ChangeMaterial>();
        EXPECT_NE(floor, nullptr);
        return *floor;
    }

    // The index of the entry the floor's renderer shows, checked against what the script says.
    static int Shown(const ChangeMaterial& floor) {
        const auto* mesh = floor.gameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_NE(mesh, nullptr);
        for (std::size_t i = 0; i < floor.materialArray.size(); ++i)
            if (mesh && mesh->material.color == floor.materialArray[i].color) {
                EXPECT_EQ(int(i), floor.randomIndex);
                return int(i);
            }
        ADD_FAILURE() << "the floor shows none of its materials";
        return -1;
    }

    FloorContent content;
    testing_support::GameWorld g;
};

class GroundMaterial : public ::testing::Test, protected FloorWorld {};

TEST_F(GroundMaterial, FirstStartShowsEntryOneAndStoresNothing) {
    const ChangeMaterial& floor = Load(1);
    EXPECT_EQ(Shown(floor), 1);
    EXPECT_FALSE(g.store.Has("Quagmora_currentMaterial"));
}

TEST_F(GroundMaterial, AStoredIndexOutsideTheListShowsEntryOneWithAnErrorNamingTheKey) {
    for (const int stored : {-1, 5, 1000}) {
        SCOPED_TRACE(stored);
        GameConstants::SetCurrentMaterial(stored);
        engine::LogCapture log;
        const ChangeMaterial& floor = Load(2);
        EXPECT_EQ(Shown(floor), 1);
        EXPECT_TRUE(log.ContainsError("stored ground material " + std::to_string(stored) +
                                      " (\"Quagmora_currentMaterial\") is outside materialArray"));
        EXPECT_EQ(GameConstants::GetCurrentMaterial(), stored);  // a level that draws mends it
    }
}

TEST_F(GroundMaterial, AnotherSceneShowsTheStoredMaterialAndNeverDraws) {
    GameConstants::SetCurrentMaterial(3);
    for (const int level : {3, 6, 9}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Shown(Load(level, "BossFight_Level")), 3);
        EXPECT_EQ(GameConstants::GetCurrentMaterial(), 3);
    }
}

// Levels 1 to 7 played in turn, then level 3 again after a loss, for several seeds: what each
// level shows, and that the multiples of 3 draw (over the seeds, some draw differs from what was
// shown before) while the others keep what was stored.
TEST(GroundMaterialRun, LevelsOneToSevenDrawOnThreeAndSixKeepBetweenAndDrawAgainOnAReloadOfThree) {
    bool threeChanged = false, sixChanged = false, reloadChanged = false;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FloorWorld run(seed);
        int previous = 1;
        bool playedThree = false;
        for (const int level : {1, 2, 3, 4, 5, 6, 7, 3}) {
            SCOPED_TRACE("level " + std::to_string(level));
            const int shown = run.Shown(run.Load(level));
            if (level % 3 == 0) {
                EXPECT_EQ(GameConstants::GetCurrentMaterial(), shown);  // stored at once
                if (shown != previous && !playedThree) threeChanged = true;
                if (shown != previous && level == 6) sixChanged = true;
            } else {
                EXPECT_EQ(shown, previous);
            }
            if (level == 3 && playedThree && shown != previous) reloadChanged = true;
            playedThree = playedThree || level == 3;
            previous = shown;
        }
    }
    EXPECT_TRUE(threeChanged);
    EXPECT_TRUE(sixChanged);
    EXPECT_TRUE(reloadChanged);
}

// The game's own hole scene with its arena: the level's floor is drawn there too, from a list with
// the stored default entry and entries that look different.
TEST(GroundMaterialInGame, LevelThreeOfTheGamesHoleSceneStoresTheMaterialItsFloorShows) {
    testing_support::GameWorld g;
    engine::Object* weapons = g.assets.Instantiate("Services/WeaponManager");
    ASSERT_NE(weapons, nullptr);
    g.world->KeepAcrossScenes(weapons);
    GameConstants::SetCurrentLevel(3);
    ASSERT_TRUE(g.scenes.LoadSceneNow("level").ok());
    g.Frames(1);
    const ChangeMaterial* floor = g.world->FindObjectOfType<ChangeMaterial>();
    ASSERT_NE(floor, nullptr);
    ASSERT_GE(floor->materialArray.size(), 2u);  // the stored default is entry 1
    std::set<std::string> looks;
    for (const auto& m : floor->materialArray)
        looks.insert(std::to_string(m.color.r) + "," + std::to_string(m.color.g) + "," + std::to_string(m.color.b));
    EXPECT_EQ(looks.size(), floor->materialArray.size());
    EXPECT_EQ(g.world->FindObjectsOfType<ChangeMaterial>().size(), 1u);  // the level's floor alone
    ASSERT_TRUE(g.store.Has("Quagmora_currentMaterial"));
    const int stored = GameConstants::GetCurrentMaterial();
    ASSERT_GE(stored, 0);
    ASSERT_LT(stored, int(floor->materialArray.size()));
    EXPECT_EQ(floor->gameObject().GetComponent<engine::MeshRenderer>()->material.color,
              floor->materialArray[std::size_t(stored)].color);
}

}  // namespace
