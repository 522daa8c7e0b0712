#pragma once
// GameWorld: the game as the program's bootstrap wires it, with an in-memory store as its progress
// store and its analytics events kept in memory, every game static back at its first value. For
// scene tests of game components; the content directory is the game's own unless another is given.
#include <cstdint>
#include <string>
#include <utility>

#include "app/GameBootstrap.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "game/GameSetup.h"

namespace testing_support {

class GameWorld : public app::GameBootstrap {
public:
    explicit GameWorld(std::string contentDir = QUAGMORA_CONTENT_DIR, std::uint64_t seed = 1)
        : GameBootstrap({.contentDir = std::move(contentDir), .seed = seed, .inMemory = true}) {}

    // Runs frames of dt seconds until `seconds` of the run's clock have passed.
    void Run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t + dt * 0.5 < seconds; t += dt) world->Frame(dt);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }
};

}  // namespace testing_support
