/*
 * Keeps every analytics event in memory and appends each to a file as one line of JSON. Write
 * stores the event, then has FilePath and JsonLine supply the place and the text; with no platform
 * it stops at memory.
 */
#include "engine/sdk/AnalyticsLog.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Platform.h"
#include "engine/log/Log.h"

namespace engine {

AnalyticsLog::AnalyticsLog(const Platform& platform) : m_platform(&platform) {}

std::string AnalyticsLog::FilePath() const {
    if (!m_platform) return {};
    std::string dir = m_platform->dataDir.empty() ? std::string(".") : m_platform->dataDir;
    // A dataDir of "save" becomes "save/"; an empty one has already become ".", so back() has a
    // character to read.
    if (dir.back() != '/') dir += '/';
    return dir + std::string(kFileName);
}

std::vector<std::string> AnalyticsLog::Names() const {
    std::vector<std::string> names;
    names.reserve(m_events.size());
    for (const AnalyticsEvent& e : m_events) names.push_back(e.name);
    return names;
}

std::string AnalyticsLog::JsonLine(const AnalyticsEvent& event) {
    // Written by hand for the spacing; nlohmann escapes the texts and spells the numbers, both
    // independent of the locale.
    std::string line = "{\"backend\": " + nlohmann::json(event.backend).dump() +
                       ", \"event\": " + nlohmann::json(event.name).dump() + ", \"params\": [";
    // Parameters are written as pairs in an array, which keeps their order and any repeated names:
    // "mode" holding the text "easy" gives ["mode", "easy"].
    for (std::size_t i = 0; i < event.params.size(); ++i) {
        const AnalyticsParam& p = event.params[i];
        if (i) line += ", ";
        line += "[" + nlohmann::json(p.name).dump() + ", ";
        line += std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, p.value);
        line += "]";
    }
    line += "]}";
    return line;
}

void AnalyticsLog::Write(AnalyticsEvent event) {
    m_events.push_back(std::move(event));
    if (!m_platform) return;
    const std::string path = FilePath();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << JsonLine(m_events.back()) << '\n';
    // Flushing brings a write error out now, so the check below sees it.
    if (out) out.flush();
    if (!out) {
        // Logs once per run of failures; a later success re-arms it. Each call writes only its own
        // event, so those that failed stay in memory only.
        if (!m_fileFailing)
            Log::Error("analytics: can't append to " + path + ": " + std::strerror(errno) +
                       "; events are kept in memory only until it can be written");
        m_fileFailing = true;
        return;
    }
    m_fileFailing = false;
}

}  // namespace engine
