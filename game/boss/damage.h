#pragma once
// damage (lower-case: projectile assets name it so): the hit script on every weapon projectile.
// A collision with anything inside a boss hierarchy deals damageValue to that boss, shows the hit
// effect and ends the projectile (through its ProjectileMover when it has one, else by switching
// it off). Hits on "ground" or "ammo" and outside a boss hierarchy do nothing.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/ContactInterfaces.h"

namespace game {

class damage : public engine::Component, public engine::ICollisionEnterHandler {
    QM_COMPONENT(damage)
public:
    engine::PrefabRef hitParticle;  // designer-set, optional: shown where the boss was hit
    float damageValue = 0;          // set by the weapon controller when it spawns the projectile

    void OnCollisionEnter(const engine::Collision& collision) override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
