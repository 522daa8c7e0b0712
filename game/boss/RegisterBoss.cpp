/*
 * Enters the boss fight's component classes in a world's registry, each with a creation order, and
 * separately resets the state those classes keep per process. BossHandler alone uses
 * kHandlerOrder; the other classes share kDefaultOrder.
 */
#include "game/boss/RegisterBoss.h"

#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/boss/BossAi.h"
#include "game/boss/BossCanvas.h"
#include "game/boss/BossHandler.h"
#include "game/boss/BossMananger.h"
#include "game/boss/Canon.h"
#include "game/boss/Ennemy.h"
#include "game/boss/Gun.h"
#include "game/boss/GunEvent.h"
#include "game/boss/MoveTarget.h"
#include "game/boss/ObjectThrower.h"
#include "game/boss/ProjectileLaunch.h"
#include "game/boss/ProjectileMover.h"
#include "game/boss/SmartMissile2D.h"
#include "game/boss/SmartMissile3D.h"
#include "game/boss/ThrowScript.h"
#include "game/boss/ThrowingTutorial.h"
#include "game/boss/Trajectory.h"
#include "game/boss/damage.h"

namespace game {

// A new boss component needs its own line here before assets can name it.
void RegisterBoss(engine::World& world) {
    auto& registry = world.registry();
    registry.Register<BossMananger>(kDefaultOrder);
    registry.Register<BossCanvas>(kDefaultOrder);
    registry.Register<Gun>(kDefaultOrder);
    registry.Register<GunEvent>(kDefaultOrder);
    // Looks up the level loader and instantiates the boss while the scene is being created.
    registry.Register<BossHandler>(kHandlerOrder);
    // Projectiles and their launcher.
    registry.Register<damage>(kDefaultOrder);
    registry.Register<ProjectileMover>(kDefaultOrder);
    registry.Register<ProjectileLaunch>(kDefaultOrder);
    // Only the two concrete missiles are registered; their shared SmartMissile base is abstract
    // and cannot be created.
    registry.Register<SmartMissile3D>(kDefaultOrder);
    registry.Register<SmartMissile2D>(kDefaultOrder);
    registry.Register<Canon>(kDefaultOrder);
    registry.Register<Ennemy>(kDefaultOrder);
    // The simple enemy and the throwing helpers designers place in scenes.
    registry.Register<BossAi>(kDefaultOrder);
    // ThrowScript launches through the ThrowingTutorial on its projectile, so a scene that uses
    // the first needs both registered.
    registry.Register<ThrowScript>(kDefaultOrder);
    registry.Register<ThrowingTutorial>(kDefaultOrder);
    registry.Register<ObjectThrower>(kDefaultOrder);
    registry.Register<Trajectory>(kDefaultOrder);
    registry.Register<MoveTarget>(kDefaultOrder);
}

// Takes no world because statics belong to the process and outlive any single world.
void ResetBossStatics() {
    BossMananger::Reset();
    Gun::ResetStatics();
}

}  // namespace game
