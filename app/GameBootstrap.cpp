#include "app/GameBootstrap.h"

#include <utility>

#include "engine/sdk/AdStandIns.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "game/GameSetup.h"

namespace app {

GameBootstrap::GameBootstrap(GameBootstrapConfig config)
    : world(std::make_unique<engine::World>(config.seed)),
      assets(*world, std::move(config.contentDir)),
      scenes(*world, assets) {
    game::ResetAllStatics();
    platform.dataDir = std::move(config.dataDir);
    world->SetService<engine::Platform>(&platform);
    world->SetService<engine::KeyValueStore>(&store);
    world->SetService<engine::Assets>(&assets);
    world->SetService<engine::SceneManager>(&scenes);
    if (!config.inMemory) {
        m_autoSave = std::make_unique<engine::StoreAutoSave>(store);
        world->AddSystem(m_autoSave.get());
    }
    world->AddSystem(&scenes);
    modules = std::make_unique<EngineModules>(*world, EngineModulesOptions{config.audio});
    analytics = std::make_unique<engine::AnalyticsStandIns>(*world, config.inMemory ? nullptr : &platform);
    // Takes analytics->queue, so the analytics have to exist by now.
    ads = std::make_unique<engine::AdStandIns>(
        *world, analytics->queue, config.inMemory ? engine::AdSettings{} : engine::LoadAdSettings(platform.dataDir));
    game::SetUpGame(*world);
}

GameBootstrap::~GameBootstrap() {
    // Reset by hand, since members are destroyed in reverse order of declaration, which would take
    // the modules before the world.
    world.reset();
    modules.reset();
    game::ResetAllStatics();
}

}  // namespace app
