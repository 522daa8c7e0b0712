#include "app/FrontEnd.h"

namespace app {

// The order of the tests is the priority. noDisplay is set only on the last path, and
// WantsAutoplay reads it, so an explicit --headless does not start autoplay.
FrontEndChoice ChooseFrontEnd(const Options& options, bool displayAvailable) {
    if (!options.screenshot.empty()) return {FrontEndKind::Screenshot, false};
    if (options.headless) return {FrontEndKind::Headless, false};
    if (displayAvailable) return {FrontEndKind::Window, false};
    return {FrontEndKind::Headless, true};
}

const char* NoDisplayLine() {
    return "quagmora: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless";
}

bool WantsAutoplay(const Options& options, const FrontEndChoice& choice) {
    // With no display to play on, the start command shows the game playing itself.
    return options.autoplay || choice.noDisplay;
}

RuntimeConfig RuntimeConfigFrom(const Options& options) {
    RuntimeConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    config.frameTime = options.frameTime;
    config.ads = options.ads;
    config.now = options.now;
    return config;
}

bool RunLimitReached(const Options& options, long long frames, double runSeconds) {
    if (options.frames && frames >= *options.frames) return true;
    // Half a frame of slack, so that a whole number of frames lands on the asked-for time.
    return options.seconds && runSeconds + options.frameTime * 0.5 > *options.seconds;
}

std::string FirstScene(const Options& options) {
    return options.scene.empty() ? std::string(Runtime::kLaunchScene) : options.scene;
}

}  // namespace app
