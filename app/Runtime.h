#pragma once
// Runtime: the whole game in one process without a window: the world, content, scenes and the
// progress store, with the game's classes registered. The headless runner, the window front end
// and the end-to-end tests all run the game through it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/EngineModules.h"
#include "engine/assets/Assets.h"
#include "engine/core/Result.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreAutoSave.h"
#include "game/ScreenNames.h"

namespace engine {
struct AnalyticsStandIns;
}

namespace app {

struct RuntimeConfig {
    std::string contentDir;  // empty: the game's own content
    std::string dataDir;     // where progress.sqlite and analytics.jsonl live; created if missing
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    bool deviceAudio = false;  // sound through the audio device (the window) instead of the silent backend
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();  // quits (the store saves) if Shutdown wasn't called
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Opens the store and loads the first scene.
    [[nodiscard]] engine::Result<void> Start(std::string_view scene);
    // One frame of frameTime on the virtual clock (or of the given real time).
    void Frame();
    void Frame(double realDelta);
    void Shutdown();

    engine::World& world() { return *m_world; }
    engine::Assets& assets() { return *m_assets; }
    engine::SceneManager& scenes() { return *m_scenes; }
    engine::KeyValueStore& store() { return *m_store; }
    engine::Platform& platform() { return m_platform; }
    const RuntimeConfig& config() const { return m_config; }
    // Seconds of the run's own clock: frames times the frame time, whatever the time scale.
    double runSeconds() const { return m_runSeconds; }

    static std::string DefaultContentDir();
    static std::string DefaultDataDir();
    static constexpr std::string_view kLaunchScene = game::kLaunchScene;

private:
    RuntimeConfig m_config;
    engine::Platform m_platform;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::KeyValueStore> m_store;
    std::unique_ptr<engine::Assets> m_assets;
    std::unique_ptr<engine::SceneManager> m_scenes;
    std::unique_ptr<engine::StoreAutoSave> m_autoSave;
    std::unique_ptr<EngineModules> m_modules;
    std::unique_ptr<engine::AnalyticsStandIns> m_analytics;  // the analytics SDK stand-ins, their event queue
    double m_runSeconds = 0;
    bool m_shutDown = false;
};

}  // namespace app
