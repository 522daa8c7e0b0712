/*
 * Registers WeaponManager in service order and leaves the reset to the class, which knows the
 * order its statics need.
 */
#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"
#include "game/progress/WeaponManager.h"

namespace game {

void RegisterWeapons(engine::World& world) { world.registry().Register<WeaponManager>(kServiceOrder); }

void ResetWeaponsStatics() { WeaponManager::ResetStatics(); }

}  // namespace game
