#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"

namespace game {

void RegisterWeapons(engine::World& world) { (void)world; }

void ResetWeaponsStatics() {}

}  // namespace game
