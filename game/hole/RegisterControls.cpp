/*
 * Makes the control, pickup-mover and main-menu component classes known to a world's registry,
 * which must happen before an asset naming one of them is loaded.
 */
#include "game/hole/RegisterControls.h"

#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/hole/CollectablesMove.h"
#include "game/hole/HoleMagneticField.h"
#include "game/hole/JoyStick.h"
#include "game/hole/JoystickManager.h"
#include "game/hole/MoveAndEnable.h"
#include "game/hole/TargetAttraction.h"
#include "game/menus/CanvasMainMenu.h"

namespace game {

// All share one order value, so none of these classes should rely on another having been created
// first.
void RegisterControls(engine::World& world) {
    auto& registry = world.registry();
    registry.Register<JoyStick>(kDefaultOrder);
    registry.Register<JoystickManager>(kDefaultOrder);
    registry.Register<HoleMagneticField>(kDefaultOrder);
    registry.Register<CollectablesMove>(kDefaultOrder);
    registry.Register<TargetAttraction>(kDefaultOrder);
    registry.Register<MoveAndEnable>(kDefaultOrder);
    registry.Register<CanvasMainMenu>(kDefaultOrder);
}

void ResetControlsStatics() {}

}  // namespace game
