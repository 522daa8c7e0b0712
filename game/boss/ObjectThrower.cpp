/*
 * Throws its own object at the object tagged as the enemy and keeps steering it in flight. Start
 * finds the target and the body, ThrowObject checks both and sets the first velocity through Aim,
 * and MoveInArc then aims afresh every frame.
 */
#include "game/boss/ObjectThrower.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/BallisticLaunch.h"

namespace game {

void ObjectThrower::Start() {
    target = engine::Ref<engine::Object>(world().FindWithTag("Ennemy"));
    rb = engine::Ref<engine::Rigidbody>(gameObject().GetComponent<engine::Rigidbody>());
    ThrowObject();
}

void ObjectThrower::ThrowObject() {
    if (!target.Get()) {
        engine::Log::Error("Please assign the objectToThrow and target objects.");
        return;
    }
    if (!rb.Get()) {
        engine::Log::Error(Describe() + ": no Rigidbody on its object to throw");
        return;
    }
    // Aiming once here means no coroutine starts when no velocity can be found.
    if (!Aim()) return;
    StartCoroutine(MoveInArc());
}

bool ObjectThrower::Aim() {
    const engine::Object* aim = target.Get();
    engine::Rigidbody* body = rb.Get();
    if (!aim || !body) return false;
    const auto velocity = ballistic::AimedVelocity(Describe(), transform().position(), aim->transform().position(),
                                                   throwAngle, throwSpeed);
    if (!velocity) return false;
    // Replaces the whole velocity, so whatever the body gained since the last aim is lost.
    body->SetVelocity(*velocity);
    return true;
}

engine::Routine ObjectThrower::MoveInArc() {
    isMoving = true;
    while (true) {
        if (!target.Get()) {
            // Losing the target stops the body, unlike a failed aim below, which leaves its
            // velocity alone.
            if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(glm::vec3(0.0f));
            break;
        }
        if (!Aim()) break;  // a value turned bad in flight: said once, the body flies on freely
        // Gives the frame back; without it the loop would spin while the target exists.
        co_await engine::NextFrame{};
    }
    isMoving = false;
}

void ObjectThrower::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "throwAngle", throwAngle);
    engine::Field(v, "throwSpeed", throwSpeed);
}

void ObjectThrower::Methods(engine::MethodVisitor& m) { m.Method("ThrowObject", [this] { ThrowObject(); }); }

}  // namespace game
