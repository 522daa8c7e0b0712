#pragma once
// AnimModule: engine/anim in a world: the Animators and Tweens systems, added to the frame's
// Animate pass in that order and set as the world's services Animators and Tweens.
//
//   engine::RegisterAnimComponents(world.registry());  // Animator, TweenAnimation
//   engine::InstallAnim(world);                         // once per world, before objects animate
//   world.Service<engine::Tweens>()->Move(transform, {0, 5, 0}, 2).SetEase(engine::Ease::InOutSine);
#include "engine/anim/Animators.h"
#include "engine/anim/Tweens.h"

namespace engine {

class ComponentRegistry;
class World;

class AnimModule {
public:
    explicit AnimModule(World& world);
    AnimModule(const AnimModule&) = delete;
    AnimModule& operator=(const AnimModule&) = delete;

    Animators& animators() { return m_animators; }
    Tweens& tweens() { return m_tweens; }

private:
    Animators m_animators;
    Tweens m_tweens;
};

void RegisterAnimComponents(ComponentRegistry& registry);

// Creates the module for world, adds its systems and sets its services; a second call returns the
// module already there. The world keeps it alive to its own end (past its last object's destroy
// callbacks), so the caller keeps nothing.
AnimModule& InstallAnim(World& world);

}  // namespace engine
