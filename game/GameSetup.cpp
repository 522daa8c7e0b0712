#include "game/GameSetup.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Registration.h"
#include "game/Services.h"
#include "game/ads/AdConstants.h"
#include "game/boss/RegisterBoss.h"
#include "game/hole/RegisterControls.h"
#include "game/menus/RegisterPopups.h"
#include "game/progress/GameConstants.h"

namespace game {

void SetUpGame(engine::World& world) {
    // Pulled pickups ("noColl") fall through the arena ("Default") into the hole, whose triggers
    // sit on "Hole" so that they still see them.
    world.AddLayer("noColl");
    world.AddLayer("Hole");
    if (auto* physics = Find<engine::PhysicsWorld>(world)) physics->SetLayerCollision("Default", "noColl", false);
    RegisterProgressServices(world);
    RegisterSound(world);
    RegisterWeapons(world);
    RegisterAnalytics(world);
    RegisterHole(world);
    RegisterControls(world);
    RegisterBoss(world);
    RegisterPopups(world);
}

void ResetAllStatics() {
    GameConstants::ResetStatics();
    AdConstants::Reset();
    ResetProgressServicesStatics();
    ResetSoundStatics();
    ResetWeaponsStatics();
    ResetAnalyticsStatics();
    ResetHoleStatics();
    ResetControlsStatics();
    ResetBossStatics();
    ResetPopupsStatics();
}

}  // namespace game
