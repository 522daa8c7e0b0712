/*
 * The handler only stores the signal's number, as little else is allowed there; the run's loop
 * polls it.
 */
#include "app/Interrupt.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void OnSignal(int signal) { g_signal = signal; }

}  // namespace

void InstallInterruptHandlers() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

int InterruptSignal() { return g_signal; }

}  // namespace app
