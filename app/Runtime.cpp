/*
 * Runs the game on the program's own directories and clock. The constructor fills in default
 * directories, builds the game, scripts the ad answers and sets the local time. Start checks the
 * scenes before it creates the data directory and opens the store, and loads the first scene last.
 * Frame advances the world and the run's clock together, and Shutdown quits the world once,
 * whether a front end or the destructor calls it.
 */
#include "app/Runtime.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/sdk/AdStandIns.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// Applied as m_config is set, so the store's path and the error texts in Start use the real
// directories.
RuntimeConfig WithDefaults(RuntimeConfig config) {
    if (config.contentDir.empty()) config.contentDir = Runtime::DefaultContentDir();
    if (config.dataDir.empty()) config.dataDir = Runtime::DefaultDataDir();
    return config;
}

// The same answer for every request of the run, of every ad kind.
void ApplyAdsMode(engine::AdStandIns& ads, AdsMode mode, bool playerCloses) {
    engine::AdRequestScript script;
    script.fill = mode != AdsMode::NoFill;
    // Fail keeps fill true, so the ad loads and only its showing goes wrong; NoFill already stops
    // at the load.
    script.showFails = mode == AdsMode::Fail;
    // playerCloses outranks Skip and Watch, while fill and showFails still follow the mode.
    script.viewer = playerCloses ? engine::AdViewer::Player
                    : mode == AdsMode::Skip ? engine::AdViewer::Skip
                                            : engine::AdViewer::Watch;
    for (const engine::AdFormat f : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded,
                                     engine::AdFormat::Offerwall, engine::AdFormat::Banner})
        ads.mediation.Script(f, script);
    engine::AppOpenSdk::LoadScript appOpen;
    appOpen.fill = script.fill;
    appOpen.viewer = script.viewer;
    ads.appOpen.Script(appOpen);
    ads.appOpen.SetShowFails(script.showFails);
}

// $<variable>/quagmora, else ~/<underHome>/quagmora; empty with neither set.
std::string UserDir(const char* variable, const char* underHome) {
    // A variable set to an empty text counts as unset. With only HOME=/home/me, the data directory
    // becomes /home/me/.local/share/quagmora.
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return std::string(xdg) + "/quagmora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/" + underHome + "/quagmora";
    return "";
}

}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : m_config(WithDefaults(std::move(config))),
      m_game({.contentDir = m_config.contentDir,
              .dataDir = m_config.dataDir,
              .seed = m_config.seed,
              .inMemory = false,
              .audio = m_config.audio}) {
    ApplyAdsMode(*m_game.ads, m_config.ads, m_config.playerClosesAds);
    m_game.world->time().SetLocalStart(m_config.now.value_or(engine::MachineLocalNow()));
}

Runtime::~Runtime() { Shutdown(); }

engine::Result<void> Runtime::Start(std::string_view scene) {
    // Before anything is written: a run that can't start leaves no store behind.
    if (!m_game.assets.Exists(scene, engine::AssetKind::Scene))
        return engine::Fail("no scene \"" + std::string(scene) + "\" in " + m_config.contentDir + "/scenes");
    if (auto r = m_game.scenes.CheckFallbackScene(); !r) return r;
    std::error_code ec;
    fs::create_directories(m_config.dataDir, ec);
    if (ec) return engine::Fail("can't create the data directory " + m_config.dataDir + ": " + ec.message());
    if (auto r = m_game.store.Open(m_config.dataDir + "/progress.sqlite"); !r) return r;
    return m_game.scenes.LoadSceneNow(scene);
}

void Runtime::Frame() { Frame(m_config.frameTime); }

void Runtime::Frame(double realDelta) {
    m_game.world->Frame(realDelta);
    // Adds the step it was given, not measured time, so 120 frames of 1/60 s make 2 s.
    m_runSeconds += realDelta;
}

void Runtime::Shutdown() {
    if (m_shutDown) return;
    // Set before Quit, so a second call, such as the destructor's after a front end's own, does
    // nothing.
    m_shutDown = true;
    m_game.world->Quit();
}

std::string Runtime::DefaultContentDir() {
    if (const char* env = std::getenv("QUAGMORA_CONTENT"); env && *env) return env;
    return QUAGMORA_CONTENT_DIR;
}

std::string Runtime::DefaultDataDir() {
    const std::string dir = UserDir("XDG_DATA_HOME", ".local/share");
    return dir.empty() ? "./quagmora-data" : dir;
}

// Unlike the data directory, this has no fallback: the caller gets an empty text when neither
// variable is set.
std::string Runtime::DefaultCacheDir() { return UserDir("XDG_CACHE_HOME", ".cache"); }

}  // namespace app
