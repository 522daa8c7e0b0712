#pragma once
// LevelContainer: the level data on the root of every level arena: the weapon types present, the
// boss's health, the number of pickups and the spawn points grouped by weapon. Every value is set
// when the level is authored and only read while playing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/progress/WeaponType.h"

namespace game {

// The level authoring tool's records. The tool builds them from the pickups a designer places;
// the game reads them from the arena.
struct LevelSpawner {
    // One spawn group: the points where one weapon's pickups appear.
    struct WeaponsPositions {
        weaponType type = weaponType::Gun;
        std::string weaponTag;                             // the weapon's pickup tag
        std::vector<engine::Ref<engine::Object>> positions;  // points inside the arena; world positions used

        void Fields(engine::FieldVisitor& v) {
            engine::Field(v, "type", type);
            engine::Field(v, "weaponTag", weaponTag);
            engine::Field(v, "positions", positions);
        }
    };
};

class LevelContainer : public engine::Component {
    QM_COMPONENT(LevelContainer)
public:
    std::vector<weaponType> weaponsInlevel;  // one entry per spawn group, in group order
    float bossHealth = 0;                    // also the maximum of the hole phase's progress bar
    int numberOfObjects = 0;                 // pickups in the arena; swallowing them all ends the phase
    std::vector<LevelSpawner::WeaponsPositions> weaponPositions;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
