#include "game/GameSetup.h"

#include "engine/core/World.h"

namespace game {

void SetUpGame(engine::World& world) {
    world.AddLayer("noColl");
}

}  // namespace game
