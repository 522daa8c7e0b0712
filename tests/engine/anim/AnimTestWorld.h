#pragma once
// A world with engine/anim installed, for the anim tests; frames of 0.25 s keep times exact.
#include <memory>
#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace anim_test {

struct AnimWorld {
    AnimWorld() : world(std::make_unique<engine::World>()) {
        engine::RegisterAnimComponents(world->registry());
        engine::InstallAnim(*world);
    }
    engine::Tweens& tweens() { return *world->Service<engine::Tweens>(); }
    engine::Object& Make(const std::string& name) { return *world->CreateObject(name); }
    void Run(double seconds, double dt = 0.25) {
        for (double t = 0; t + dt * 0.5 < seconds; t += dt) world->Frame(dt);
    }

    std::unique_ptr<engine::World> world;
};

}  // namespace anim_test
