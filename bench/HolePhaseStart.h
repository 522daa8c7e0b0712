#pragma once
// The benchmarks' way into the hole phase of a level: the level stored, the launch scene run to
// "level", and the main menu's play button pressed, so the countdown runs.
#include "app/Runtime.h"

namespace bench {

// Throws std::runtime_error, saying why, when the level doesn't start.
void StartHolePhase(app::Runtime& runtime, int level);
// Holds the countdown full, so the phase never ends.
void HoldCountdown();

}  // namespace bench
