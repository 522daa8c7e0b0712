#pragma once
// Canon: a launcher a designer can bind to anything that calls ShootProjectile. Each shot spawns
// the projectile asset beside the launcher, at an offset that cycles +x, -x, +y, -y of
// distanceFactor, turned as the launcher, and pushes it along the launcher's forward axis.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class Canon : public engine::Component {
    QM_COMPONENT(Canon)
public:
    // Designer-set.
    float m_launchIntensity = 0;  // impulse along forward; the designer's range is 0 to 10
    engine::PrefabRef m_projectile;
    float distanceFactor = 0;     // size of the cycling spawn offset
    int posCounter = 0;           // which offset the next shot takes (0..3; anything else: none)

    // One shot. A missing projectile asset spawns nothing, but the offset still moves on.
    void ShootProjectile();

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
