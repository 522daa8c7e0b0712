#pragma once
// EngineModules: every engine module the game runs on, installed into one world: their component
// classes registered and their frame systems added. The runtime and the game's scene tests share
// it, so tests run the same engine the game does. It must outlive the world's objects.
#include <memory>
#include <vector>

namespace engine {
class World;
}

namespace app {

class EngineModules {
public:
    explicit EngineModules(engine::World& world);
    ~EngineModules();
    EngineModules(const EngineModules&) = delete;
    EngineModules& operator=(const EngineModules&) = delete;

private:
    struct Owned;
    std::unique_ptr<Owned> m_owned;
};

}  // namespace app
