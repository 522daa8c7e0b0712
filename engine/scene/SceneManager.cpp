#include "engine/scene/SceneManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

SceneManager::SceneManager(World& world, Assets& assets) : m_world(world), m_assets(assets) {}

// Checked when the switch happens, so that a missing scene falls back as a malformed one does.
void SceneManager::LoadScene(std::string_view name) { m_pending = std::string(name); }

namespace {

// Why a scene can't be staged, naming its file: a scene once read is built from memory, so only a
// scene never read yet is looked for on disk.
std::string WhyNot(const Assets& assets, std::string_view name, const std::string& error) {
    if (assets.Exists(name, AssetKind::Scene)) return error;
    return "no file " + assets.contentDir() + "/scenes/" + std::string(name) + ".json";
}

}  // namespace

Result<void> SceneManager::LoadSceneNow(std::string_view name) {
    auto staged = m_assets.StageScene(name);
    if (!staged) return Fail("scene \"" + std::string(name) + "\": " + WhyNot(m_assets, name, staged.error()));
    m_world.DestroySceneObjects();
    m_active = std::string(name);
    ++m_loads;
    Log::Info("Loaded scene \"" + m_active + "\"");
    m_world.Adopt(std::move(staged.value()));
    for (const auto& l : std::vector(m_listeners)) l(m_active);
    return {};
}

Result<void> SceneManager::CheckFallbackScene() {
    if (m_fallback.empty()) return {};
    if (auto staged = m_assets.StageScene(m_fallback); !staged)
        return Fail("the scene played when another can't be, \"" + m_fallback +
                    "\": " + WhyNot(m_assets, m_fallback, staged.error()));
    return {};
}

void SceneManager::SceneSwitch() {
    if (!m_pending) return;
    const std::string name = std::move(*m_pending);
    m_pending.reset();
    auto loaded = LoadSceneNow(name);
    if (loaded) return;
    const bool fallBack = !m_fallback.empty() && m_fallback != name;
    Log::Error("LoadScene: " + loaded.error() +
               (fallBack ? "; playing \"" + m_fallback + "\" instead" : "; staying in \"" + m_active + "\""));
    if (!fallBack) return;
    if (auto r = LoadSceneNow(m_fallback); !r) Log::Error("LoadScene: " + r.error() + "; staying in \"" + m_active + "\"");
}

}  // namespace engine
