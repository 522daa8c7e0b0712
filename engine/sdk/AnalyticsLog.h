#pragma once
// AnalyticsLog: every event the analytics back ends accepted, in order, kept in memory and, when
// the log has a platform, appended to <dataDir>/analytics.jsonl as one JSON line per event:
//   {"backend": "sdk", "event": "Upgrades", "params": [["Time", 2], ["Skin", "Gems"]]}
// Values keep the type they were sent with: whole numbers and decimals are JSON numbers, texts are
// strings. The data directory is read from the platform at each write, so it may be set late.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct Platform;

// What a failing analytics call of either back end throws.
class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParam {
    AnalyticsParam(std::string n, std::string text) : name(std::move(n)), value(std::move(text)) {}
    AnalyticsParam(std::string n, const char* text) : name(std::move(n)), value(std::string(text)) {}
    AnalyticsParam(std::string n, std::int64_t number) : name(std::move(n)), value(number) {}
    AnalyticsParam(std::string n, int number) : name(std::move(n)), value(std::int64_t{number}) {}
    AnalyticsParam(std::string n, double number) : name(std::move(n)), value(number) {}

    std::string name;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};

struct AnalyticsEvent {
    std::string backend;  // "sdk" or "engine"
    std::string name;
    std::vector<AnalyticsParam> params;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsLog {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    AnalyticsLog() = default;                        // memory only (tests)
    explicit AnalyticsLog(const Platform& platform);  // also the file; platform must outlive this

    // Keeps the event and appends its line. A file that can't be written costs the file copy only:
    // one error line names the path (again only after a write has worked since).
    void Write(AnalyticsEvent event);

    const std::vector<AnalyticsEvent>& events() const { return m_events; }
    std::vector<std::string> Names() const;  // the events' names, in order
    void Clear() { m_events.clear(); }
    std::string FilePath() const;            // empty when memory only

    // The line written for an event, without its newline.
    static std::string JsonLine(const AnalyticsEvent& event);

private:
    const Platform* m_platform = nullptr;
    std::vector<AnalyticsEvent> m_events;
    bool m_fileFailing = false;
};

}  // namespace engine
