#pragma once
// GameWorld: a fresh world with the game's classes registered, an in-memory store as its progress
// store and every game static back at its first value. For scene tests of game components; the
// content directory is the game's own unless another is given.
#include <memory>
#include <string>

#include "app/EngineModules.h"
#include "engine/assets/Assets.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameSetup.h"

namespace testing_support {

class GameWorld {
public:
    explicit GameWorld(std::string contentDir = QUAGMORA_CONTENT_DIR, std::uint64_t seed = 1)
        : world(std::make_unique<engine::World>(seed)),
          assets(*world, std::move(contentDir)),
          scenes(*world, assets) {
        game::ResetAllStatics();
        world->SetService<engine::Platform>(&platform);
        world->SetService<engine::KeyValueStore>(&store);
        world->SetService<engine::Assets>(&assets);
        world->SetService<engine::SceneManager>(&scenes);
        world->AddSystem(&scenes);
        modules = std::make_unique<app::EngineModules>(*world);
        analytics = std::make_unique<engine::AnalyticsStandIns>(*world, nullptr);  // events in memory only
        game::SetUpGame(*world);
    }
    ~GameWorld() {
        world.reset();  // objects' destroy callbacks may still use the services below
        modules.reset();
        game::ResetAllStatics();
    }

    // Runs frames of dt seconds until `seconds` of the run's clock have passed.
    void Run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t + dt * 0.5 < seconds; t += dt) world->Frame(dt);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }

    engine::Platform platform;  // dataDir ".": set it before anything writes files
    engine::KeyValueStore store;
    std::unique_ptr<engine::World> world;
    engine::Assets assets;
    engine::SceneManager scenes;
    std::unique_ptr<app::EngineModules> modules;
    std::unique_ptr<engine::AnalyticsStandIns> analytics;  // outlives the world
};

}  // namespace testing_support
