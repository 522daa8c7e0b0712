#pragma once
// Platform: facts about the machine and the app that the game may ask for. The app fills it in
// and sets it as a world service; tests may leave it default.
#include <string>

namespace engine {

struct Platform {
    std::string dataDir = ".";        // persistent data: the store, the analytics log
    std::string appVersion = "1.0.0";
    std::string deviceModel = "Desktop";
    int screenWidth = 540;
    int screenHeight = 960;
    int targetFrameRate = -1;         // -1: the platform default
    bool headless = true;
    bool screenNeverSleeps = false;   // keep the display awake (no screen saver) while the app runs
};

}  // namespace engine
