#include "app/EngineModules.h"

#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"

namespace app {

struct EngineModules::Owned {};

EngineModules::EngineModules(engine::World& world) : m_owned(std::make_unique<Owned>()) {
    engine::RegisterRenderComponents(world.registry());
}

EngineModules::~EngineModules() = default;

}  // namespace app
