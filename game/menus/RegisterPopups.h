#pragma once
// The end-of-level popups (level completed, gem and skin claims): their component classes for
// assets to name, and the reset of the statics they keep (none yet). The projectile scripts
// register with the boss fight.
namespace engine {
class World;
}

namespace game {

void RegisterPopups(engine::World& world);
void ResetPopupsStatics();

}  // namespace game
