/*
 * Advances the registered animators in order of registration and shares parsed controllers between
 * them by path.
 */
#include "engine/anim/Animators.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/World.h"

namespace engine {

void Animators::Add(Animator& animator) { m_animators.emplace_back(&animator); }

Result<std::shared_ptr<const AnimatorController>> Animators::Controller(std::string_view path) {
    if (const auto it = m_controllers.find(path); it != m_controllers.end()) return it->second;
    Assets* assets = m_world.Service<Assets>();
    if (!assets) return Fail("no asset service in this world to read \"" + std::string(path) + "\" from");
    auto loaded = AnimatorController::Load(*assets, path);
    // Only successes are stored, and later callers share the same immutable object.
    if (loaded) m_controllers.emplace(std::string(path), loaded.value());
    return loaded;
}

void Animators::Animate(double dt) {
    // By index over the animators there now: an animation event may create more.
    const std::size_t n = m_animators.size();
    // Each reference is resolved just before use, as an earlier Advance may have destroyed that
    // animator.
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = m_animators[i].Get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    // Removal waits until the loop is over so that indices don't shift; disabled animators stay
    // listed.
    m_animators.erase(std::remove_if(m_animators.begin(), m_animators.end(), [](const auto& r) { return !r.Get(); }),
                      m_animators.end());
}

}  // namespace engine
