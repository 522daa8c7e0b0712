#include "app/EngineModules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/sdk/HapticPlayer.h"
#include "engine/input/Input.h"
#include "engine/nav/NavComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/sdk/Localization.h"
#include "engine/ui/UiComponents.h"

namespace app {

struct EngineModules::Owned {
    engine::Localization localization;
    engine::SilentAudioBackend silentAudio;  // headless; a window swaps in the device backend
    engine::HapticLog haptics;
};

EngineModules::EngineModules(engine::World& world) : m_owned(std::make_unique<Owned>()) {
    engine::RegisterRenderComponents(world.registry());
    engine::RegisterNavComponents(world.registry());
    engine::RegisterUiComponents(world.registry());
    engine::RegisterLocalizationComponents(world.registry());
    world.SetService<engine::Localization>(&m_owned->localization);
    engine::RegisterAudioComponents(world.registry());
    world.SetService<engine::AudioBackend>(&m_owned->silentAudio);
    world.SetService<engine::HapticLog>(&m_owned->haptics);
    engine::InstallInput(world);
    engine::RegisterAnimComponents(world.registry());
    engine::InstallAnim(world);
}

EngineModules::~EngineModules() = default;

}  // namespace app
