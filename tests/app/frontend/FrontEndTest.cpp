// Which front end a run gets, and the screenshot option end to end: the quagmora program renders a
// scene offscreen, with no display, on the virtual clock, and saves the frame as PNG.
#include <gtest/gtest.h>

#include "tests/app/RunningQuagmora.h"
#include "tests/support/RunQuagmora.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/FrontEnd.h"
#include "app/Options.h"
#include "engine/render/RgbaImage.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunResult;

// Runs quagmora with no display named, whatever the environment has.
RunResult Quagmora(const std::string& args) {
    // The variables are removed for the child alone; the test's own environment stays as it is,
    // and a desktop machine gives the same result as a server.
    return testing_support::RunQuagmora(args, "env -u DISPLAY -u WAYLAND_DISPLAY");
}

// An empty directory of this process's own. Tests that call this in a loop with one name get it
// emptied each time, so no file of the previous case can satisfy a check.
fs::path TempDir(const char* name) {
    fs::path d = fs::temp_directory_path() / ("qm-frontend-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// The game's content with one more scene: a camera over a floor with an opening, a red box to
// the right of the opening, and a canvas with a panel at the top.
fs::path ContentWithScene(const fs::path& dir) {
    const fs::path content = dir / "content";
    // The scenes directory has to be a real one with links inside. Were it a link itself, writing
    // the extra scene would put it into the game's own content.
    fs::create_directories(content / "scenes");
    for (const auto& entry : fs::directory_iterator(QUAGMORA_CONTENT_DIR)) {
        if (entry.path().filename() == "scenes") {
            for (const auto& scene : fs::directory_iterator(entry.path()))
                fs::create_symlink(scene.path(), content / "scenes" / scene.path().filename());
        } else {
            // Everything else is linked whole, which saves copying it and keeps it the content the
            // game runs with.
            fs::create_symlink(entry.path(), content / entry.path().filename());
        }
    }
    // The stream is a temporary that closes at the end of this statement, so the scene is complete
    // on disk before the path is returned.
    std::ofstream(content / "scenes" / "Shot.json") << R"({"objects": [
  {"name": "Main Camera", "position": [0, 9, -7], "rotation": [52, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
  {"name": "Light", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Floor", "position": [0, -0.5, 3], "scale": [10, 1, 18],
   "components": [{"type": "MeshRenderer", "cutByOpenings": true, "material": {"color": [0.8, 0.8, 0.8, 1]}}]},
  {"name": "Opening", "scale": [2, 1, 2], "components": [{"type": "FloorOpening", "rimSprite": "Sprites/Skins/Skin_0"}]},
  {"name": "Box", "position": [2.5, 0.5, 0],
   "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {"color": [1, 0, 0, 1], "unlit": true}}]},
  {"name": "HUD", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [{"name": "Panel", "layer": "UI", "components": [
     {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
     {"type": "Image", "color": [0, 1, 0, 1]}]}]}
]})";
    return content;
}

// The noDisplay flag is set only where a window was wanted and couldn't be had. Headless on
// request and a screenshot need no display, so for them it stays false even without one.
TEST(FrontEnd, TheScreenshotWinsThenHeadlessThenTheWindowWhereThereIsADisplay) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool display;
        app::FrontEndKind kind;
        bool noDisplay;
    } cases[] = {
        {"window", {}, true, app::FrontEndKind::Window, false},
        {"no display", {}, false, app::FrontEndKind::Headless, true},
        {"asked headless", {"--headless"}, true, app::FrontEndKind::Headless, false},
        {"screenshot", {"--screenshot", "f.png"}, true, app::FrontEndKind::Screenshot, false},
        {"screenshot, no display", {"--screenshot", "f.png", "--at", "2"}, false, app::FrontEndKind::Screenshot, false},
        {"screenshot over headless", {"--headless", "--screenshot", "f.png"}, false, app::FrontEndKind::Screenshot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = app::ParseOptions(c.args);
        ASSERT_TRUE(o.ok()) << o.error();
        const app::FrontEndChoice choice = app::ChooseFrontEnd(o.value(), c.display);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.noDisplay, c.noDisplay);
    }
    auto at = app::ParseOptions({"--screenshot", "f.png", "--at", "2.5"});
    ASSERT_TRUE(at.ok());
    EXPECT_DOUBLE_EQ(at.value().screenshotAt, 2.5);
    // A time without a screenshot to take is refused, and so is a negative one.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--at", "1"}, {"--screenshot", "f.png", "--at", "-1"}})
        EXPECT_FALSE(app::ParseOptions(bad).ok());
}

TEST(FrontEnd, WithoutADisplayTheStartCommandRunsHeadlessAndSaysSo) {
    const fs::path d = TempDir("nodisplay");
    // Without a limit such as the three frames here the run would have no set end.
    const RunResult r = Quagmora("--data-dir " + (d / "data").string() + " --frames 3");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
    fs::remove_all(d);
}

TEST(FrontEnd, AScreenshotIsTheFrameOfTheRunsClockSavedAsPngTheSameEachTime) {
    const fs::path d = TempDir("shot");
    const fs::path content = ContentWithScene(d);
    // Both shots use the same data directory, so the second run starts with what the first one
    // stored there, and the picture may not depend on it.
    const auto shoot = [&](const std::string& file) {
        return Quagmora("--content " + content.string() + " --data-dir " + (d / "data").string() +
                        " --scene Shot --screenshot " + (d / file).string() + " --at 0.5");
    };
    const RunResult r = shoot("a.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("saved the frame at 0.50 s"), std::string::npos) << r.output;
    auto a = engine::LoadImageFile((d / "a.png").string());
    ASSERT_TRUE(a.ok()) << a.error();
    const engine::RgbaImage& image = a.value();
    // The checks below use fixed pixel positions, so another size has to stop the test here.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // Rows count upwards from the bottom of the picture: row 940 is 20 pixels below the top edge,
    // inside the panel, and row 810 is 150 below it, already past the panel. Column 5 keeps the
    // second point near the left edge, clear of the box.
    const glm::u8vec4 panel = image.At(270, 960 - 20), sky = image.At(5, 960 - 150);
    // The limits leave room for small rounding differences but not for a mix with another colour.
    EXPECT_TRUE(panel.g > 240 && panel.r < 10 && panel.b < 10) << "the canvas's panel at the top";
    EXPECT_TRUE(sky.b > 240 && sky.r < 10 && sky.g < 10) << "the camera's background";
    int red = 0, rightOfCentre = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.r > 240 && p.g < 10 && p.b < 10) {
                ++red;
                // Adds 1 when the column is past 300, which is 30 pixels right of the centre
                // column 270, and 0 otherwise.
                rightOfCentre += x > 300;
            }
        }
    // Needed for the next check to mean anything: with no red pixel at all, both counts would be 0
    // and equal.
    EXPECT_GT(red, 1000) << "the box";
    EXPECT_EQ(rightOfCentre, red) << "the box at +x is drawn to the right";

    ASSERT_EQ(shoot("b.png").status, 0);
    auto b = engine::LoadImageFile((d / "b.png").string());
    ASSERT_TRUE(b.ok()) << b.error();
    // Compares the whole picture, so any step that followed real time or unseeded chance and
    // reached the screen would show.
    EXPECT_TRUE(image == b.value()) << "two runs give different frames";
    fs::remove_all(d);
}

TEST(FrontEnd, AScreenshotThatCannotBeWrittenFailsSayingWhere) {
    const fs::path d = TempDir("unwritable");
    // The directory in the path was never created, so the picture can't be saved, and the program
    // has to name the path and exit with 1.
    const RunResult r = Quagmora("--data-dir " + (d / "data").string() + " --screenshot " + (d / "no/such/dir/x.png").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find((d / "no/such/dir/x.png").string()), std::string::npos) << r.output;
    fs::remove_all(d);
}

TEST(FrontEnd, TheWindowEndsAfterTheAskedForLevels) {
    const fs::path d = TempDir("window-levels");
    // SDL's offscreen driver stands in for a display: a real window's run, paced in real time.
    testing_support::RunningQuagmora run({"--levels", "1", "--data-dir", (d / "data").string()}, (d / "out.txt").string(),
                                         {"DISPLAY=:0", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(run.started());
    // The window runs in real time, hence the long limit. A run that is still going after it
    // yields -1, which fails here, and the destructor then kills it.
    EXPECT_EQ(run.Wait(180), 0) << run.Output();
    // Shows that a window was really used; a fallback to headless could also end with status 0.
    EXPECT_NE(run.Output().find("Window: first frame on screen"), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("Level 1: won"), std::string::npos) << run.Output();
    fs::remove_all(d);
}

TEST(FrontEnd, TheWindowEndsAfterTheAskedForFramesOrSeconds) {
    const struct {
        const char* option;
        const char* value;
    } cases[] = {{"--frames", "3"}, {"--seconds", "0.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // The same name serves both cases, and the directory is emptied in between, so the output
        // read below belongs to this run.
        const fs::path d = TempDir("window-frames");
        testing_support::RunningQuagmora run({c.option, c.value, "--data-dir", (d / "data").string()},
                                             (d / "out.txt").string(),
                                             {"DISPLAY=:0", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(run.started());
        EXPECT_EQ(run.Wait(60), 0) << run.Output();
        EXPECT_NE(run.Output().find("Window: first frame on screen"), std::string::npos) << run.Output();
        fs::remove_all(d);
    }
}

TEST(FrontEnd, AnInterruptedScreenshotQuitsAtOnceSavingNoPicture) {
    const struct {
        const char* name;
        int signal;
    } cases[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = TempDir("interrupted");
        // The shot is due an hour into the run's clock, so the program is still on its way there
        // when the signal comes.
        testing_support::RunningQuagmora run(
            {"--data-dir", (d / "data").string(), "--screenshot", (d / "shot.png").string(), "--at", "3600"},
            (d / "out.txt").string(), {"DISPLAY=", "WAYLAND_DISPLAY="});
        ASSERT_TRUE(run.started());
        // Once the store is open the run is under way, its GL context made.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Stops on whichever comes first: the store's file appears, the program ends early, or 30
        // seconds pass. Asking for the exit in the loop keeps a failed start from using up the
        // whole time.
        while (!fs::exists(d / "data" / "progress.sqlite") && !run.Exited() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The file exists as soon as the store is being opened, so a little more time lets the run
        // get past that point.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Once the program has ended and been collected, its process id may belong to another
        // process, so the signal is sent only to a run known to be going.
        ASSERT_FALSE(run.Exited()) << run.Output();
        run.Signal(c.signal);
        // The program must catch the signal and exit by itself with 128 plus its number, 130 for
        // SIGINT and 143 for SIGTERM. Being killed by the signal would give -1 from Wait.
        EXPECT_EQ(run.Wait(30), 128 + c.signal) << run.Output();
        EXPECT_NE(run.Output().find("no picture saved"), std::string::npos) << run.Output();
        // A message alone isn't enough: no file, not even a partial one, may be left under the
        // picture's name.
        EXPECT_FALSE(fs::exists(d / "shot.png"));
        fs::remove_all(d);
    }
}

}  // namespace
