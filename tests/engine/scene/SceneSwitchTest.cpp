/*
 * Drives the scene manager through a real world, with small JSON scenes written to a temporary
 * directory. Components created by the loader write their callbacks to a shared journal, so the
 * tests can check the order of teardown and creation. A switch is requested with LoadScene and
 * takes effect at the end of the next Frame, whereas LoadSceneNow sets up the starting scene
 * directly. The remaining tests cover failed loads, with and without a fallback scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Recorder.h"

namespace fs = std::filesystem;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

Journal* g_journal = nullptr;  // the components below are made by the loader, so they find it here

struct SceneRecorder : Recorder {
    QM_COMPONENT(SceneRecorder)
public:
    // The loader constructs components without arguments, so the journal must be set in the global
    // before a scene loads. Each component then holds its own copy of the pointer.
    SceneRecorder() { journal = g_journal; }
};

// Asks for its object to outlive scene switches. The request is made in Start, so it only counts
// once Start has run; the first test steps a frame before switching.
struct Keeper : engine::Component {
    QM_COMPONENT(Keeper)
public:
    void Start() override { world().KeepAcrossScenes(&gameObject()); }
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal = &m_journal;
        m_dir = fs::temp_directory_path() / ("qm-scenes-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "scenes");
        Write("First", R"({"objects": [
            {"name": "old", "components": [{"type": "SceneRecorder"}]},
            {"name": "kept", "components": [{"type": "SceneRecorder"}, {"type": "Keeper"}]}]})");
        Write("Second", R"({"objects": [{"name": "new", "components": [{"type": "SceneRecorder"}]}]})");
        // "Nope" is never registered, so this file exists and parses but can't be built.
        // "Nowhere", used by the tests, has no file at all.
        Write("Broken", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
        // Types must be registered before a scene naming them is loaded.
        m_world.registry().Register<SceneRecorder>();
        m_world.registry().Register<Keeper>();
        m_world.AddSystem(&m_scenes);
    }
    void TearDown() override {
        m_world.RemoveSystem(&m_scenes);  // the scene manager goes before the world does
        fs::remove_all(m_dir);
        g_journal = nullptr;
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir / "scenes" / (name + ".json")) << text; }

    // Declared before the world and so destroyed after it, which keeps the recorders' pointers
    // valid while the world goes down.
    Journal m_journal;
    fs::path m_dir;
    engine::World m_world;
    // Members are initialised before SetUp assigns m_dir, so the same path is worked out again
    // here. The two expressions must stay equal, or assets would look in another directory.
    engine::Assets m_assets{m_world, (fs::temp_directory_path() / ("qm-scenes-" + std::to_string(::getpid()))).string()};
    engine::SceneManager m_scenes{m_world, m_assets};
};

}  // namespace

TEST_F(SceneFixture, SwitchAtFrameEndOldDestroyedBeforeNewCreatedKeptSurvive) {
    ASSERT_TRUE(m_scenes.LoadSceneNow("First").ok());
    m_world.Frame(1.0 / 60);
    // Drops the callbacks of loading and the first frame, leaving only those of the switch.
    m_journal.clear();

    m_scenes.LoadScene("Second");
    EXPECT_EQ(m_scenes.activeSceneName(), "First");  // not before the end of the frame
    m_world.Frame(1.0 / 60);
    EXPECT_EQ(m_scenes.activeSceneName(), "Second");

    // The frame's own updates, then the old scene's callbacks, then the new scene's creation.
    const auto at = [&](const std::string& e) {
        // Gives the position of the first matching entry, or the journal's size when there is
        // none.
        return std::find(m_journal.begin(), m_journal.end(), e) - m_journal.begin();
    };
    EXPECT_LT(at("old.Update"), at("old.OnDisable"));
    EXPECT_LT(at("old.OnDisable"), at("old.OnDestroy"));
    EXPECT_LT(at("old.OnDestroy"), at("new.Awake"));
    EXPECT_LT(at("new.Awake"), at("new.OnEnable"));
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "kept.OnDestroy"), 0);
    EXPECT_NE(m_world.Find("kept"), nullptr);
    EXPECT_EQ(m_world.Find("old"), nullptr);
}

TEST_F(SceneFixture, MissingOrBrokenSceneIsAnErrorAndTheCurrentSceneStays) {
    ASSERT_TRUE(m_scenes.LoadSceneNow("First").ok());
    // A failed load leaves "First" running, so the second name starts from the same state without
    // a reload.
    for (const char* name : {"Nowhere", "Broken"}) {
        SCOPED_TRACE(name);
        // Made anew in each round, so an error from the round before can't satisfy the check.
        engine::LogCapture log;
        m_scenes.LoadScene(name);
        m_world.Frame(1.0 / 60);
        EXPECT_TRUE(log.ContainsError(name));
        EXPECT_EQ(m_scenes.activeSceneName(), "First");
        EXPECT_NE(m_world.Find("old"), nullptr);
    }
}

TEST_F(SceneFixture, WithAFallbackAMissingOrBrokenScenePlaysItInsteadWithOneErrorLine) {
    m_scenes.SetFallbackScene("Second");
    const struct {
        const char* name;
        std::string file;  // the error line names it
    } cases[] = {
        {"Nowhere", (m_dir / "scenes" / "Nowhere.json").string()},
        {"Broken", (m_dir / "scenes" / "Broken.json").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round ended in "Second", so the starting scene has to be loaded again.
        ASSERT_TRUE(m_scenes.LoadSceneNow("First").ok());
        engine::LogCapture log;
        m_scenes.LoadScene(c.name);
        m_world.Frame(1.0 / 60);
        EXPECT_EQ(m_scenes.activeSceneName(), "Second");
        EXPECT_NE(m_world.Find("new"), nullptr);
        EXPECT_EQ(m_world.Find("old"), nullptr);
        EXPECT_EQ(log.Count(""), log.Count("Loaded scene") + 1);  // one line besides the load
        EXPECT_TRUE(log.ContainsError(c.file));
        EXPECT_TRUE(log.ContainsError("playing \"Second\" instead"));
    }
}

// The check reports a bad fallback with its file path. Requesting that same scene afterwards must
// not fall back to itself: the switch is dropped and "First" keeps running.
TEST_F(SceneFixture, ABrokenFallbackIsRefusedAtTheCheckAndNeverLoadedForItself) {
    for (const char* fallback : {"Broken", "Nowhere"}) {
        SCOPED_TRACE(fallback);
        m_scenes.SetFallbackScene(fallback);
        const auto checked = m_scenes.CheckFallbackScene();
        ASSERT_FALSE(checked.ok());
        EXPECT_NE(checked.error().find((m_dir / "scenes").string() + "/" + fallback + ".json"), std::string::npos)
            << checked.error();

        ASSERT_TRUE(m_scenes.LoadSceneNow("First").ok());
        engine::LogCapture log;
        m_scenes.LoadScene(fallback);
        m_world.Frame(1.0 / 60);
        EXPECT_EQ(m_scenes.activeSceneName(), "First");
        EXPECT_NE(m_world.Find("old"), nullptr);
        EXPECT_TRUE(log.ContainsError("staying in \"First\""));
    }
    // Once checked, the fallback is built from memory: losing its file later can't strand a run.
    m_scenes.SetFallbackScene("Second");
    EXPECT_TRUE(m_scenes.CheckFallbackScene().ok());
    fs::remove(m_dir / "scenes" / "Second.json");
    // The missing scene triggers the fallback, whose file was just deleted, so only the copy kept
    // by the check can supply "new".
    m_scenes.LoadScene("Nowhere");
    m_world.Frame(1.0 / 60);
    EXPECT_EQ(m_scenes.activeSceneName(), "Second");
    EXPECT_NE(m_world.Find("new"), nullptr);
}
