/*
 * Checks how ad settings are read from JSON text and from a settings file. A bad field costs only
 * itself: it keeps its default and logs one error naming the source and the field, while the other
 * fields are still read. Log captures around each call show both what is reported and what must
 * stay out of the log.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/sdk/AdSettings.h"

namespace {

// Keeps only error-level lines, so lines of other levels don't upset the count of one error per
// bad input.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

}  // namespace

TEST(AdSettings, ReadsEachFieldAndKeepsTheDefaultOfABadOneNamingIt) {
    const engine::AdSettings defaults;
    EXPECT_EQ(defaults.mediationAppKey, engine::AdSettings::kPlaceholderAppKey);
    EXPECT_EQ(defaults.appOpenAdUnitIds, (std::vector<std::string>{std::string(engine::AdSettings::kTestAppOpenUnitId)}));
    EXPECT_TRUE(defaults.consentGiven);

    // An empty id list is valid and replaces the default with no ids, but one wrong entry, as in
    // ["a", 3], rejects the whole list, "a" included. Field names are case-sensitive, so
    // "consentgiven" is unknown and consent stays true. In the row with "kept", the key is read
    // although consent is bad. Text that isn't a JSON object leaves all three defaults in place.
    const struct {
        const char* text;
        std::string key;
        std::vector<std::string> ids;
        bool consent;
        const char* error;  // nullptr: none
    } cases[] = {
        {R"({"mediationAppKey": "k-123", "appOpenAdUnitIds": ["a", "b"], "consentGiven": false})", "k-123", {"a", "b"},
         false, nullptr},
        {R"({"appOpenAdUnitIds": []})", defaults.mediationAppKey, {}, true, nullptr},
        {R"({"mediationAppKey": "", "consentGiven": false})", defaults.mediationAppKey, defaults.appOpenAdUnitIds, false,
         "field \"mediationAppKey\" is not a non-empty text"},
        {R"({"mediationAppKey": 7})", defaults.mediationAppKey, defaults.appOpenAdUnitIds, true,
         "field \"mediationAppKey\""},
        {R"({"appOpenAdUnitIds": ["a", 3]})", defaults.mediationAppKey, defaults.appOpenAdUnitIds, true,
         "field \"appOpenAdUnitIds\" is not a list of non-empty texts"},
        {R"({"consentGiven": "no", "mediationAppKey": "kept"})", "kept", defaults.appOpenAdUnitIds, true,
         "field \"consentGiven\" is not true or false"},
        {R"({"consentgiven": false})", defaults.mediationAppKey, defaults.appOpenAdUnitIds, true,
         "unknown field \"consentgiven\""},
        {R"({"mediationAppKey": )", defaults.mediationAppKey, defaults.appOpenAdUnitIds, true, "not valid JSON"},
        {R"(["k"])", defaults.mediationAppKey, defaults.appOpenAdUnitIds, true, "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        // The text is passed in directly; the path serves to name the source in errors.
        const engine::AdSettings s = engine::ParseAdSettings(c.text, "data/settings.json");
        EXPECT_EQ(s.mediationAppKey, c.key);
        EXPECT_EQ(s.appOpenAdUnitIds, c.ids);
        EXPECT_EQ(s.consentGiven, c.consent);
        const auto errors = Errors(log);
        if (!c.error) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // Stops here on any other count, since the lines below index the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("data/settings.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// The secret appears both as a valid key and as a bad consent value. The second one does cause an
// error, so a message quoting the rejected value would be caught too.
TEST(AdSettings, TheKeyIsNeverLogged) {
    engine::LogCapture log;
    engine::ParseAdSettings(R"({"mediationAppKey": "very-secret", "consentGiven": "very-secret"})", "settings.json");
    EXPECT_FALSE(log.Contains("very-secret"));
}

TEST(AdSettings, AMissingFileIsTheDefaultsSilentlyAndAFileIsRead) {
    const auto dir = std::filesystem::temp_directory_path() / ("qm-adsettings-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier run with the same process id; a stale settings.json would
    // spoil the missing-file part.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        engine::LogCapture log;
        EXPECT_EQ(engine::LoadAdSettings(dir.string()).mediationAppKey, engine::AdSettings::kPlaceholderAppKey);
        // No line at any level is allowed, so a missing file counts as a normal setup and not as a
        // mistake.
        EXPECT_TRUE(log.Lines().empty());
    }
    // The temporary stream closes the file at the end of the statement, before it is loaded. The
    // unknown field must be reported under the file's full path without stopping consentGiven from
    // being read.
    std::ofstream(dir / "settings.json") << R"({"consentGiven": false, "bad": 1})";
    engine::LogCapture log;
    EXPECT_FALSE(engine::LoadAdSettings(dir.string()).consentGiven);
    EXPECT_TRUE(log.ContainsError((dir / "settings.json").string() + ": unknown field \"bad\""));
    std::filesystem::remove_all(dir);
}
