/*
 * Drives a started runtime frame by frame until the countdown runs, throwing at the first check
 * that fails. The countdown lives in HoleManager's statics, so HoldCountdown needs no runtime.
 */
#include "HolePhaseStart.h"

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/hole/HoleManager.h"
#include "game/progress/GameConstants.h"

namespace bench {

void StartHolePhase(app::Runtime& runtime, int level) {
    if (auto r = runtime.Start(app::Runtime::kLaunchScene); !r) throw std::runtime_error(r.error());
    runtime.store().SetInt("Quagmora_Level", level);
    // Capped at 600 frames, so a launch that gets stuck ends in the throw below instead of
    // hanging.
    for (int i = 0; i < 600 && runtime.scenes().activeSceneName() != "level"; ++i) runtime.Frame();
    if (runtime.scenes().activeSceneName() != "level") throw std::runtime_error("the launch never reached \"level\"");
    for (int i = 0; i < 5; ++i) runtime.Frame();
    if (game::GameConstants::GetCurrentLevel() != level)
        throw std::runtime_error("the stored level " + std::to_string(level) + " didn't load");
    engine::Object* menu = runtime.world().Find("CanvasMainMenu");
    // Null passes down these lookups, so a missing canvas, child or component ends in the same
    // throw.
    engine::Transform* play = menu ? menu->transform().Find("PlayButton") : nullptr;
    auto* button = play ? play->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!button) throw std::runtime_error("no play button on the main menu");
    button->Click();
    if (!game::HoleManager::startTime) throw std::runtime_error("the play button didn't start the countdown");
}

// Sets the time once without stopping the clock, so RenderHolePhaseFrame repeats it before every
// frame.
void HoldCountdown() { game::HoleManager::currentTime = 20.0f; }

}  // namespace bench
