#include "game/GameSetup.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/ScreenNames.h"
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
    // A scene that can't be loaded (the boss fight, a designer's launch target) must not strand
    // the player: the main menu and hole phase are played instead.
    if (auto* scenes = Find<engine::SceneManager>(world)) scenes->SetFallbackScene(std::string(kLevelScene));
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
