#pragma once
// GameBootstrap: the game wired into one world, the one way the program (Runtime) and the game's
// tests (GameWorld) build it: the platform, the progress store, content, scenes, the engine
// modules, the analytics stand-ins and the game's classes, every game static back at its first
// value. It takes the game down in the one safe order: the world's objects first (their destroy
// callbacks still use the services), then the engine modules, then the game's statics, then the
// rest.
// Headless: it links no window and no audio device; a front end that has one passes its backend.
#include <cstdint>
#include <memory>
#include <string>

#include "app/EngineModules.h"
#include "engine/assets/Assets.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreAutoSave.h"

namespace engine {
class AudioBackend;
struct AnalyticsStandIns;
struct AdStandIns;
}

namespace app {

struct GameBootstrapConfig {
    std::string contentDir;
    std::string dataDir = ".";  // the Platform's: where the store's file and the analytics log go
    std::uint64_t seed = 1;
    // Nothing reaches the data directory: the store stays in memory with no automatic save and
    // the analytics events stay in memory (the tests). Otherwise the store saves itself once
    // opened and the events also go to the analytics log (the program).
    bool inMemory = false;
    // Where sound goes (the window's audio device), outliving the bootstrap; null: silent.
    engine::AudioBackend* audio = nullptr;
};

class GameBootstrap {
public:
    explicit GameBootstrap(GameBootstrapConfig config);
    ~GameBootstrap();
    GameBootstrap(const GameBootstrap&) = delete;
    GameBootstrap& operator=(const GameBootstrap&) = delete;

    engine::Platform platform;
    engine::KeyValueStore store;
    std::unique_ptr<engine::World> world;
    engine::Assets assets;
    engine::SceneManager scenes;
    std::unique_ptr<EngineModules> modules;
    std::unique_ptr<engine::AnalyticsStandIns> analytics;
    std::unique_ptr<engine::AdStandIns> ads;  // its settings from the data directory's settings.json

private:
    std::unique_ptr<engine::StoreAutoSave> m_autoSave;  // the program's only
};

}  // namespace app
