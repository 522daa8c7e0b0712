#pragma once
// SceneManager: scenes by name from content/scenes/<name>.json. LoadScene asks for a switch; it
// happens at the end of the frame: the new scene is built first (a scene that is missing or
// malformed is an error line naming it, and the current scene stays), then every object not kept
// across scenes gets its disable and destroy callbacks, then the new scene's objects are created.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/base/System.h"

namespace engine {

class Assets;
class World;

class SceneManager final : public System {
public:
    SceneManager(World& world, Assets& assets);

    // Switches at the end of this frame; a later request in the same frame wins.
    void LoadScene(std::string_view name);
    // Switches now (start-up, tests).
    Result<void> LoadSceneNow(std::string_view name);

    const std::string& activeSceneName() const { return m_active; }
    bool switchPending() const { return m_pending.has_value(); }
    int scenesLoaded() const { return m_loads; }
    // Called after each switch with the new scene's name.
    void OnSceneLoaded(std::function<void(const std::string&)> listener) { m_listeners.push_back(std::move(listener)); }

    void SceneSwitch() override;

private:
    World& m_world;
    Assets& m_assets;
    std::string m_active;
    std::optional<std::string> m_pending;
    std::vector<std::function<void(const std::string&)>> m_listeners;
    int m_loads = 0;
};

}  // namespace engine
