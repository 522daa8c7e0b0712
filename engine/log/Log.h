#pragma once
// Log: the engine's debug log, at information and error level. Lines go to standard error, to an
// optional file, and to any capture a test has opened. One process-wide log, like stderr itself.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also append every line to this file (empty path: stop). Returns false when it can't be opened.
    static bool SetFile(const std::string& path);
    // Standard error can be silenced (tests); captures and the file still get every line.
    static void SetStderr(bool on);
};

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;            // any level
    bool ContainsError(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
};

}  // namespace engine
