/*
 * Equips one world with the engine's modules. The constructor registers component classes, hands
 * the world pointers to the service objects kept in Owned, and adds the frame systems. Owned keeps
 * those objects and the world only borrows them, so the world's objects have to go first. The
 * order of the calls is part of the behaviour, since the ad gate must come ahead of input.
 */
#include "app/EngineModules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/sdk/AdFingerGate.h"
#include "engine/sdk/HapticPlayer.h"
#include "engine/input/Input.h"
#include "engine/nav/NavComponents.h"
#include "engine/view/RenderComponents.h"
#include "engine/ui/RenderOverlay.h"
#include "engine/sdk/Localization.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace app {

// Lives on the heap, so the addresses given to the world stay fixed, and the header needs none of
// the engine's headers.
struct EngineModules::Owned {
    engine::Localization localization;
    engine::SilentAudioBackend silentAudio;  // unless the front end brings a device
    engine::HapticLog haptics;
    engine::RenderOverlay overlay;
    std::unique_ptr<engine::AdFingerGate> adGate;
};

EngineModules::EngineModules(engine::World& world, EngineModulesOptions options) : m_owned(std::make_unique<Owned>()) {
    engine::RegisterRenderComponents(world.registry());
    engine::RegisterNavComponents(world.registry());
    engine::RegisterUiComponents(world.registry());
    engine::RegisterLocalizationComponents(world.registry());
    engine::InstallUi(world);
    world.SetService<engine::Localization>(&m_owned->localization);
    engine::RegisterAudioComponents(world.registry());
    // A backend passed in belongs to the caller and is not freed here.
    world.SetService<engine::AudioBackend>(options.audio ? options.audio : &m_owned->silentAudio);
    world.SetService<engine::RenderOverlay>(&m_owned->overlay);
    world.SetService<engine::HapticLog>(&m_owned->haptics);
    // Before Input, so that an ad on screen takes the fingers before anything else sees them.
    m_owned->adGate = std::make_unique<engine::AdFingerGate>(world);
    world.SetService<engine::AdFingerGate>(m_owned->adGate.get());
    world.AddSystem(m_owned->adGate.get());
    engine::InstallInput(world);
    engine::RegisterPhysicsComponents(world.registry());
    engine::InstallPhysics(world);
    engine::RegisterPhysics2DComponents(world.registry());
    engine::InstallPhysics2D(world);
    engine::RegisterAnimComponents(world.registry());
    engine::InstallAnim(world);
}

// Defaulted here, where Owned is complete, because unique_ptr can't delete an incomplete type.
EngineModules::~EngineModules() = default;

}  // namespace app
