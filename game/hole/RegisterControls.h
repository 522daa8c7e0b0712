#pragma once
// The hole's controls and the main menu overlay: the touch joystick, the magnet field and the
// pickup movers, and CanvasMainMenu. Registers their component classes for assets to name, and
// resets their process statics (they keep none today).
namespace engine {
class World;
}

namespace game {

void RegisterControls(engine::World& world);
void ResetControlsStatics();

}  // namespace game
