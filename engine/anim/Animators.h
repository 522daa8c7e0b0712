#pragma once
// Animators: the System that advances every Animator of its world once per frame, in the Animate
// pass (before tweens), in the order the animators were created, by the frame's game time. It also
// keeps each controller asset it has read, so that a boss spawned every level parses its file once.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/base/Result.h"
#include "engine/base/System.h"

namespace engine {

class Animator;
class World;

class Animators final : public System {
public:
    explicit Animators(World& world) : m_world(world) {}

    void Add(Animator& animator);  // from the animator's creation; it leaves when destroyed
    // The controller asset at path, read and parsed on first use. A refused file is asked again
    // each time, so that every animator that names it reports it.
    Result<std::shared_ptr<const AnimatorController>> Controller(std::string_view path);

    void Animate(double dt) override;

private:
    World& m_world;
    std::vector<Ref<Animator>> m_animators;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> m_controllers;
};

}  // namespace engine
