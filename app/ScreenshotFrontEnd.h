#pragma once
// ScreenshotFrontEnd: --screenshot FILE --at S. Runs the game on the virtual clock, exactly as the
// headless runner does, with an OpenGL context that needs no display (SDL's offscreen video
// driver); draws only the last frame, the one that brings the run's clock to S seconds (as
// --seconds counts them), and saves it as a PNG of the Platform's screen size (540x960).
// Interrupted (SIGINT, SIGTERM), it stops at the end of the frame and saves no picture.
#include "app/FrontEnd.h"

namespace app {

class ScreenshotFrontEnd {
public:
    // The process's exit status: 0 once the file is written; 1 when no GL context could be had,
    // the scene doesn't start or the file can't be written (each said on standard error); 128 plus
    // the signal's number when interrupted.
    static int Run(const Options& options, const FrontEndHooks& hooks);
};

}  // namespace app
