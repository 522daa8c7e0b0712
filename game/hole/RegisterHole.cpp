#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelManager.h"

namespace game {

void RegisterHole(engine::World& world) {
    world.registry().Register<LevelManager>(kServiceOrder);
    world.registry().Register<LevelContainer>(kDefaultOrder);
}

void ResetHoleStatics() { LevelManager::ResetStatics(); }

}  // namespace game
