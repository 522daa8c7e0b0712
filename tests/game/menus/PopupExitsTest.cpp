// The popups the scripted player answers, as the content builds them: each is a popup kind the
// menu loader opens, and its leaving button is where the player looks for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/ScreenNames.h"
#include "game/progress/MenuManager.h"
#include "tests/support/GameWorld.h"

namespace {

// The button under a popup, directly or one panel below, as the scripted player finds it.
const engine::Button* LeavingButton(engine::Object& popup, std::string_view name) {
    engine::Transform* t = popup.transform().Find(name);
    for (engine::Transform* child : popup.transform().children())
        if (!t) t = child->Find(name);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

TEST(PopupExits, EveryPopupThePlayerAnswersOpensWithItsLeavingButton) {
    testing_support::GameWorld g;
    for (const game::PopupExit& e : game::kPopupExits) {
        SCOPED_TRACE(std::string(e.popup));
        const bool isPopup = engine::EnumFromString<game::MenuManager::Quagmora_PopUpStates>(e.popup).has_value();
        const bool isMenu = engine::EnumFromString<game::MenuManager::Quagmora_MenuStates>(e.popup).has_value();
        EXPECT_TRUE(isPopup || isMenu);
        engine::Object* popup = g.assets.Instantiate((isMenu ? "Menus/" : "PopUps/") + std::string(e.popup));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->name(), e.popup);  // the name the player looks it up by
        EXPECT_NE(LeavingButton(*popup, e.button), nullptr) << "no button \"" << e.button << "\"";
    }
}

}  // namespace
