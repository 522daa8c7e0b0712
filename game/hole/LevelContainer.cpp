/*
 * Names the level values an arena asset can set, and gives the two numeric ones their allowed
 * ranges.
 */
#include "game/hole/LevelContainer.h"

#include <cstdint>

#include "game/boss/BossMananger.h"

namespace game {

void LevelContainer::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "weaponsInlevel", weaponsInlevel);
    engine::Field(v, "bossHealth", bossHealth, {0, kMaxBossHealth});  // copied into the boss asset
    engine::Field(v, "numberOfObjects", numberOfObjects, {0, INT32_MAX});
    engine::Field(v, "weaponPositions", weaponPositions);
}

}  // namespace game
