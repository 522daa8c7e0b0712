#pragma once
// The game's two entry points for a program or a test: SetUpGame registers every subsystem's
// component classes (with their creation order) and the named layers in a world, so that assets
// can name them, and the scene played when another can't be loaded; ResetAllStatics brings every subsystem's process statics back to first values.
namespace engine {
class World;
}

namespace game {

void SetUpGame(engine::World& world);
void ResetAllStatics();

}  // namespace game
