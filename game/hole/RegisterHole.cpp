/*
 * Ties the hole's component classes to a world's registry and gives each a creation order. Classes
 * that others look up while being created go in the service group, LevelHandler has the handler
 * group, and the rest take the default.
 */
#include "game/hole/RegisterHole.h"

#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/hole/ButtonAction.h"
#include "game/hole/ChangeMaterial.h"
#include "game/hole/CollectablesMove.h"
#include "game/hole/GameManagers.h"
#include "game/hole/GameplayCanvas.h"
#include "game/hole/HoleMagneticField.h"
#include "game/hole/HoleManager.h"
#include "game/hole/JoyStick.h"
#include "game/hole/JoystickManager.h"
#include "game/hole/LayerManager.h"
#include "game/hole/LevelContainer.h"
#include "game/hole/LevelHandler.h"
#include "game/hole/LevelManager.h"
#include "game/hole/MoveAndEnable.h"
#include "game/hole/TargetAttraction.h"

namespace game {

void RegisterHole(engine::World& world) {
    auto& r = world.registry();
    // LevelHandler finds this loader in its Awake and calls LoadLevel at once; with no loader
    // registered by then, no arena would be loaded.
    r.Register<LevelManager>(kServiceOrder);
    r.Register<LevelContainer>(kDefaultOrder);
    r.Register<GameManagers>(kServiceOrder);
    r.Register<HoleManager>(kDefaultOrder);
    r.Register<LevelHandler>(kHandlerOrder);  // after the level loader and the menu loader register
    r.Register<JoyStick>(kDefaultOrder);
    r.Register<JoystickManager>(kDefaultOrder);
    r.Register<HoleMagneticField>(kDefaultOrder);
    r.Register<CollectablesMove>(kDefaultOrder);
    r.Register<TargetAttraction>(kDefaultOrder);
    r.Register<MoveAndEnable>(kDefaultOrder);
    // Small scene scripts.
    r.Register<ChangeMaterial>(kDefaultOrder);
    r.Register<GameplayCanvas>(kDefaultOrder);
    r.Register<ButtonAction>(kDefaultOrder);
    r.Register<LayerManager>(kDefaultOrder);
}

// These statics belong to the process, not to a world, so registering the classes again does not
// clear them.
void ResetHoleStatics() {
    LevelManager::ResetStatics();
    GameManagers::ResetStatics();
    HoleManager::ResetStatics();
}

}  // namespace game
