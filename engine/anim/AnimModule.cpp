/*
 * Registers the animation component types and builds the module that owns both systems, while the
 * world's services and system list are handed plain pointers into it.
 */
#include "engine/anim/AnimModule.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

AnimModule::AnimModule(World& world) : m_animators(world), m_tweens(world) {}

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<TweenAnimation>();
}

AnimModule& InstallAnim(World& world) {
    if (AnimModule* existing = world.Service<AnimModule>()) return *existing;
    auto module = std::make_shared<AnimModule>(world);
    // Handed over before the pointers below are given out: once the local shared_ptr goes, this
    // keeps them valid.
    world.KeepUntilEnd(module);
    world.SetService<AnimModule>(module.get());
    world.SetService<Animators>(&module->animators());
    world.SetService<Tweens>(&module->tweens());
    world.AddSystem(&module->animators());
    world.AddSystem(&module->tweens());
    return *module;
}

}  // namespace engine
