/*
 * Assembles the world, its services, the engine modules and the game in the constructor, without
 * touching the store's file yet. Start then prepares the data directory, opens the store and loads
 * a scene, after which Frame may be called repeatedly until Shutdown quits the world.
 */
#include "app/Runtime.h"

#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "game/GameSetup.h"

namespace app {
namespace fs = std::filesystem;

Runtime::Runtime(RuntimeConfig config) : m_config(std::move(config)) {
    // Empty paths are resolved into m_config itself, so config() and later error messages show the
    // directories really used.
    if (m_config.contentDir.empty()) m_config.contentDir = DefaultContentDir();
    if (m_config.dataDir.empty()) m_config.dataDir = DefaultDataDir();
    m_world = std::make_unique<engine::World>(m_config.seed);
    m_store = std::make_unique<engine::KeyValueStore>();
    m_assets = std::make_unique<engine::Assets>(*m_world, m_config.contentDir);
    m_scenes = std::make_unique<engine::SceneManager>(*m_world, *m_assets);
    m_autoSave = std::make_unique<engine::StoreAutoSave>(*m_store);
    m_platform.dataDir = m_config.dataDir;
    // Services are published before the modules and the game are set up, so that code can already
    // look them up.
    m_world->SetService<engine::Platform>(&m_platform);
    m_world->SetService<engine::KeyValueStore>(m_store.get());
    m_world->SetService<engine::Assets>(m_assets.get());
    m_world->SetService<engine::SceneManager>(m_scenes.get());
    m_world->AddSystem(m_autoSave.get());
    m_world->AddSystem(m_scenes.get());
    m_modules = std::make_unique<EngineModules>(*m_world, EngineModulesOptions{m_config.deviceAudio});
    m_analytics = std::make_unique<engine::AnalyticsStandIns>(*m_world, &m_platform);
    game::SetUpGame(*m_world);
}

Runtime::~Runtime() {
    Shutdown();
    // m_world is declared before the objects it points to, so default member destruction would
    // destroy it after them.
    m_world.reset();  // objects go first: their destroy callbacks may still use the services
}

engine::Result<void> Runtime::Start(std::string_view scene) {
    std::error_code ec;
    fs::create_directories(m_config.dataDir, ec);
    if (ec) return engine::Fail("can't create the data directory " + m_config.dataDir + ": " + ec.message());
    // The directory has to exist by now, since SQLite creates a missing database file but not its
    // parent directories.
    if (auto r = m_store->Open(m_config.dataDir + "/progress.sqlite"); !r) return r;
    if (!m_assets->Exists(scene, engine::AssetKind::Scene))
        return engine::Fail("no scene \"" + std::string(scene) + "\" in " + m_config.contentDir + "/scenes");
    return m_scenes->LoadSceneNow(scene);
}

void Runtime::Frame() { Frame(m_config.frameTime); }

void Runtime::Frame(double realDelta) {
    m_world->Frame(realDelta);
    m_runSeconds += realDelta;
}

void Runtime::Shutdown() {
    // The destructor calls this again after a front end already has; the flag makes the second
    // call do nothing.
    if (m_shutDown) return;
    m_shutDown = true;
    m_world->Quit();
}

std::string Runtime::DefaultContentDir() {
    // A variable that is set but empty counts as unset, here and in DefaultDataDir.
    if (const char* env = std::getenv("QUAGMORA_CONTENT"); env && *env) return env;
    return QUAGMORA_CONTENT_DIR;
}

std::string Runtime::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quagmora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quagmora";
    return "./quagmora-data";
}

}  // namespace app
