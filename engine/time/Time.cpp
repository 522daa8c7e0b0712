/*
 * Advances the real and game clocks once per frame and turns game time into a count of fixed
 * steps, which the caller then runs between BeginFixedStep and EndFixedStep.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++m_frameCount;
    m_unscaledDeltaTime = realDelta;
    m_unscaledTime += realDelta;
    m_deltaTime = std::min(realDelta, kMaximumDeltaTime) * m_timeScale;
    m_time += m_deltaTime;

    m_fixedAccumulator += m_deltaTime;
    // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    int steps = 0;
    while (m_fixedAccumulator + 1e-9 >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        m_fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    // At time scale 3, a one-second stall adds 1.0 s; 17 steps use 0.34, and the remaining 0.66 is
    // cut to 0.02.
    if (steps == kMaxFixedStepsPerFrame) m_fixedAccumulator = std::min(m_fixedAccumulator, kFixedDeltaTime);
    return steps;
}

void Time::BeginFixedStep() {
    m_inFixedStep = true;
    m_fixedTime += kFixedDeltaTime;
}

void Time::EndFixedStep() { m_inFixedStep = false; }

}  // namespace engine
