#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"
#include "game/ads/AdController.h"
#include "game/ads/QM_AdsManager.h"
#include "game/hole/GameManagers.h"
#include "game/hole/HoleManager.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelHandler.h"
#include "game/hole/LevelManager.h"
#include "game/menus/ReviveTimer.h"
#include "game/menus/TutorialCanvasScript.h"

namespace game {

void RegisterHole(engine::World& world) {
    auto& r = world.registry();
    r.Register<LevelManager>(kServiceOrder);
    r.Register<LevelContainer>(kDefaultOrder);
    r.Register<GameManagers>(kServiceOrder);
    r.Register<HoleManager>(kDefaultOrder);
    r.Register<LevelHandler>(kHandlerOrder);  // after the level loader and the menu loader register
    // The hole phase's popups and the ads facade it calls on, until their own areas register them.
    r.Register<ReviveTimer>(kDefaultOrder);
    r.Register<TutorialCanvasScript>(kDefaultOrder);
    r.Register<QM_AdsManager>(kServiceOrder);
}

void ResetHoleStatics() {
    LevelManager::ResetStatics();
    GameManagers::ResetStatics();
    HoleManager::ResetStatics();
    ReviveTimer::ResetStatics();
    QM_AdsManager::ResetStatics();
    AdController::ResetStatics();
}

}  // namespace game
