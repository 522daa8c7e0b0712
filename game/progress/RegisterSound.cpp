#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"

namespace game {

void RegisterSound(engine::World& world) { (void)world; }

void ResetSoundStatics() {}

}  // namespace game
