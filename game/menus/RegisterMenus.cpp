/*
 * Puts the menu component classes into a world's registry with their creation orders, and
 * separately returns the statics of four of them to first values. The two functions share no data:
 * registration touches the world it is given, while the reset touches process-wide statics and so
 * needs no world.
 */
#include "game/menus/RegisterMenus.h"

#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/menus/AnimatorEvents.h"
#include "game/menus/CanvasClaimGemPopUp.h"
#include "game/menus/CanvasClaimSkinPopup.h"
#include "game/menus/CanvasHoleSelectionMenu.h"
#include "game/menus/CanvasLevelCompletedPopUp.h"
#include "game/menus/CanvasMainMenu.h"
#include "game/menus/CanvasNewWeaponUnlockPopup.h"
#include "game/menus/CanvasNoInternetPopup.h"
#include "game/menus/CanvasPowerUpsPopup.h"
#include "game/menus/CanvasRateUsPopup.h"
#include "game/menus/CanvasSettingsPopUp.h"
#include "game/menus/CanvasShopMenu.h"
#include "game/menus/CanvasSpinWheelPopUp.h"
#include "game/menus/MenuHandler.h"
#include "game/menus/RoyalCollectingAnimation.h"
#include "game/menus/RoyalCollectingController.h"
#include "game/menus/RoyalItemDisplayer.h"
#include "game/menus/SpinningWheelController.h"
#include "game/menus/WheelBulbs.h"
#include "game/menus/CanvasWeaponSelectionMenu.h"
#include "game/menus/ItemPurchaser.h"
#include "game/menus/ReviveTimer.h"
#include "game/menus/TutorialCanvasScript.h"
#include "game/menus/WeaponCategory.h"

namespace game {

void RegisterMenus(engine::World& world) {
    auto& r = world.registry();
    // A shared order value sets no sequence among these classes, so a class that relies on another
    // having been set up first needs a higher value, as AnimatorEvents has below.
    r.Register<CanvasMainMenu>(kDefaultOrder);
    r.Register<ReviveTimer>(kDefaultOrder);
    r.Register<TutorialCanvasScript>(kDefaultOrder);
    r.Register<CanvasLevelCompletedPopUp>(kDefaultOrder);
    // After the popup, so that its start finds the base coins already worked out.
    r.Register<AnimatorEvents>(kDefaultOrder + 1);
    r.Register<CanvasClaimGemPopUp>(kDefaultOrder);
    r.Register<CanvasClaimSkinPopup>(kDefaultOrder);
    r.Register<CanvasSettingsPopUp>(kDefaultOrder);
    r.Register<CanvasRateUsPopup>(kDefaultOrder);
    r.Register<CanvasNoInternetPopup>(kDefaultOrder);
    r.Register<CanvasPowerUpsPopup>(kDefaultOrder);
    r.Register<CanvasNewWeaponUnlockPopup>(kDefaultOrder);
    r.Register<CanvasShopMenu>(kDefaultOrder);
    r.Register<SpinWheel::MenuHandler>(kDefaultOrder);
    r.Register<SpinningWheelController>(kDefaultOrder);
    r.Register<CanvasSpinWheelPopUp>(kDefaultOrder);
    r.Register<RoyalCollectingController>(kDefaultOrder);
    r.Register<RoyalCollectingAnimation>(kDefaultOrder);
    r.Register<RoyalItemDisplayer>(kDefaultOrder);
    r.Register<WheelBulbs>(kDefaultOrder);
    r.Register<ItemPurchaser>(kDefaultOrder);
    r.Register<CanvasHoleSelectionMenu>(kDefaultOrder);
    r.Register<WeaponCategory>(kDefaultOrder);
    r.Register<CanvasWeaponSelectionMenu>(kDefaultOrder);
}

// Statics outlive a world, so without this a later run would begin with the earlier run's values,
// such as a revive countdown still paused for an ad. A registered class that gains a static has to
// be added here.
void ResetMenusStatics() {
    ReviveTimer::ResetStatics();
    SpinningWheelController::ResetStatics();
    // This class and MenuHandler have no ResetStatics of their own, so their handles are cleared
    // directly.
    RoyalCollectingController::_instance = nullptr;
    SpinWheel::MenuHandler::instance = nullptr;
}

}  // namespace game
