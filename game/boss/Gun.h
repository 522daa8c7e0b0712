#pragma once
// Gun: the boss fight's weapon controller. At set-up it builds one hold-to-fire button per weapon
// the player collected, in collection order; every frame it turns the projectile spawn point
// towards the boss. Fire is the one firing routine, the same for every weapon type: fire-rate
// gate, boss start, one unit of ammunition, one projectile of the selected variant with a random
// spread, carrying that variant's damage.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progress/WeaponManager.h"

namespace game {

class BossMananger;
class BossCanvas;

class Gun : public engine::Component {
    QM_COMPONENT(Gun)
public:
    engine::Ref<engine::Object> spawnPos;    // designer-set: the projectile spawn point
    engine::Ref<engine::Object> bossTarget;  // the aiming target, found by tag at set-up
    engine::Ref<BossMananger> boss;          // set by the scene's set-up before LoadGun
    engine::Ref<engine::Object> damage;      // designer-set; the fight doesn't use it
    static inline bool isGameOver = false;   // the fight doesn't use it
    engine::Ref<BossCanvas> bossCanvas;      // designer-set: gives the buttons' container
    std::vector<engine::Ref<engine::Object>> objToEnable;  // buttons waiting to be shown
    glm::vec3 direction{0.0f};               // the fight doesn't use it
    glm::quat rotation{1, 0, 0, 0};          // the fight doesn't use it
    bool isTutendded = false;                // spelled so on purpose; never becomes true

    BossMananger* Boss() const { return boss.Get(); }
    void SetBoss(BossMananger* b);

    // Builds the fire buttons; called once by the scene's set-up. A missing container or button
    // asset is logged and no button is built.
    void LoadGun();
    // One shot of weapon, if its fire-rate gate is open and it has ammunition left; nothing for a
    // type the registered registry's catalogue lacks. A projectile that cannot be spawned (variant
    // outside its arrays, no asset, no damage component) is logged and skipped; the shot is spent
    // all the same.
    void Fire(weaponType weapon);
    // Shows every button waiting in objToEnable.
    void EnableObject();

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

    static void ResetStatics() { isGameOver = false; }

private:
    // Instantiates the variant's projectile at position with rotation and gives it damageValue;
    // false (with an error line) when something it needs is missing.
    bool SpawnProjectile(WeaponManager::Weapons& weapon, const glm::vec3& position, const glm::quat& rotation);
};

}  // namespace game
