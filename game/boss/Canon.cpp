/*
 * Spawns one projectile per call beside the launcher and pushes it along the launcher's forward
 * axis through whichever rigid body its root carries. Offset choice and counter step come first,
 * then the spawn, then the push.
 */
#include "game/boss/Canon.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Services.h"

namespace game {

void Canon::ShootProjectile() {
    glm::vec3 offset(0.0f);
    switch (posCounter) {
        case 0: offset.x = distanceFactor; break;
        case 1: offset.x = -distanceFactor; break;
        case 2: offset.y = distanceFactor; break;
        case 3: offset.y = -distanceFactor; break;
        default: break;
    }
    // Stepped ahead of the early returns, so a failed spawn uses up its offset too. From 0 the
    // counter runs 1, 2, 3, 0; a stored 7 gives one shot without offset and then 0.
    posCounter = posCounter >= 3 ? 0 : posCounter + 1;

    engine::Assets* assets = Find<engine::Assets>(world());
    if (!assets || m_projectile.empty()) return;
    engine::Object* shot =
        assets->Instantiate(m_projectile.path, transform().position() + offset, transform().rotation());
    if (!shot) return;
    const glm::vec3 forward = transform().forward();
    // The 2D body is tried first and gets only x and y of forward, so a launcher facing straight
    // along z gives it no push.
    if (auto* body2d = shot->GetComponent<engine::Rigidbody2D>())
        body2d->AddForce(glm::vec2(forward.x, forward.y) * m_launchIntensity, engine::ForceMode2D::Impulse);
    else if (auto* body = shot->GetComponent<engine::Rigidbody>())
        body->AddForce(forward * m_launchIntensity, engine::ForceMode::Impulse);
}

void Canon::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "m_launchIntensity", m_launchIntensity);
    engine::Field(v, "m_projectile", m_projectile);
    engine::Field(v, "distanceFactor", distanceFactor);
    engine::Field(v, "posCounter", posCounter);
}

void Canon::Methods(engine::MethodVisitor& m) { m.Method("ShootProjectile", [this] { ShootProjectile(); }); }

}  // namespace game
