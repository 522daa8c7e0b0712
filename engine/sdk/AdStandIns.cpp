#include "engine/sdk/AdStandIns.h"

#include "engine/core/World.h"

namespace engine {

// The mediation and app-open members take the presenter by reference, so it is declared, and
// therefore constructed, before them.
AdStandIns::AdStandIns(World& world, SdkEventQueue& queue, AdSettings adSettings)
    : settings(std::move(adSettings)), presenter(world, queue), mediation(queue, presenter), appOpen(queue, presenter) {
    world.SetService<AdSettings>(&settings);
    world.SetService<AdPresenter>(&presenter);
    world.SetService<MediationSdk>(&mediation);
    world.SetService<AppOpenSdk>(&appOpen);
    world.AddSystem(&presenter);
}

AdStandIns::~AdStandIns() = default;

}  // namespace engine
