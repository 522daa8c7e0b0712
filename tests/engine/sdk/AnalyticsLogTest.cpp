/*
 * Pins the exact text of an analytics line, and when and where such lines reach the disk. JsonLine
 * is compared with literal strings first; the file tests then use it to check what Write appended
 * to analytics.jsonl. The log looks up the platform's data directory at each write, so changing
 * dataDir between calls redirects it. Events are also kept in memory, whether or not the file
 * could be written.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Platform.h"
#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsLog.h"

namespace fs = std::filesystem;
using engine::AnalyticsEvent;
using engine::AnalyticsLog;

namespace {

// A directory for one test, removed with the object. It must be made inside a running test,
// because current_test_info() is null elsewhere.
struct TempDir {
    TempDir() {
        path = fs::temp_directory_path() / ("qm-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can repeat from run to run, so a directory left by an earlier run is emptied
        // first; its lines would add to the counts.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// A missing file gives an empty list, and the newline that ends the last line adds no empty entry.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(AnalyticsLog, LinesKeepTheOrderAndTypesOfWhatWasSent) {
    const struct {
        const char* label;
        AnalyticsEvent event;
        const char* line;
    } cases[] = {
        {"no parameter", {"sdk", "Quagmora_FirstOpen", {}},
         R"({"backend": "sdk", "event": "Quagmora_FirstOpen", "params": []})"},
        {"a text stays a string", {"sdk", "Levels", {{"Level_Started", "3"}}},
         R"({"backend": "sdk", "event": "Levels", "params": [["Level_Started", "3"]]})"},
        {"a whole number stays a number", {"sdk", "Upgrades", {{"Power", 4}}},
         R"({"backend": "sdk", "event": "Upgrades", "params": [["Power", 4]]})"},
        {"mixed, in the order given", {"engine", "paid_ad_impressions", {{"valueMicros", std::int64_t{12500}}, {"currency", "USD"}}},
         R"({"backend": "engine", "event": "paid_ad_impressions", "params": [["valueMicros", 12500], ["currency", "USD"]]})"},
        {"decimals with a dot", {"engine", "e", {{"v", 0.25}}},
         R"({"backend": "engine", "event": "e", "params": [["v", 0.25]]})"},
        {"texts are escaped", {"sdk", "quote\"d", {{"line\nbreak", "back\\slash"}}},
         R"({"backend": "sdk", "event": "quote\"d", "params": [["line\nbreak", "back\\slash"]]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string line = AnalyticsLog::JsonLine(c.event);
        // Comparing the text also fixes the spacing and the order of the keys, which parsing alone
        // would let pass.
        EXPECT_EQ(line, c.line);
        // And it is JSON that reads back as sent.
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["backend"], c.event.backend);
        EXPECT_EQ(j["event"], c.event.name);
        // Parameters are an array of [name, value] pairs rather than an object, so their order
        // survives and the size equals the number sent.
        ASSERT_EQ(j["params"].size(), c.event.params.size());
    }
}

TEST(AnalyticsLog, AppendsOneLinePerEventToTheDataDirectoryNamedAtWriteTime) {
    TempDir dir;
    engine::Platform platform;
    // This directory is never created. A log that fixed its path when it was made would miss the
    // file checked below.
    platform.dataDir = (dir.path / "not-yet").string();
    AnalyticsLog log(platform);
    platform.dataDir = dir.path.string();  // the app sets the directory after making the log
    log.Write({"sdk", "A", {}});
    log.Write({"engine", "B", {{"k", 1}}});

    EXPECT_EQ(log.FilePath(), (dir.path / "analytics.jsonl").string());
    const auto lines = ReadLines(dir.path / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Line and stored event are matched by index, so the file has to follow the order of the
    // calls.
    EXPECT_EQ(lines[0], AnalyticsLog::JsonLine(log.events()[0]));
    EXPECT_EQ(lines[1], AnalyticsLog::JsonLine(log.events()[1]));
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"A", "B"}));

    // A second log on the same directory appends; nothing earlier is lost.
    AnalyticsLog again(platform);
    again.Write({"sdk", "C", {}});
    EXPECT_EQ(ReadLines(dir.path / "analytics.jsonl").size(), 3u);
}

TEST(AnalyticsLog, AnUnwritableFileIsReportedOnceAndTheEventsAreKept) {
    TempDir dir;
    engine::Platform platform;
    // Two levels are absent, and the log is expected to fail rather than create them.
    platform.dataDir = (dir.path / "missing" / "deeper").string();
    AnalyticsLog log(platform);
    // Silences the expected error on the console while the capture still receives it. The switch
    // is static, so it is turned back on for the tests that follow.
    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    log.Write({"sdk", "A", {}});
    log.Write({"sdk", "B", {}});
    engine::Log::SetStderr(true);

    // Two writes failed, but the message appears once.
    EXPECT_EQ(capture.Count("analytics: can't append to " + log.FilePath()), 1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"A", "B"}));

    platform.dataDir = dir.path.string();  // writable again: the next event reaches the file
    log.Write({"sdk", "C", {}});
    // One line and not three: A and B stay in memory and are not written later, when the file
    // becomes available.
    EXPECT_EQ(ReadLines(dir.path / "analytics.jsonl").size(), 1u);
}

TEST(AnalyticsLog, WithoutAPlatformItKeepsEventsInMemoryOnly) {
    // With no platform there is no data directory to write to, yet Write still records the event.
    AnalyticsLog log;
    log.Write({"sdk", "A", {}});
    EXPECT_EQ(log.FilePath(), "");
    EXPECT_EQ(log.events().size(), 1u);
    log.Clear();
    EXPECT_TRUE(log.events().empty());
}
