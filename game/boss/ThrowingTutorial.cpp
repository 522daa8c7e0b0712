/*
 * Launches the projectile once, with a velocity computed from its own position and the target's at
 * the moment of the call. Fire checks target, velocity and body in turn and writes to the body
 * only when all three are there.
 */
#include "game/boss/ThrowingTutorial.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/BallisticLaunch.h"

namespace game {

void ThrowingTutorial::Awake() {
    // Taken at creation because ThrowScript calls Fire straight after instantiating the
    // projectile.
    rb = engine::Ref<engine::Rigidbody>(gameObject().GetComponent<engine::Rigidbody>());
}

bool ThrowingTutorial::Fire() {
    const engine::Object* aim = target.Get();
    if (!aim) {
        engine::Log::Error("No target set for the projectile!");
        return false;
    }
    const auto velocity = ballistic::LobVelocity(Describe(), transform().position(), aim->transform().position(),
                                                 firingAngle, projectileSpeed);
    if (!velocity) return false;
    engine::Rigidbody* body = rb.Get();
    if (!body) {
        engine::Log::Error(Describe() + ": no Rigidbody on its object to launch");
        return false;
    }
    body->SetVelocity(*velocity);
    return true;
}

void ThrowingTutorial::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "projectileSpeed", projectileSpeed);
    engine::Field(v, "target", target);
    engine::Field(v, "firingAngle", firingAngle);
}

// The bound call drops Fire's result, so a refusal shows only in the log.
void ThrowingTutorial::Methods(engine::MethodVisitor& m) { m.Method("Fire", [this] { Fire(); }); }

}  // namespace game
