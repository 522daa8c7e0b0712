#pragma once
// WindowFrontEnd: the game in a window. Portrait 540x960 to start with and resizable; the
// Platform's screen follows the window's drawable size, so screen-space canvases keep their aspect
// as they scale from their reference. Each frame: the window's events (the mouse is finger 0,
// touches are fingers; focus and minimise become the world's focus and pause, so the store saves
// and whoever listens sees them), one world frame of the wall clock's real time (the game's time
// scale never touches it), drawn at the frame's render point and shown. Frames are paced to the
// Platform's target frame rate (60 when unset) by the display's refresh when it matches, else by
// waiting out each frame's slot; while minimised no frames run. Sound goes to the audio device
// (silently, after one information line, when there is none). Closing the window, an interrupt
// (SIGINT, SIGTERM) or the hooks saying the run is finished (--levels done) quits, and the store
// saves.
#include "app/FrontEnd.h"

namespace app {

class WindowFrontEnd {
public:
    // The process's exit status: 0 after the window closed or the game quit; 1 when no window or
    // GL context could be had or the first scene doesn't start (said on standard error).
    static int Run(const Options& options, const FrontEndHooks& hooks);
};

}  // namespace app
