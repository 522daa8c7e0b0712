/*
 * Turns a button press, bound by the name registered in Methods, into a request to load the
 * landscape daily-rewards menu. When no menu manager is found, the press loads nothing.
 */
#include "game/menus/MenuHandler.h"

#include "game/Services.h"
#include "game/progress/MenuManager.h"

namespace game::SpinWheel {

void MenuHandler::Awake() { instance = this; }

void MenuHandler::OpenDailyReward_Listner() {
    if (MenuManager* menus = Get<MenuManager>("SpinWheel.MenuHandler.OpenDailyReward_Listner"))
        menus->LoadMenu(MenuManager::Quagmora_MenuStates::DailyRewardsLandscape);
}

void MenuHandler::Fields(engine::FieldVisitor& v) { engine::Field(v, "dailyRewards", dailyRewards); }

void MenuHandler::Methods(engine::MethodVisitor& m) {
    m.Method("OpenDailyReward_Listner", [this] { OpenDailyReward_Listner(); });
}

}  // namespace game::SpinWheel
