#pragma once
// The progress subsystem's part of the game set-up: the store's flags, the menu loader, the
// singletons, the displays, the launch scripts, sound, haptics and the weapon registry. Registers
// their component classes for assets to name and resets their process statics to first values.
namespace engine {
class World;
}

namespace game {

void RegisterProgress(engine::World& world);
void ResetProgressStatics();

}  // namespace game
