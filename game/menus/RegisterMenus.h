#pragma once
// The menus subsystem's part of the game set-up: the main menu, the revive and tutorial popups and
// the end-of-level popups (level completed, gem and skin claims). Registers their component
// classes for assets to name and resets their process statics to first values.
namespace engine {
class World;
}

namespace game {

void RegisterMenus(engine::World& world);
void ResetMenusStatics();

}  // namespace game
