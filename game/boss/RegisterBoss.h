#pragma once
// The boss fight's part of the game set-up: its component classes for assets to name, and its
// process statics back to their first values.
namespace engine {
class World;
}

namespace game {

void RegisterBoss(engine::World& world);
void ResetBossStatics();

}  // namespace game
