#pragma once
// ThrowScript: a repeating launcher. From its first frame it spawns projectilePrefab at firePoint
// every fireRate seconds of game time and launches it at target through the projectile's
// ThrowingTutorial, until OnShootStop. A projectile its launch refuses is removed and the firing
// stops, as does the firing of an asset that cannot be launched (a content error, said once).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace game {

class ThrowScript : public engine::Component {
    QM_COMPONENT(ThrowScript)
public:
    engine::PrefabRef projectilePrefab;  // carries a Rigidbody and a ThrowingTutorial
    engine::Ref<engine::Object> firePoint;
    float fireRate = 0.1f;  // seconds between two throws
    bool isFiring = false;
    engine::Ref<engine::Object> target;

    void OnShootStop() { isFiring = false; }

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    engine::Routine Firing();
    void ThrowOne();
};

}  // namespace game
