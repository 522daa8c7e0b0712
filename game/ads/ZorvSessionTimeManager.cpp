/*
 * Samples the real-time clock and walks an index through a list of milestones, sending an
 * analytics event as each is reached. Awake builds the list and turns sampling on; after that
 * SessionRoutine or Update, as sessionTimeMethod selects, calls CalculateSession. Both depend on
 * startSession, which CalculateSession clears once the index points past the list.
 */
#include "game/ads/ZorvSessionTimeManager.h"

#include <cmath>
#include <exception>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/time/Routine.h"
#include "game/Services.h"
#include "game/ads/ZorvAnalysisManager.h"

namespace game {
namespace {

constexpr int kLastThreshold = static_cast<int>(ZorvSessionTimeManager::SessionThreshold::Session_50_Plus);

}  // namespace

void ZorvSessionTimeManager::SessionThresholdProperity::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "SessionThreshold", SessionThreshold);
    engine::Field(v, "thresholdsState", thresholdsState);
    engine::Field(v, "isDone", isDone);
}

void ZorvSessionTimeManager::Awake() {
    setUpThresholds();
    BeginSession();
}

void ZorvSessionTimeManager::setUpThresholds() {
    int next = 0;
    // The loop takes multiples of 5 only, so the 2-minute entry is added by hand. With a maximum
    // of 50 the loop adds 5 to 50 as enum values 1 to 10; a larger maximum adds nothing more,
    // because the kLastThreshold test keeps the cast within the named values.
    sessionThresholds.push_back({2, static_cast<SessionThreshold>(next++), false});
    for (int minutes = 2; minutes <= maxSessionThreshold && next <= kLastThreshold; ++minutes)
        if (minutes % 5 == 0) sessionThresholds.push_back({minutes, static_cast<SessionThreshold>(next++), false});
}

void ZorvSessionTimeManager::BeginSession() {
    startSession = true;
    if (sessionTimeMethod == SessionTimeMethods::Coroutine) StartCoroutine(SessionRoutine());
}

engine::Routine ZorvSessionTimeManager::SessionRoutine() {
    co_await engine::WaitForSecondsRealtime{1};
    if (!startSession) co_return;
    CalculateSession();
    // Each pass starts its successor, so once startSession is cleared one last pass waits a second
    // and ends at the check above.
    StartCoroutine(SessionRoutine());
}

void ZorvSessionTimeManager::Update() {
    if (sessionTimeMethod == SessionTimeMethods::Update && startSession) CalculateSession();
}

void ZorvSessionTimeManager::CalculateSession() {
    sessionTime = std::floor(static_cast<float>(world().time().realtimeSinceStartup()));
    // 299 s truncates to 4 minutes, so the 5-minute milestone waits for 300 s.
    sessionMinutes = std::trunc(sessionTime / 60);
    sessionSeconds = std::trunc(std::fmod(sessionTime, 60.0f));
    // A designer-set index below 0 reads as past the end, like one at the end: sampling stops.
    if (currentThresholdIndex < 0 || static_cast<std::size_t>(currentThresholdIndex) >= sessionThresholds.size()) {
        startSession = false;
        return;
    }
    SessionThresholdProperity& next = sessionThresholds[static_cast<std::size_t>(currentThresholdIndex)];
    if (sessionMinutes < static_cast<float>(next.SessionThreshold)) return;
    // The milestone is used up even if SendAnalytics skips or fails to send, so it is not retried.
    // If the first sample comes at 12 minutes, the 2, 5 and 10 minute milestones go out on three
    // successive samples.
    next.isDone = true;
    SendAnalytics(engine::EnumToString(next.thresholdsState));
    ++currentThresholdIndex;
}

void ZorvSessionTimeManager::SendAnalytics(const std::string& eventName) {
    // Without a manager events are sent; only a manager with sendAnalytics off holds them back.
    if (const ZorvAnalysisManager* manager = Find<ZorvAnalysisManager>(); manager && !manager->sendAnalytics)
        return;
    try {
        auto* sdk = Find<engine::AnalyticsSdk>(world());
        if (!sdk) throw engine::AnalyticsError("this world has no analytics SDK");
        sdk->LogEvent(eventName);
    } catch (const std::exception& e) {
        engine::Log::Error("analytics: sending the event \"" + eventName + "\" failed: " + e.what());
    }
}

void ZorvSessionTimeManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "sessionTimeMethod", sessionTimeMethod);
    engine::Field(v, "startSession", startSession);
    engine::Field(v, "sessionTime", sessionTime);
    engine::Field(v, "sessionMinutes", sessionMinutes);
    engine::Field(v, "sessionSeconds", sessionSeconds);
    engine::Field(v, "maxSessionThreshold", maxSessionThreshold);
    engine::Field(v, "sessionThresholds", sessionThresholds);
    engine::Field(v, "currentThresholdIndex", currentThresholdIndex);
}

}  // namespace game
