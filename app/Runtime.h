#pragma once
// Runtime: the whole game in one process without a window, as the bootstrap wires it, with its
// progress store in a file of the data directory. The three front ends (headless, window,
// screenshot) and the end-to-end tests all run the game through it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameBootstrap.h"
#include "app/Options.h"
#include "engine/base/Result.h"
#include "game/ScreenNames.h"

namespace engine {
class AudioBackend;
}

namespace app {

struct RuntimeConfig {
    std::string contentDir;  // empty: the game's own content
    std::string dataDir;     // where progress.sqlite and analytics.jsonl live; created if missing
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    engine::AudioBackend* audio = nullptr;  // the window's audio device, outliving the run; null: silent
    AdsMode ads = AdsMode::Watch;           // what the ad stand-ins do for every request
    bool playerClosesAds = false;           // a window: the player waits or presses Close
    std::optional<engine::LocalDateTime> now{};  // the local clock at the start; none: the machine's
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

    engine::World& world() { return *m_game.world; }
    engine::Assets& assets() { return m_game.assets; }
    engine::SceneManager& scenes() { return m_game.scenes; }
    engine::KeyValueStore& store() { return m_game.store; }
    engine::Platform& platform() { return m_game.platform; }
    engine::AdStandIns& ads() { return *m_game.ads; }
    const RuntimeConfig& config() const { return m_config; }
    // Seconds of the run's own clock: frames times the frame time, whatever the time scale.
    double runSeconds() const { return m_runSeconds; }

    static std::string DefaultContentDir();
    static std::string DefaultDataDir();
    // Where the renderer keeps its compiled shader between runs; empty when there is no home.
    static std::string DefaultCacheDir();
    static constexpr std::string_view kLaunchScene = game::kLaunchScene;

private:
    RuntimeConfig m_config;
    GameBootstrap m_game;
    double m_runSeconds = 0;
    bool m_shutDown = false;
};

}  // namespace app
