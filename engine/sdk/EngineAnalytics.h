#pragma once
// EngineAnalytics: the engine's own custom-event analytics, the second back end: a named event with
// a dictionary of values, whose entries keep the order given. Each event sent goes to the analytics
// log as backend "engine". Scriptable to fail: every send then throws AnalyticsError and logs nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AnalyticsLog.h"

namespace engine {

class EngineAnalytics {
public:
    explicit EngineAnalytics(AnalyticsLog& log) : m_log(log) {}

    void CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& values);
    // Not empty: every send throws with this message. Empty: sends work again.
    void SetSendFailure(std::string message) { m_sendFailure = std::move(message); }

private:
    AnalyticsLog& m_log;
    std::string m_sendFailure;
};

}  // namespace engine
