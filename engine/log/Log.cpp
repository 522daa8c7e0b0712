/*
 * Sends each line to the sinks that are switched on, all held in one process-wide LogSinks. Info
 * and Error only choose the level and meet in Write, while captures add and remove themselves as
 * they are made and destroyed.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct LogSinks {
    bool toStderr = true;
    std::unique_ptr<std::ofstream> file;
    std::vector<LogCapture*> captures;
};

LogSinks& Sinks() {
    static LogSinks sinks;
    return sinks;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogSinks& s = Sinks();
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.toStderr) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        *s.file << prefix << text << '\n';
        s.file->flush();
    }
    // Captures get the bare text with its level, so searching them for the "error: " prefix does
    // not find it.
    for (LogCapture* c : s.captures) c->m_lines.push_back({level, std::string(text)});
}

bool Log::SetFile(const std::string& path) {
    LogSinks& s = Sinks();
    // The old file is closed first, so a failed open leaves no file sink.
    s.file.reset();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

void Log::SetStderr(bool on) { Sinks().toStderr = on; }

LogCapture::LogCapture() { Sinks().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& c = Sinks().captures;
    // Removal is by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::ContainsError(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
