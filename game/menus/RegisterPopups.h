#pragma once
// The end-of-level popups (level completed, gem and skin claims) and the boss fight's projectile
// scripts (homing missiles, collision damage, straight mover, launcher, enemy marker): their
// component classes for assets to name, and the reset of the statics they keep (none yet).
namespace engine {
class World;
}

namespace game {

void RegisterPopups(engine::World& world);
void ResetPopupsStatics();

}  // namespace game
