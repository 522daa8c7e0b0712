#pragma once
// Small helpers shared by the level tests: a level loader in the world, and the pickups an arena
// holds, in placement order.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/hole/LevelManager.h"

namespace level_tests {

inline game::LevelManager* CreateLevelManager(engine::World& world) {
    return world.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
}

// The arena's children that carry a tag: the pickups placed by the loader.
inline std::vector<engine::Object*> Pickups(engine::Object& arena) {
    std::vector<engine::Object*> out;
    for (engine::Transform* child : arena.transform().children())
        if (child->gameObject().IsAlive() && child->gameObject().tag() != "Untagged") out.push_back(&child->gameObject());
    return out;
}

// Index of the first log line containing the text, or -1.
inline int LineOf(const engine::LogCapture& log, std::string_view text) {
    for (std::size_t i = 0; i < log.Lines().size(); ++i)
        if (log.Lines()[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace level_tests
