#pragma once
// AnalyticsSdk: the analytics SDK stand-in. Before use the app asks it to check and fix its
// dependencies; the answer comes asynchronously, on a later frame through the SDK event queue.
// Events are named, with no parameter, one text or integer parameter, or a list of them; each one
// sent goes to the analytics log as backend "sdk". Scriptable: the dependency check's status,
// latency or failure, and a failure of every send (a send then throws AnalyticsError and logs
// nothing), so that callers' guards can be driven.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/sdk/SdkEventQueue.h"

namespace engine {

class World;

enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled };

// The pending answer of one dependency check. Until done() the other readings mean nothing.
class DependencyCheck {
public:
    bool done() const { return m_done; }
    bool failed() const { return !m_failure.empty(); }  // the check itself went wrong
    const std::string& failure() const { return m_failure; }
    DependencyStatus status() const { return m_status; }

private:
    friend class AnalyticsSdk;
    bool m_done = false;
    DependencyStatus m_status = DependencyStatus::Available;
    std::string m_failure;
};

struct AnalyticsApp {
    std::string name = "[default]";
};

class AnalyticsSdk {
public:
    // A parameter of an event: text or a whole number.
    struct Parameter {
        Parameter(std::string n, std::string text) : name(std::move(n)), value(std::move(text)) {}
        Parameter(std::string n, const char* text) : name(std::move(n)), value(std::string(text)) {}
        Parameter(std::string n, std::int64_t number) : name(std::move(n)), value(number) {}
        Parameter(std::string n, int number) : name(std::move(n)), value(std::int64_t{number}) {}
        std::string name;
        std::variant<std::string, std::int64_t> value;
    };

    // How the next dependency checks answer.
    struct DependencyScript {
        DependencyStatus status = DependencyStatus::Available;
        std::string failure;         // not empty: the check fails with this message
        double latencySeconds = 0;   // real time before the answer; it always takes a frame at least
    };

    AnalyticsSdk(SdkEventQueue& queue, AnalyticsLog& log);

    void ScriptDependencyCheck(DependencyScript script) { m_script = std::move(script); }
    // Not empty: every send throws AnalyticsError with this message. Empty: sends work again.
    void SetSendFailure(std::string message) { m_sendFailure = std::move(message); }

    std::shared_ptr<const DependencyCheck> CheckAndFixDependenciesAsync();
    const AnalyticsApp& DefaultInstance();

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

    // What it was asked.
    int dependencyChecks() const { return m_checks; }
    int defaultInstanceFetches() const { return m_fetches; }

private:
    void Send(std::string_view name, std::vector<AnalyticsParam> params);

    SdkEventQueue& m_queue;
    AnalyticsLog& m_log;
    DependencyScript m_script;
    std::string m_sendFailure;
    AnalyticsApp m_app;
    int m_checks = 0;
    int m_fetches = 0;
};

// The analytics stand-ins of one world with the queue that answers for them, made and set as world
// services (SdkEventQueue, AnalyticsLog, AnalyticsSdk, EngineAnalytics) in one go, the queue also
// added as a system. With a platform the log also writes the file; without, memory only. The world
// must be destroyed before this.
struct AnalyticsStandIns {
    AnalyticsStandIns(World& world, const Platform* fileIn);
    AnalyticsStandIns(const AnalyticsStandIns&) = delete;
    AnalyticsStandIns& operator=(const AnalyticsStandIns&) = delete;

    SdkEventQueue queue;
    AnalyticsLog log;
    AnalyticsSdk sdk;
    EngineAnalytics engineAnalytics;
};

}  // namespace engine
