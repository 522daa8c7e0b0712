#pragma once
// Options: the command line of the quagmora program. ParseOptions refuses what it can tell is wrong
// from the text alone; CheckOptionPaths refuses what names a missing file or folder. Both run
// before anything is written.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/time/LocalDateTime.h"

namespace app {

// What the ad stand-ins do for every request of the run (--ads).
enum class AdsMode { Watch, Skip, NoFill, Fail };

// One --tap HANDLER[(ARG)][@S]: tap, once, the first visible, interactable button whose click
// calls HANDLER (with ARG, when given) at or after S seconds of the run's clock.
struct TapRequest {
    std::string text;                 // as given, for the line that says it never happened
    std::string handler;
    std::optional<std::string> arg;
    double at = 0;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;   // empty: the user's data directory
    std::string contentDir;
    std::string scene;     // empty: the launch scene
    std::optional<long long> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string logFile;
    std::string screenshot;     // render offscreen and save the frame here as PNG
    double screenshotAt = 0;    // ... after this many seconds of the run's clock
    bool autoplay = false;      // the scripted player plays
    std::optional<int> levels;  // play until this many level-completed popups were decided
    AdsMode ads = AdsMode::Watch;
    std::vector<TapRequest> taps;
    std::optional<engine::LocalDateTime> now{};  // the local clock at the start; none: the machine's
};

// Shorter frames make a run of any length take forever; later pictures make a screenshot that
// looks like a hang.
constexpr double kMinFrameTime = 0.001;
constexpr double kMaxScreenshotAt = 3600;

engine::Result<TapRequest> ParseTap(const std::string& text);
engine::Result<Options> ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
// The first scene is in the content directory, and the screenshot's folder is there.
engine::Result<void> CheckOptionPaths(const Options& options, const std::string& contentDir, const std::string& scene);

}  // namespace app
