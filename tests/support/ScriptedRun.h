#pragma once
// ScriptedRun: the whole game in a fresh data directory, from the real launch scene, played by the
// scripted player through the player's own input path. Every game static is reset around it and
// the log stays off stderr; the directory goes with the run.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Runtime.h"
#include "app/ScriptedPlayer.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameSetup.h"

namespace testing_support {

class ScriptedRun {
public:
    // dirName: unique among the tests that run at once (the process id is added).
    explicit ScriptedRun(const std::string& dirName)
        : m_dir(std::filesystem::temp_directory_path() / (dirName + "-" + std::to_string(::getpid()))) {
        game::ResetAllStatics();
        std::filesystem::remove_all(m_dir);
        engine::Log::SetStderr(false);
    }
    ~ScriptedRun() {
        if (runtime && player) runtime->world().RemoveSystem(player.get());
        runtime.reset();
        player.reset();
        engine::Log::SetStderr(true);
        game::ResetAllStatics();
        std::filesystem::remove_all(m_dir);
    }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Starts the launch scene on a fresh store, which `seedStore` may fill before the player joins
    // (the hole scene reads it when it loads). False when the launch scene would not start.
    bool Start(std::uint64_t seed = 1, const std::function<void(engine::KeyValueStore&)>& seedStore = {}) {
        runtime = std::make_unique<app::Runtime>(app::RuntimeConfig{"", m_dir.string(), seed, 1.0 / 60});
        if (!runtime->Start(app::Runtime::kLaunchScene).ok()) return false;
        if (seedStore) seedStore(runtime->store());
        player = std::make_unique<app::ScriptedPlayer>(runtime->world());
        runtime->world().AddSystem(player.get());
        return true;
    }

    // Runs until pred holds or the run's clock passes the limit; true when pred held.
    bool RunUntil(const std::function<bool()>& pred, double limitSeconds) {
        while (runtime->runSeconds() < limitSeconds) {
            runtime->Frame();
            if (pred()) return true;
        }
        return false;
    }
    std::string Scene() const { return runtime->scenes().activeSceneName(); }
    const std::filesystem::path& dir() const { return m_dir; }

    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<app::ScriptedPlayer> player;

private:
    std::filesystem::path m_dir;
};

}  // namespace testing_support
