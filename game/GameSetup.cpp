#include "game/GameSetup.h"

#include "engine/core/World.h"
#include "game/Registration.h"
#include "game/ads/AdConstants.h"
#include "game/progress/GameConstants.h"

namespace game {

void SetUpGame(engine::World& world) {
    world.AddLayer("noColl");
    RegisterProgressServices(world);
    RegisterSound(world);
    RegisterWeapons(world);
    RegisterAnalytics(world);
    RegisterHole(world);
}

void ResetAllStatics() {
    GameConstants::ResetStatics();
    AdConstants::Reset();
    ResetProgressServicesStatics();
    ResetSoundStatics();
    ResetWeaponsStatics();
    ResetAnalyticsStatics();
    ResetHoleStatics();
}

}  // namespace game
