#include "game/menus/RegisterPopups.h"

#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/menus/AnimatorEvents.h"
#include "game/menus/CanvasClaimGemPopUp.h"
#include "game/menus/CanvasClaimSkinPopup.h"
#include "game/menus/CanvasLevelCompletedPopUp.h"

namespace game {

void RegisterPopups(engine::World& world) {
    auto& r = world.registry();
    r.Register<CanvasLevelCompletedPopUp>(kDefaultOrder);
    // After the popup, so that its start finds the base coins already worked out.
    r.Register<AnimatorEvents>(kDefaultOrder + 1);
    r.Register<CanvasClaimGemPopUp>(kDefaultOrder);
    r.Register<CanvasClaimSkinPopup>(kDefaultOrder);
}

void ResetPopupsStatics() {}

}  // namespace game
