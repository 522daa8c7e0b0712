/*
 * Gives the game an analytics SDK that runs in memory. Each LogEvent overload turns its arguments
 * into AnalyticsParam values and ends in Send, which throws the scripted failure or writes to the
 * log. Dependency checks go through the event queue, so the caller holds a pending answer that is
 * filled in on a later frame.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include "engine/core/World.h"

namespace engine {

AnalyticsSdk::AnalyticsSdk(SdkEventQueue& queue, AnalyticsLog& log) : m_queue(queue), m_log(log) {}

std::shared_ptr<const DependencyCheck> AnalyticsSdk::CheckAndFixDependenciesAsync() {
    ++m_checks;
    auto check = std::make_shared<DependencyCheck>();
    // The lambda shares ownership of the check and holds its own copy of the script, so the caller
    // may drop its pointer, and a script set later affects only later checks.
    m_queue.Post(
        [check, script = m_script] {
            check->m_status = script.status;
            check->m_failure = script.failure;
            check->m_done = true;
        },
        m_script.latencySeconds);
    return check;
}

const AnalyticsApp& AnalyticsSdk::DefaultInstance() {
    ++m_fetches;
    return m_app;
}

void AnalyticsSdk::Send(std::string_view name, std::vector<AnalyticsParam> params) {
    if (!m_sendFailure.empty()) throw AnalyticsError(m_sendFailure);
    m_log.Write({"sdk", std::string(name), std::move(params)});
}

void AnalyticsSdk::LogEvent(std::string_view name) { Send(name, {}); }

void AnalyticsSdk::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Send(name, {AnalyticsParam(std::string(parameter), std::string(value))});
}

void AnalyticsSdk::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    Send(name, {AnalyticsParam(std::string(parameter), value)});
}

void AnalyticsSdk::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    std::vector<AnalyticsParam> params;
    params.reserve(parameters.size());
    // The visit picks the AnalyticsParam constructor for the held type, so an integer stays a
    // number in the log.
    for (const Parameter& p : parameters)
        params.push_back(std::visit([&](const auto& v) { return AnalyticsParam(p.name, v); }, p.value));
    Send(name, std::move(params));
}

// Members are built in declaration order, so queue and log exist before sdk and engineAnalytics
// bind references to them.
AnalyticsStandIns::AnalyticsStandIns(World& world, const Platform* fileIn)
    : queue(world.time()),
      log(fileIn ? AnalyticsLog(*fileIn) : AnalyticsLog()),
      sdk(queue, log),
      engineAnalytics(log) {
    world.SetService<SdkEventQueue>(&queue);
    world.SetService<AnalyticsLog>(&log);
    world.SetService<AnalyticsSdk>(&sdk);
    world.SetService<EngineAnalytics>(&engineAnalytics);
    world.AddSystem(&queue);
}

}  // namespace engine
