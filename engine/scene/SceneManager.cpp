/*
 * Switches the world from one scene to another, either at once through LoadSceneNow or later, when
 * SceneSwitch takes up the name LoadScene left in m_pending.
 */
#include "engine/scene/SceneManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

SceneManager::SceneManager(World& world, Assets& assets) : m_world(world), m_assets(assets) {}

void SceneManager::LoadScene(std::string_view name) {
    if (!m_assets.Exists(name, AssetKind::Scene)) {
        Log::Error("LoadScene: no scene \"" + std::string(name) + "\"; staying in \"" + m_active + "\"");
        return;
    }
    m_pending = std::string(name);
}

Result<void> SceneManager::LoadSceneNow(std::string_view name) {
    auto staged = m_assets.StageScene(name);
    if (!staged) return Fail("scene \"" + std::string(name) + "\": " + staged.error());
    // Nothing is changed before staging succeeds, so a failure leaves the old scene whole.
    m_world.DestroySceneObjects();
    m_active = std::string(name);
    ++m_loads;
    Log::Info("Loaded scene \"" + m_active + "\"");
    m_world.Adopt(std::move(staged.value()));
    // Iterates over a copy, since a listener may add another and reallocate m_listeners.
    for (const auto& l : std::vector(m_listeners)) l(m_active);
    return {};
}

void SceneManager::SceneSwitch() {
    if (!m_pending) return;
    const std::string name = std::move(*m_pending);
    // Cleared before loading, so a request made during the switch survives for the next
    // SceneSwitch.
    m_pending.reset();
    if (auto r = LoadSceneNow(name); !r) Log::Error("LoadScene: " + r.error() + "; staying in \"" + m_active + "\"");
}

}  // namespace engine
