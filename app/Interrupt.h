#pragma once
// Interrupt: SIGINT and SIGTERM turn into a flag the front ends read at the end of each frame, so
// a run stops cleanly (the store saves) instead of dying mid-write. Installed first thing in main,
// so that no signal finds the process without it.
namespace app {

void InstallInterruptHandlers();
// The signal that asked the run to stop, or 0.
int InterruptSignal();

}  // namespace app
