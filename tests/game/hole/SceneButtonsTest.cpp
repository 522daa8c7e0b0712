// The scene buttons of GameplayCanvas: restart reloads the scene it is in, the boss button jumps
// to the boss scene whatever the hole phase is doing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/support/GameWorld.h"

namespace {

namespace fs = std::filesystem;

// Runs against a scene directory of its own, written before the world is built and deleted
// afterwards.
class SceneButtons : public ::testing::Test {
protected:
    SceneButtons() : m_dir(MakeDir()), g(m_dir.string()) {}
    ~SceneButtons() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(m_dir, ec);
    }

    static fs::path MakeDir() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running side by side, the counter separates
        // fixtures within one.
        const fs::path dir =
            fs::temp_directory_path() / ("quagmora-buttons-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        const std::string canvas = R"({"objects": [{"name": "Canvas", "components": [{"type": "GameplayCanvas"}],
            "children": [
              {"name": "Restart", "components": [{"type": "Button",
                 "onClick": [{"target": "Canvas", "component": "GameplayCanvas", "method": "OnRestart"}]}]},
              {"name": "Boss", "components": [{"type": "Button",
                 "onClick": [{"target": "Canvas", "component": "GameplayCanvas", "method": "OnBossLevel"}]}]}]}]})";
        // Each stream is a temporary, so its file is flushed and closed before the next statement.
        std::ofstream(dir / "scenes" / "level.json") << canvas;
        std::ofstream(dir / "scenes" / "Menu.json") << canvas;
        std::ofstream(dir / "scenes" / "BossFight_Level.json") << R"({"objects": [{"name": "Arena"}]})";
        return dir;
    }

    void Click(const char* button) {
        engine::Object* o = g.world->Find(button);
        ASSERT_NE(o, nullptr);
        o->GetComponent<engine::Button>()->Click();
        g.Frames(1);  // the switch happens at the end of the frame
    }

    // Must stay declared before g: members are initialised in declaration order, and g is built
    // from this path.
    fs::path m_dir;
    testing_support::GameWorld g;
};

TEST_F(SceneButtons, RestartReloadsTheActiveSceneAndTheBossButtonLoadsTheBossScene) {
    // Two scenes with the same canvas show that restart follows the active scene and not a fixed
    // name.
    for (const char* scene : {"level", "Menu"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(g.scenes.LoadSceneNow(scene).ok());
        g.Frames(1);
        // A restart leaves the scene name as it was, so the load count is what proves that it
        // happened.
        const int loads = g.scenes.scenesLoaded();
        Click("Restart");
        EXPECT_EQ(g.scenes.activeSceneName(), scene);
        EXPECT_EQ(g.scenes.scenesLoaded(), loads + 1);
        Click("Boss");
        EXPECT_EQ(g.scenes.activeSceneName(), "BossFight_Level");
        EXPECT_NE(g.world->Find("Arena"), nullptr);
    }
}

}  // namespace
