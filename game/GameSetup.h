#pragma once
// SetUpGame: registers the game's component classes (with their creation order) and its named
// layers in a world, so that assets can name them.
namespace engine {
class World;
}

namespace game {

void SetUpGame(engine::World& world);

}  // namespace game
