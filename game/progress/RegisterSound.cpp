/*
 * Registers the sound, haptic and engine audio components and ties haptic playback to the stored
 * vibration setting. The gate is a static of HapticPlayer rather than part of the world, so the
 * reset has to replace it along with the instance Refs.
 */
#include "engine/audio/AudioComponents.h"
#include "engine/core/World.h"
#include "engine/sdk/HapticPlayer.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"
#include "game/progress/GameConstants.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/SoundManager.h"

namespace game {

void RegisterSound(engine::World& world) {
    world.registry().Register<SoundManager>(kServiceOrder);
    world.registry().Register<HapticFeedbackManager>(kServiceOrder);
    world.registry().Register<engine::HapticPlayer>(kDefaultOrder);
    engine::RegisterAudioComponents(world.registry());
    // Haptics follow the stored vibration switch, whoever plays them.
    engine::HapticPlayer::SetPlaybackGate([] { return GameConstants::GetVibrations(); });
}

void ResetSoundStatics() {
    SoundManager::instance.Reset();
    HapticFeedbackManager::instance.Reset();
    // Comes after the instance Ref is reset, because that Ref may point at a placeholder freed
    // here.
    Placeholders<HapticFeedbackManager>::Reset();
    engine::HapticPlayer::SetPlaybackGate({});
}

}  // namespace game
