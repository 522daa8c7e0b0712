#pragma once
// Time: the frame's clocks. Game time is real time times the time scale (0 freezes game time, never
// real time); the fixed step is a constant 0.02 s of game time. The frame loop feeds it the real
// time of each frame, from the wall clock in a window or from a virtual clock headless.
#include <cmath>
#include <cstdint>

#include "engine/time/LocalDateTime.h"

namespace engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // a stall never asks for more game time
    static constexpr int kMaxFixedStepsPerFrame = 17;       // kMaximumDeltaTime / kFixedDeltaTime

    // Starts a frame that took realDelta seconds of real time. Returns how many fixed steps are due.
    int BeginFrame(double realDelta);
    // The frame loop wraps each fixed step so that deltaTime reads the fixed step inside it.
    void BeginFixedStep();
    void EndFixedStep();

    double deltaTime() const { return m_inFixedStep ? kFixedDeltaTime : m_deltaTime; }
    double unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return m_inFixedStep ? m_fixedTime : m_time; }  // game seconds
    double fixedTime() const { return m_fixedTime; }
    double unscaledTime() const { return m_unscaledTime; }                  // real seconds
    double realtimeSinceStartup() const { return m_unscaledTime; }
    double timeScale() const { return m_timeScale; }
    void SetTimeScale(double scale) { m_timeScale = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return m_frameCount; }
    bool inFixedStep() const { return m_inFixedStep; }
    // The player's local clock: where it stood when the run began, advanced by real time since.
    void SetLocalStart(LocalDateTime start) { m_localStart = start; }
    LocalDateTime localNow() const {
        return {m_localStart.seconds + static_cast<std::int64_t>(std::floor(m_unscaledTime))};
    }

private:
    double m_deltaTime = 0;
    double m_unscaledDeltaTime = 0;
    double m_time = 0;
    double m_fixedTime = 0;
    double m_unscaledTime = 0;
    double m_timeScale = 1;
    double m_fixedAccumulator = 0;
    std::int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
    LocalDateTime m_localStart;
};

}  // namespace engine
