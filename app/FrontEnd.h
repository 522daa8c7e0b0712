#pragma once
// FrontEnd: which way the game meets the player in this run, and what every front end shares.
//   Screenshot: --screenshot: offscreen on the virtual clock, one frame saved as PNG (wins over all).
//   Headless:   --headless, or no display to open a window on (then main says so in one line).
//   Window:     the game in a window, with sound and touch.
// Each front end is a class whose static Run plays the whole run and returns the process's exit
// status; main only chooses one.
#include <functional>
#include <string>

#include "app/Options.h"
#include "app/Runtime.h"

namespace app {

enum class FrontEndKind { Headless, Window, Screenshot };

struct FrontEndChoice {
    FrontEndKind kind = FrontEndKind::Headless;
    bool noDisplay = false;  // headless only because no window could be shown
};

FrontEndChoice ChooseFrontEnd(const Options& options, bool displayAvailable);
// The one line main prints when it falls back to the headless runner for want of a display.
const char* NoDisplayLine();

// Whether the scripted player plays this run. The scripted player's owner fills this in (from
// --autoplay, and for the no-display fallback); until then nobody plays but the person.
bool WantsAutoplay(const Options& options, const FrontEndChoice& choice);

// What main adds to a front end's run, whichever front end it is.
struct FrontEndHooks {
    // Once the runtime has started its first scene (to attach the scripted player, say).
    std::function<void(Runtime&)> afterStart;
    // Whether the run has done what it was started for (the asked-for levels played); the
    // headless runner then stops. Unset: never.
    std::function<bool()> finished;
    // Whether the level being played has taken too long, given the run's clock; the headless
    // runner then stops with an error. Unset: never.
    std::function<bool(double runSeconds)> levelOverdue;
    // Where the run stands, for the line that says a --levels run took too long.
    std::function<std::string()> progress;
};

RuntimeConfig RuntimeConfigFrom(const Options& options);
// Whether --frames or --seconds says the run is over, before its next frame (frames run so far,
// the run's clock).
bool RunLimitReached(const Options& options, long long frames, double runSeconds);
// The scene a run starts in: --scene, or the launch scene.
std::string FirstScene(const Options& options);

}  // namespace app
