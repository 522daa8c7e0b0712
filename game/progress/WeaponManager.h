#pragma once
// WeaponManager: the weapon registry. Its designer-set catalogue describes every weapon and its
// variants; its two lists name the weapons of the current level and the weapons caught in the
// hole phase, and its fight states carry their ammunition from the hole scene into the boss
// scene. One registered instance; a second copy destroys its own object at creation.
//
// The lists and the fire buttons name weapons by type, and every reader resolves the type through
// the registry on each use, so growing or rebuilding the catalogue leaves nothing dangling. A
// type's catalogue record (what the designer set, and the damage the power upgrade raises for the
// rest of the process) is apart from its fight state (what the current level and its fight made of
// the weapon): there is one state per type, so a counter written through one list is seen through
// the other. A state lives as long as the registry; only the end of a fight (EndFight) clears it,
// so a reload of the hole scene keeps what was caught before it.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/progress/SoundManager.h"
#include "game/progress/WeaponType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class WeaponManager : public engine::Component {
    QM_COMPONENT(WeaponManager)
public:
    // One variant of a weapon: its asset (pickup or projectile) and its damage.
    struct WeaponProperities {  // spelled so on purpose
        engine::PrefabRef weaponPrefab;
        float damage = 0;

        void Fields(engine::FieldVisitor& v) {
            engine::Field(v, "weaponPrefab", weaponPrefab);
            engine::Field(v, "damage", damage);
        }
    };

    // One weapon of the catalogue: designer-set, apart from its state in a fight.
    struct Weapons {
        using weaponType = game::weaponType;

        std::string weaponName;  // a label; no code reads it
        SoundManager::Sound_States soundState{};
        weaponType type = weaponType::Gun;
        std::vector<WeaponProperities> weaponLevelPrefab;  // per variant: the pickup and its damage
        std::vector<WeaponProperities> projectiles;        // per variant: the projectile (damage unused)
        std::string weaponTag;  // the tag every pickup of this weapon carries
        float fireRate = 1;        // shots per second
        float distanceFactor = 0;  // spread of shot spawn points in y and z
        std::vector<engine::SpriteRef> weaponSprites;  // per variant: the icon

        // The selected variant's entry (GetCurrentWeaponSelected of this type) of one variant
        // array. A stored variant outside the array uses variant 0 and writes an error line;
        // nullptr (with an error line) when the array is empty.
        WeaponProperities* SelectedWeaponLevelPrefab();
        WeaponProperities* SelectedProjectile();
        const engine::SpriteRef* SelectedSprite() const;
        // The index into an array of `count` entries that the stored selection names: the stored
        // variant when it lies inside, else 0 with an error line naming `arrayName`.
        int SelectedVariantWithin(std::size_t count, std::string_view arrayName) const;

        void Fields(engine::FieldVisitor& v);
    };

    // What the current level and its fight have made of one weapon type.
    struct FightState {
        bool isCollected = false;  // caught at least once in the current level
        float timeSinceFire = 0;   // game time of the last shot
        int posCounter = 0;        // shot counter cycling 0, 1, 2, 3
        bool isGunEmpty = false;
        int ammoUsed = 0;   // shots fired in the current fight
        int totalAmmo = 0;  // pickups swallowed in the current level; each is one shot
        // The boss scene's fire button of this weapon and its ammunition label; set when the
        // buttons are built and cleared at the end of the fight, so nothing outlives that scene.
        engine::Ref<engine::Text> ammoText;
        engine::Ref<engine::Button> weaponbutton;
    };

    WeaponManager() = default;

    bool isCheatBuild = false;
    static inline engine::Ref<WeaponManager> instance;
    std::vector<Weapons> gameWeapons;
    std::vector<weaponType> weaponsInLevel;          // catalogue order, each type once
    std::vector<weaponType> playerCollectedWeapons;  // order of first catch
    engine::PrefabRef buttonPrefab;

    // The catalogue record of a type (the first, should the designer list a type twice); nullptr
    // when the catalogue has none. Good for the current call only: the catalogue may grow.
    Weapons* Record(weaponType type);
    const Weapons* Record(weaponType type) const;
    // The fight state of a type, made on first use. Stays where it is for the registry's life.
    FightState& State(weaponType type) { return m_states[type]; }

    // The end of a fight, won or lost: the weapons of the level are no longer collected, every
    // type's ammunition counters are 0 and its fire button is forgotten, and both lists are empty.
    // The catalogue (damage included) is left as it is.
    void EndFight();

    // The registered registry; when none is, an empty placeholder on no object (Find<WeaponManager>()
    // reads it as absent).
    static WeaponManager& Instance();

    // Refuses (removes, with an error line naming it) every catalogue weapon whose fireRate is not
    // above 0: such a weapon could never pass its fire-rate gate.
    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

    // Back to the first values of the process: no registered instance, no placeholders.
    static void ResetStatics();

private:
    void RefuseWeaponsThatCannotFire();

    std::map<weaponType, FightState> m_states;
};

}  // namespace game
