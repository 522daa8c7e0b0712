#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"

namespace game {

void RegisterHole(engine::World& world) { (void)world; }

void ResetHoleStatics() {}

}  // namespace game
