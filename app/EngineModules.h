#pragma once
// EngineModules: every engine module the game runs on, installed into one world: their component
// classes registered and their frame systems added. The runtime and the game's scene tests share
// it, so tests run the same engine the game does. It must outlive the world's objects.
// Sound goes to a silent backend unless a front end passes its own (the window's audio device).
// The render overlay is a service in every run, so that panels fill it the same way with or
// without a window. Nothing here needs a window or an audio device.
#include <memory>
#include <vector>

namespace engine {
class AudioBackend;
class World;
}

namespace app {

struct EngineModulesOptions {
    engine::AudioBackend* audio = nullptr;  // outlives the modules; null: the silent backend
};

class EngineModules {
public:
    explicit EngineModules(engine::World& world, EngineModulesOptions options = {});
    ~EngineModules();
    EngineModules(const EngineModules&) = delete;
    EngineModules& operator=(const EngineModules&) = delete;

private:
    struct Owned;
    std::unique_ptr<Owned> m_owned;
};

}  // namespace app
