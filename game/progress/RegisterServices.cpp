/*
 * Registers the menu, currency, texture, scene-loading and smaller helper components with a world,
 * and resets the statics that some of them keep. The registrations belong to the world passed in,
 * whereas the statics belong to the process and would carry over into a later world unless reset.
 */
#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/FPSScript.h"
#include "game/progress/KeepAcrossScenesScript.h"
#include "game/progress/LoadSceneAfterDelay.h"
#include "game/progress/LoadSceneManager.h"
#include "game/progress/MenuManager.h"
#include "game/progress/MenuSceneLauncher.h"
#include "game/progress/ResourcesTextureOptimization.h"
#include "game/progress/SplashScreenManager.h"
#include "game/progress/TestingLocalization.h"
#include "game/progress/TextureManager.h"

namespace game {

void RegisterProgressServices(engine::World& world) {
    auto& r = world.registry();
    // The three types whose instance Ref is reset below take kServiceOrder; the others take
    // kDefaultOrder.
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
}

void ResetProgressServicesStatics() {
    MenuManager::instance.Reset();
    CurrencyManager::instance.Reset();
    TextureManager::instance.Reset();
    // Matches the flag's initializer, so a reset counts as a fresh launch.
    SplashScreenManager::isFromStart = true;
}

}  // namespace game
