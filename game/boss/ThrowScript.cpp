#include "game/boss/ThrowScript.h"

#include <charconv>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/Services.h"
#include "game/boss/ThrowingTutorial.h"

namespace game {
namespace {

// The seconds a designer's float stands for: 0.1f is a hair above 0.1, enough to make every wait
// of a 60 fps frame clock one frame longer (8.6 throws a second instead of 10).
double DesignerSeconds(float seconds) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double out = seconds;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, out);
    return out;
}

}  // namespace

void ThrowScript::Start() {
    isFiring = true;
    StartCoroutine(Firing());
}

engine::Routine ThrowScript::Firing() {
    while (isFiring) {
        ThrowOne();
        if (!isFiring) break;
        co_await engine::WaitForSeconds{DesignerSeconds(fireRate)};
    }
}

void ThrowScript::ThrowOne() {
    const engine::Object* point = firePoint.Get();
    engine::Assets* assets = Find<engine::Assets>(world());
    if (!point || !assets) {
        engine::Log::Error(Describe() + (point ? ": no content to load projectilePrefab from" : ": no firePoint to throw from") +
                           "; the firing stops");
        isFiring = false;
        return;
    }
    engine::Object* shot = assets->Instantiate(projectilePrefab.path, point->transform().position(), glm::quat(1, 0, 0, 0));
    if (!shot) {
        isFiring = false;  // the loader said why
        return;
    }
    ThrowingTutorial* launch = shot->GetComponent<ThrowingTutorial>();
    if (!launch) {
        engine::Log::Error(Describe() + ": projectilePrefab \"" + projectilePrefab.path +
                           "\" has no ThrowingTutorial to launch it; the firing stops");
        isFiring = false;
        return;
    }
    launch->SetTarget(target.Get());
    // Without a target the launch says so and the projectile stays where it was spawned; a launch
    // refused for its values would be refused at every throw.
    if (!launch->Fire() && target.Get()) {
        world().Destroy(shot);
        isFiring = false;
    }
}

void ThrowScript::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "projectilePrefab", projectilePrefab);
    engine::Field(v, "firePoint", firePoint);
    engine::Field(v, "fireRate", fireRate);
    engine::Field(v, "target", target);
}

void ThrowScript::Methods(engine::MethodVisitor& m) { m.Method("OnShootStop", [this] { OnShootStop(); }); }

}  // namespace game
