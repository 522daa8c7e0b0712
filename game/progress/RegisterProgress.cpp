/*
 * Ties the subsystem to a world and undoes its process-wide effects. RegisterProgress enters the
 * component classes in the world's registry and installs the haptic gate, which is static and so
 * outlives the world. ResetProgressStatics puts the static handles, flags and gate back to their
 * first values, so a new static added to one of these classes needs a line there too.
 */
#include "game/progress/RegisterProgress.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/World.h"
#include "engine/sdk/HapticPlayer.h"
#include "game/CreationOrder.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/FPSScript.h"
#include "game/progress/GameConstants.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/KeepAcrossScenesScript.h"
#include "game/progress/LoadSceneAfterDelay.h"
#include "game/progress/LoadSceneManager.h"
#include "game/progress/MenuManager.h"
#include "game/progress/MenuSceneLauncher.h"
#include "game/progress/ResourcesTextureOptimization.h"
#include "game/progress/ServiceRegistration.h"
#include "game/progress/SoundManager.h"
#include "game/progress/SplashScreenManager.h"
#include "game/progress/TestingLocalization.h"
#include "game/progress/TextureManager.h"
#include "game/progress/WeaponManager.h"

namespace game {

void RegisterProgress(engine::World& world) {
    auto& r = world.registry();
    // Classes whose static instance handle is cleared in ResetProgressStatics take kServiceOrder;
    // the others here take kDefaultOrder.
    r.Register<MenuManager>(kServiceOrder);
    r.Register<CurrencyManager>(kServiceOrder);
    r.Register<TextureManager>(kServiceOrder);
    r.Register<KeepAcrossScenesScript>(kDefaultOrder);
    r.Register<LoadSceneManager>(kDefaultOrder);
    r.Register<LoadSceneAfterDelay>(kDefaultOrder);
    r.Register<MenuSceneLauncher>(kDefaultOrder);
    r.Register<SplashScreenManager>(kDefaultOrder);
    r.Register<FPSScript>(kDefaultOrder);
    r.Register<ResourcesTextureOptimization>(kDefaultOrder);
    r.Register<TestingLocalization>(kDefaultOrder);

    r.Register<SoundManager>(kServiceOrder);
    r.Register<HapticFeedbackManager>(kServiceOrder);
    r.Register<engine::HapticPlayer>(kDefaultOrder);
    engine::RegisterAudioComponents(r);
    // Haptics follow the stored vibration switch, whoever plays them.
    engine::HapticPlayer::SetPlaybackGate([] { return GameConstants::GetVibrations(); });

    r.Register<WeaponManager>(kServiceOrder);
}

void ResetProgressStatics() {
    GameConstants::ResetStatics();
    MenuManager::instance.Reset();
    CurrencyManager::instance.Reset();
    TextureManager::instance.Reset();
    // Back to the launch value, so the next hole phase again counts as the first one.
    SplashScreenManager::isFromStart = true;

    SoundManager::instance.Reset();
    HapticFeedbackManager::instance.Reset();
    // Comes after the handle's reset because the handle may point at a placeholder freed here.
    Placeholders<HapticFeedbackManager>::Reset();
    // Replaces the vibration check with an empty gate.
    engine::HapticPlayer::SetPlaybackGate({});

    WeaponManager::ResetStatics();
}

}  // namespace game
