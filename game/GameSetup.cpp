#include "game/GameSetup.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Services.h"
#include "game/ads/RegisterAds.h"
#include "game/boss/RegisterBoss.h"
#include "game/hole/RegisterHole.h"
#include "game/menus/RegisterMenus.h"
#include "game/progress/RegisterProgress.h"

namespace game {

void SetUpGame(engine::World& world) {
    // Pulled pickups ("noColl") fall through the arena ("Default") into the hole, whose triggers
    // sit on "Hole" so that they still see them.
    // Projectiles ("Projectile") pass through one another: nothing in the fight needs them to meet,
    // and a hundred in flight would each sweep against all the others.
    world.AddLayer("noColl");
    world.AddLayer("Hole");
    world.AddLayer("Projectile");
    if (auto* physics = Find<engine::PhysicsWorld>(world)) {
        physics->SetLayerCollision("Default", "noColl", false);
        physics->SetLayerCollision("Projectile", "Projectile", false);
    }
    RegisterProgress(world);
    RegisterAds(world);
    RegisterHole(world);
    RegisterBoss(world);
    RegisterMenus(world);
}

void ResetAllStatics() {
    ResetProgressStatics();
    ResetAdsStatics();
    ResetHoleStatics();
    ResetBossStatics();
    ResetMenusStatics();
}

}  // namespace game
