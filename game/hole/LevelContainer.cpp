/*
 * Passes the level's data to a field visitor by name; spawn groups list their own values the same
 * way.
 */
#include "game/hole/LevelContainer.h"

namespace game {

void LevelContainer::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "weaponsInlevel", weaponsInlevel);
    engine::Field(v, "bossHealth", bossHealth);
    engine::Field(v, "numberOfObjects", numberOfObjects);
    engine::Field(v, "weaponPositions", weaponPositions);
}

}  // namespace game
