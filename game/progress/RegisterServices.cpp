#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"

namespace game {

void RegisterProgressServices(engine::World& world) { (void)world; }

void ResetProgressServicesStatics() {}

}  // namespace game
