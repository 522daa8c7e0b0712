/*
 * Records named events in the shared log, throwing before the write when a failure is scripted.
 */
#include "engine/sdk/EngineAnalytics.h"

namespace engine {

void EngineAnalytics::CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& values) {
    if (!m_sendFailure.empty()) throw AnalyticsError(m_sendFailure);
    m_log.Write({"engine", std::string(name), values});
}

}  // namespace engine
