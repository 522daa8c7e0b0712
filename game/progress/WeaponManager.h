#pragma once
// WeaponManager: the weapon registry. Its designer-set catalogue describes every weapon and its
// variants; its two lists carry the weapons of the current level and the weapons caught in the
// hole phase, with their ammunition, from the hole scene into the boss scene. One registered
// instance; a second copy destroys its own object at creation.
//
// The lists point into the catalogue, so a counter written through one list is seen through all.
// The catalogue is set with the asset and never resized afterwards; a pointer taken from it is
// good for as long as the registry lives, which is the whole process for the registry on its
// keep-alive object.
#include <cstddef>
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

    // One weapon of the catalogue.
    struct Weapons {
        using weaponType = game::weaponType;

        std::string weaponName;  // a label; no code reads it
        SoundManager::Sound_States soundState{};
        weaponType type = weaponType::Gun;
        std::vector<WeaponProperities> weaponLevelPrefab;  // per variant: the pickup and its damage
        std::vector<WeaponProperities> projectiles;        // per variant: the projectile (damage unused)
        bool isCollected = false;
        std::string weaponTag;  // the tag every pickup of this weapon carries
        float fireRate = 1;        // shots per second
        float distanceFactor = 0;  // spread of shot spawn points in y and z
        float timeSinceFire = 0;
        int posCounter = 0;
        bool isGunEmpty = false;
        int ammoUsed = 0;
        int totalAmmo = 0;
        std::vector<engine::SpriteRef> weaponSprites;  // per variant: the icon
        // The boss scene's fire button of this weapon and its ammunition label; set when the
        // buttons are built and cleared at the end of the fight, so nothing outlives that scene.
        engine::Ref<engine::Text> ammoText;
        engine::Ref<engine::Button> weaponbutton;

        // The selected variant's entry (GetCurrentWeaponSelected of this type) of one variant
        // array. A stored variant outside the array uses variant 0 and writes an error line;
        // nullptr (with an error line) when the array is empty.
        WeaponProperities* SelectedWeaponLevelPrefab();
        WeaponProperities* SelectedProjectile();
        const engine::SpriteRef* SelectedSprite() const;
        // The index into an array of `count` entries that the stored selection names: the stored
        // variant when it lies inside, else 0 with an error line naming `arrayName`.
        int SelectedVariantWithin(std::size_t count, std::string_view arrayName) const;

        // Designer-set fields only; the counters are run-time state.
        void Fields(engine::FieldVisitor& v);
    };

    WeaponManager() = default;

    bool isCheatBuild = false;
    static inline engine::Ref<WeaponManager> instance;
    std::vector<Weapons> gameWeapons;
    std::vector<Weapons*> weaponsInLevel;          // catalogue records, catalogue order, each type once
    std::vector<Weapons*> playerCollectedWeapons;  // catalogue records, order of first catch
    engine::PrefabRef buttonPrefab;

    // The registered registry; when none is, an empty placeholder on no object (Find<WeaponManager>() reads it as absent).
    static WeaponManager& Instance();

    // Refuses (removes, with an error line naming it) every catalogue weapon whose fireRate is not
    // above 0: such a weapon could never pass its fire-rate gate. Runs before anything points
    // into the catalogue.
    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

    // Back to the first values of the process: no registered instance, no placeholders.
    static void ResetStatics();

private:
    void RefuseWeaponsThatCannotFire();
};

}  // namespace game
