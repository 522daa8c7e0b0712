#pragma once
// HeadlessFrontEnd: the game with no window, on the virtual clock: exactly repeatable. It runs
// until the game quits, the process is interrupted (Ctrl-C or a kill: at the end of the frame),
// --frames or --seconds are used up, or the hooks say the run is finished; the store saves on the
// way out. A --levels run fails when one level takes longer than Autoplay::kLevelTimeLimit of the
// run's clock.
// Shown to a person for want of a display (and given no limit), it plays at the game's own pace;
// otherwise as fast as it can.
#include "app/FrontEnd.h"

namespace app {

class HeadlessFrontEnd {
public:
    // The process's exit status: 0 when the run ended as above; 1 when the first scene doesn't
    // start or a --levels run ran out of time (said on standard error).
    static int Run(const Options& options, const FrontEndHooks& hooks, bool noDisplay);
};

}  // namespace app
