/*
 * Checks the command line from both sides: ParseOptions is called directly for what it accepts and
 * how it words a refusal, and the whole program is run as a process and judged by its exit status,
 * its output and the files it leaves. The process tests work in temporary directories of their
 * own, cleared before and after. Bad input is held in tables that pair the arguments with a piece
 * of the expected message. One test keeps the program running in order to signal it.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "tests/app/RunningQuagmora.h"
#include "tests/support/RunQuagmora.h"
#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunResult;

RunResult Quagmora(const std::string& args) { return testing_support::RunQuagmora(args); }

// Clears the directory but doesn't make it, so a test can tell that the program itself made it; a
// test that needs files there first creates the folder. The process id keeps two test processes
// apart, and name keeps the tests of one process apart.
fs::path TempDir(const char* name) {
    fs::path d = fs::temp_directory_path() / ("qm-runner-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(d);
    return d;
}

}  // namespace

TEST(Options, ParsesEveryOptionAndRefusesBadOnes) {
    auto ok = app::ParseOptions({"--headless", "--data-dir", "D", "--scene", "level", "--frames", "10",
                                 "--frame-time", "0.02", "--seed", "7", "--log", "L", "--content", "C"});
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_TRUE(ok.value().headless);
    EXPECT_EQ(ok.value().dataDir, "D");
    EXPECT_EQ(*ok.value().frames, 10);
    EXPECT_DOUBLE_EQ(ok.value().frameTime, 0.02);
    EXPECT_EQ(ok.value().seed, 7u);

    // The error is a piece of the message, so the wording around it may change. The first case
    // ends right after an option that needs a value.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "\"ten\" is not a valid value"},
        {{"--seconds", "-1"}, "not a valid value"},
        {{"--frame-time", "0"}, "not a valid value"},
        {{"--fly"}, "unknown option \"--fly\""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.error);
        auto r = app::ParseOptions(b.args);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(b.error), std::string::npos) << r.error();
    }
}

TEST(Runner, HeadlessRunExitsCleanAndCreatesTheStore) {
    const fs::path d = TempDir("clean");
    const RunResult r = Quagmora("--headless --data-dir " + d.string() + " --seconds 0.5");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(d / "progress.sqlite"));
    fs::remove_all(d);
}

TEST(Runner, BadArgumentsAndMissingContentFailWithOneClearLine) {
    const fs::path d = TempDir("bad");
    // Content whose launch scene is there but whose scene "level", played when another can't
    // be, is missing or broken: the run can't be played, so it doesn't start.
    for (const char* folder : {"no-level", "bad-level"}) {
        fs::create_directories(d / folder / "scenes");
        std::ofstream(d / folder / "scenes" / "Launch.json") << R"({"objects": []})";
    }
    // Here objects is present but is a number, and the loader reports it in the same words as an
    // absent array.
    std::ofstream(d / "bad-level" / "scenes" / "level.json") << R"({"objects": 1})";
    const std::string data = " --data-dir " + (d / "data").string();
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--headless --frames x", "not a valid value"},
        {"--headless --data-dir " + d.string() + " --scene NoSuchScene --frames 1", "no scene \"NoSuchScene\""},
        {"--headless --data-dir " + d.string() + " --content " + d.string() + "/none --frames 1", "no scene \"Launch\""},
        {"--headless --frames 1 --content " + (d / "no-level").string() + data,
         "\"level\": no file " + (d / "no-level" / "scenes" / "level.json").string()},
        {"--headless --frames 1 --content " + (d / "bad-level").string() + data,
         (d / "bad-level" / "scenes" / "level.json").string() + ": objects: required array is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Quagmora(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(d / "data")) << "the data directory was made";
    }
    fs::remove_all(d);
}

TEST(Runner, FreshRunStartsInLaunchMovesToLevelAndReportsFirstOpen) {
    const fs::path d = TempDir("launch");
    // The launch scene takes 3 s, so 5 s of run time are enough to get into the hole scene.
    const RunResult r = Quagmora("--headless --data-dir " + d.string() + " --seconds 5");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto launch = r.output.find("Loaded scene \"Launch\"");
    const auto level = r.output.find("Loaded scene \"level\"");
    ASSERT_NE(launch, std::string::npos) << r.output;
    ASSERT_NE(level, std::string::npos) << r.output;
    EXPECT_LT(launch, level);

    std::ifstream in(d / "analytics.jsonl");
    // The extra brackets round the first iterator matter: without them the line would declare a
    // function named events instead of a string.
    const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("\"event\": \"Quagmora_FirstOpen\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"event\": \"Quagmora_GameVersion\""), std::string::npos) << events;
    // Sent before the analytics start-up can finish, so it is dropped.
    EXPECT_EQ(events.find("Day_Analysis"), std::string::npos) << events;

    // Only what something wrote: the install date and the first-start marker, no read defaults.
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((d / "progress.sqlite").string()).ok());
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Entries()) keys.push_back(key);
    // The vectors are compared entry by entry, so one more key, a missing one or another order
    // fails.
    EXPECT_EQ(keys, (std::vector<std::string>{"FirstTime_Starting", "InstallDate"}));
    fs::remove_all(d);
}

TEST(Runner, LevelsPlaysThatManyLevelsPrintingEachResult) {
    const fs::path d = TempDir("levels");
    const RunResult r = Quagmora("--headless --data-dir " + d.string() + " --levels 2");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Level 1: won, coins "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level 2: won, coins "), std::string::npos) << r.output;
    // With --levels 2 the program must stop by itself; the start of a third result would show that
    // it played on.
    EXPECT_EQ(r.output.find("Level 3:"), std::string::npos) << r.output;
    fs::remove_all(d);
}

TEST(Runner, BadCommandLinesAreRefusedNamingTheOptionBeforeAnythingIsWritten) {
    const fs::path d = TempDir("refused");
    fs::create_directories(d);
    const std::string data = " --data-dir " + (d / "data").string();
    const std::string run = " --headless --frames 1";
    // The quotes '' reach the program as an empty argument. 1e-300 and 1e-9 are above 0 and still
    // refused, so a check against 0 alone wouldn't do, and 0x10 shows that hexadecimal isn't
    // taken. The last case names a picture folder that doesn't exist, which has to be noticed
    // before the run.
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--frame-time 1e-300" + data + run, "--frame-time: \"1e-300\" is not a valid value"},
        {"--frame-time 1e-9" + data + run, "--frame-time: \"1e-9\" is not a valid value"},
        {"--seconds 0x10" + data + " --headless", "--seconds: \"0x10\" is not a valid value"},
        {"--screenshot " + (d / "a.png").string() + " --at 1e9" + data, "--at: \"1e9\" is not a valid value"},
        {"--data-dir ''" + run, "--data-dir needs a directory, not an empty text"},
        {"--content ''" + data + run, "--content needs a directory, not an empty text"},
        {"--scene ''" + data + run, "--scene needs a scene name, not an empty text"},
        {"--log ''" + data + run, "--log needs a file, not an empty text"},
        {"--screenshot ''" + data, "--screenshot needs a file, not an empty text"},
        {"--content " + (d / "none").string() + data + run, "--content " + (d / "none").string() + ": no scene"},
        {"--scene NoSuchScene" + data + run, "--scene NoSuchScene: no scene \"NoSuchScene\""},
        {"--screenshot " + (d / "missing/a.png").string() + data, "no folder " + (d / "missing").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // A log file is added to every case to prove that a refusal comes before the log is
        // written. The case with --log '' therefore gives the option twice, and its empty first
        // value must still be refused.
        const RunResult r = Quagmora(c.args + " --log " + (d / "log.txt").string());
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(d / "data")) << "the data directory was made";
        EXPECT_FALSE(fs::exists(d / "log.txt")) << "the log was written";
        EXPECT_FALSE(fs::exists(d / "a.png")) << "a picture was saved";
        // Clears what a failing case left, so that it can't make the next cases fail too.
        fs::remove_all(d / "data");
        fs::remove(d / "log.txt");
    }
    fs::remove_all(d);
}

TEST(Runner, ASignalOnceTheRunWritesEndsItCleanly) {
    const fs::path d = TempDir("signal");
    fs::create_directories(d);
    testing_support::RunningQuagmora run({"--headless", "--data-dir", (d / "data").string(), "--seconds", "600"},
                                         (d / "out.txt").string());
    ASSERT_TRUE(run.started());
    // The first thing it writes is its data directory: by then a signal must find the handler.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The wait ends on the first of three: the directory is there, the program has exited, or 30 s
    // have passed. The short sleep lets the signal follow closely on the first write, which is the
    // moment under test.
    while (!fs::exists(d / "data") && !run.Exited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_FALSE(run.Exited()) << run.Output();
    // This is asked before sending: without a handler, the default action of SIGTERM would kill
    // the process instead of letting it finish with status 0.
    EXPECT_TRUE(run.Catches(SIGTERM));
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(60), 0) << run.Output();
    fs::remove_all(d);
}

// The wrap after the last level: 1 to 29, then level 3, all in one run on a fresh store.
TEST(Runner, ThirtyLevelsInOneRunWrapAfterTheLastToLevelThree) {
    const fs::path d = TempDir("thirty");
    // A frame of 0.1 s plays the same levels with the same coins as 1/60 s, at a sixth of the cost.
    const RunResult r = Quagmora("--headless --autoplay --levels 30 --frame-time 0.1 --data-dir " + d.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<int> played;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        int level = 0;
        char result[8] = {};
        // A line such as "Level 12: won, coins 750" gives level 12 and result "won", so 2
        // conversions; lines of another form give fewer and are passed over. The width 7 leaves
        // room in result for the closing null.
        if (std::sscanf(line.c_str(), "Level %d: %7[a-z],", &level, result) == 2) {
            EXPECT_STREQ(result, "won") << line;
            played.push_back(level);
        }
    }
    std::vector<int> expected;
    for (int level = 1; level <= 29; ++level) expected.push_back(level);
    // Levels 1 to 29 and then level 3 make the 30 results asked for; the comparison also catches a
    // level skipped or played twice.
    expected.push_back(3);
    EXPECT_EQ(played, expected) << r.output;
    fs::remove_all(d);
}

TEST(Options, AdsAndTapTakeTheirFormsAndRefuseBadOnes) {
    // An @ starts the time only outside the brackets: Select_Skin(3)@2.5 is handler Select_Skin,
    // argument 3 and time 2.5 s, while Buy(a@b) has the argument a@b. Repeated --tap options add
    // up in the order given.
    auto ok = app::ParseOptions({"--ads", "nofill", "--tap", "ClaimCoins", "--tap", "Select_Skin(3)@2.5", "--tap",
                                 "Buy(a@b)"});
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok.value().ads, app::AdsMode::NoFill);
    ASSERT_EQ(ok.value().taps.size(), 3u);
    EXPECT_EQ(ok.value().taps[0].handler, "ClaimCoins");
    // Without brackets there is no argument at all, and without @ the time is 0.
    EXPECT_FALSE(ok.value().taps[0].arg);
    EXPECT_EQ(ok.value().taps[0].at, 0);
    EXPECT_EQ(ok.value().taps[1].handler, "Select_Skin");
    EXPECT_EQ(ok.value().taps[1].arg, "3");
    EXPECT_DOUBLE_EQ(ok.value().taps[1].at, 2.5);
    EXPECT_EQ(ok.value().taps[2].arg, "a@b");
    EXPECT_EQ(app::ParseOptions({}).value().ads, app::AdsMode::Watch);
    EXPECT_FALSE(app::ParseOptions({}).value().now);
    const auto now = app::ParseOptions({"--now", "2027-01-05 10:00:00"});
    ASSERT_TRUE(now.ok());
    // Formatting back to local time keeps the comparison independent of the machine's time zone.
    EXPECT_EQ(engine::FormatLocalDateTime(*now.value().now, engine::kDateTimePattern), "2027-01-05 10:00:00");

    // The mode is matched letter for letter, so Watch isn't watch. 2027-02-30 has the right form
    // but names no real day, so the date is checked against the calendar and not just the pattern.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--ads"}, "--ads needs watch, skip, nofill or fail"},
        {{"--ads", "Watch"}, "--ads: \"Watch\" is not a mode"},
        {{"--tap"}, "--tap needs HANDLER[(ARG)][@S]"},
        {{"--tap", ""}, "no handler name"},
        {{"--tap", "@2"}, "no handler name"},
        {{"--tap", "Claim Coins"}, "\"Claim Coins\" is not a handler name"},
        {{"--tap", "2Claim"}, "is not a handler name"},
        {{"--tap", "Claim("}, "the argument's \")\" must close it"},
        {{"--tap", "Claim()"}, "an empty argument"},
        {{"--tap", "Claim((1))"}, "brackets inside the argument"},
        {{"--tap", "Claim(1)x"}, "must close it"},
        {{"--tap", "Claim@"}, "\"\" is not a time in seconds"},
        {{"--tap", "Claim@-1"}, "\"-1\" is not a time in seconds"},
        {{"--tap", "Claim@soon"}, "\"soon\" is not a time in seconds"},
        {{"--now"}, "--now needs a local time"},
        {{"--now", "2027-01-05"}, "--now: \"2027-01-05\" is not a local time"},
        {{"--now", "05/01/2027 10:00:00"}, "is not a local time \"yyyy-MM-dd HH:mm:ss\""},
        {{"--now", "2027-02-30 10:00:00"}, "is not a local time"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.error);
        auto r = app::ParseOptions(b.args);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(b.error), std::string::npos) << r.error();
    }
}

TEST(Runner, ATapThatNeverHappensIsNamedAtTheEndAndFailsTheRun) {
    const fs::path d = TempDir("tap");
    // The run lasts beyond the 0.5 s at which the tap is due, so it fails because no such handler
    // turns up, not because the time never came.
    const RunResult r = Quagmora("--headless --data-dir " + d.string() + " --seconds 1 --tap NoSuchHandler@0.5");
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string line = "quagmora: --tap NoSuchHandler@0.5: never tapped";
    ASSERT_NE(r.output.find(line), std::string::npos) << r.output;
    // The first line break after the message is the last character of the output, so nothing is
    // printed after it.
    EXPECT_EQ(r.output.find('\n', r.output.find(line)), r.output.size() - 1) << "the last line";
    fs::remove_all(d);
}
