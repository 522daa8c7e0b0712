#pragma once
// The hole subsystem's part of the game set-up: level loading, the hole phase, the touch joystick,
// the magnet field and the pickup movers. Registers their component classes for assets to name
// and resets their process statics to first values.
namespace engine {
class World;
}

namespace game {

void RegisterHole(engine::World& world);
void ResetHoleStatics();

}  // namespace game
