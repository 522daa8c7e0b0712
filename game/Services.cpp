/*
 * Writes the error line behind Get, adding the active scene's name when the world and its scene
 * manager exist. That lookup uses the quiet Find, so reporting one miss can't set off another
 * report.
 */
#include "game/Services.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace game::detail {

void ReportMissing(std::string_view caller, std::string_view service, const engine::World* world) {
    std::string scene;
    if (world)
        if (const auto* scenes = Find<engine::SceneManager>(*world)) scene = " \"" + scenes->activeSceneName() + "\"";
    engine::Log::Error(std::string(caller) + ": no " + std::string(service) + " in the scene" + scene + "; skipped");
}

}  // namespace game::detail
