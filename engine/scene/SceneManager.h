#pragma once
// SceneManager: scenes by name from content/scenes/<name>.json. LoadScene asks for a switch; it
// happens at the end of the frame: the new scene is built first, then every object not kept
// across scenes gets its disable and destroy callbacks, then the new scene's objects are created.
// A scene that is missing or malformed is one error line naming its file; the fallback scene, when
// the game has set one, is played in its place, and otherwise the current scene stays.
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
    // Switches now (start-up, tests); a scene that can't be loaded is returned as the error, and
    // no fallback is tried.
    Result<void> LoadSceneNow(std::string_view name);

    // The scene a switch plays when the one asked for can't be loaded: one the player can always
    // go on from. Empty (the default): none.
    void SetFallbackScene(std::string name) { m_fallback = std::move(name); }
    const std::string& fallbackScene() const { return m_fallback; }
    // Reads and checks the fallback scene once, so that a start-up can refuse a game whose
    // fallback is broken; once read, it is built from memory and can't fail later.
    Result<void> CheckFallbackScene();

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
    std::string m_fallback;
    std::optional<std::string> m_pending;
    std::vector<std::function<void(const std::string&)>> m_listeners;
    int m_loads = 0;
};

}  // namespace engine
