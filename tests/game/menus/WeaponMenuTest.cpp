// The weapon menu from its real asset over the scene "level" on level 4 (its arena holds Pistol
// and WidgetSpinner pickups): dimmed rows, purchase and selection, the arena rebuilt on close.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hole/LevelManager.h"
#include "game/menus/CanvasWeaponSelectionMenu.h"
#include "game/menus/ItemPurchaser.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "game/progress/WeaponType.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using game::GameConstants;
using game::weaponType;

// Rows in catalogue order: Gun 0, Shotgun 1, ... Pistol 5, WidgetSpinner 6.
constexpr int kPistolRow = 5;

// Unlike a popup on its own, this menu needs a loaded level: its rows depend on the pickups in the
// arena, and closing it rebuilds that arena. The ads world supplies the scenes, the store and a
// scripted ad service.
class WeaponMenu : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* weapons = w.g.assets.Instantiate("Services/WeaponManager");
        ASSERT_NE(weapons, nullptr);
        // Loading the scene would otherwise take the weapon manager away with the objects that
        // were there before.
        w.g.world->KeepAcrossScenes(weapons);
        w.g.world->KeepAcrossScenes(w.ads.Get());  // as the launch scene's ads object is
        // Must come before the load, because the scene builds the arena of the level that is
        // current at that moment.
        GameConstants::SetCurrentLevel(4);
        const auto loaded = w.g.scenes.LoadSceneNow("level");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        // Gives the ads time to start and the first rewarded ad time to load, on which the reward
        // test relies.
        w.Run(2.0);
    }
    void Open() {
        game::MenuManager::instance.Get()->LoadMenu(game::MenuManager::Quagmora_MenuStates::CanvasWeaponSelectionMenu);
        // Kept as a reference that turns null when the menu is destroyed, so At and Shown can
        // still be called after a close.
        menu = game::MenuManager::instance.Get()->currentMenu;
        ASSERT_NE(menu.Get(), nullptr);
        w.Frame();
    }
    engine::Object* At(const std::string& path) const {
        engine::Transform* t = menu.Get() ? menu->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // For row 5 and variant 2 this gives "Rows/Row_5/Variant_2", the path of the button itself;
    // its Lock and Highlight lie below it.
    static std::string Variant(int row, int j) {
        return "Rows/Row_" + std::to_string(row) + "/Variant_" + std::to_string(j);
    }
    void Press(const std::string& path) {
        engine::Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->Click();
    }
    bool Shown(const std::string& path) const { return At(path) && At(path)->activeInHierarchy(); }
    // Pickups in the arena now in the scene whose asset is `name`.
    int Pickups(const std::string& name) const {
        // Asked for on each call, since closing the menu replaces the arena and a pointer kept
        // from before would be stale.
        const engine::Object* arena = game::LevelManager::Instance().CurrentLevel();
        int n = 0;
        if (arena)
            for (const engine::Transform* child : arena->transform().children()) n += child->gameObject().name() == name;
        return n;
    }

    ads_test::AdsWorld w;
    engine::Ref<engine::Object> menu;  // reads as absent once the menu is gone
};

TEST_F(WeaponMenu, OnlyTheRowsOfWeaponsInTheArenaArePressable) {
    Open();
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        // Rows 5 and 6, Pistol and WidgetSpinner, are the two weapons that level 4 has in its
        // arena.
        const bool present = row == kPistolRow || row == kPistolRow + 1;
        const engine::CanvasGroup* group = At(Variant(row, 0))->GetComponent<engine::CanvasGroup>();
        EXPECT_FLOAT_EQ(group->alpha, present ? 1.0f : 0.3f);
        EXPECT_EQ(group->interactable, present);
        // In a dimmed row even the default variant goes without its highlight, though it carries
        // no lock.
        EXPECT_EQ(Shown(Variant(row, 0) + "/Highlight"), present) << "variant 0 is selected by default";
        EXPECT_FALSE(Shown(Variant(row, 0) + "/Lock"));
        EXPECT_TRUE(Shown(Variant(row, 1) + "/Lock"));
    }
}

TEST_F(WeaponMenu, AVariantBoughtIsSelectedAndTheArenaIsRebuiltWithItOnClose) {
    const std::string bought = Variant(kPistolRow, 2);
    Open();
    const int price = At(bought)->GetComponent<game::ItemPurchaser>()->itemPrice;
    GameConstants::SubstractGems(GameConstants::GetGems());
    // The gems were emptied first, so the player holds exactly one less than the price, whatever
    // the asset asks.
    GameConstants::AddGems(price - 1);
    Press(bought);
    EXPECT_FALSE(GameConstants::GetCurrentWeaponUnlocked(weaponType::Pistol, 2)) << "one gem short";
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::Pistol), 0);

    GameConstants::AddGems(1);  // exactly the price
    Press(bought);
    EXPECT_EQ(GameConstants::GetGems(), 0);
    EXPECT_TRUE(GameConstants::GetCurrentWeaponUnlocked(weaponType::Pistol, 2));
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::Pistol), 2);
    EXPECT_FALSE(Shown(bought + "/Lock"));
    EXPECT_TRUE(Shown(bought + "/Highlight"));
    // The highlight moves within the row: selecting variant 2 takes it from variant 0.
    EXPECT_FALSE(Shown(Variant(kPistolRow, 0) + "/Highlight"));
    EXPECT_TRUE(Shown(Variant(kPistolRow + 1, 0) + "/Highlight")) << "other rows keep theirs";

    // The purchase alone leaves the arena untouched: it still holds the old variant until the menu
    // closes. These counts also show that the checks after the close have something to change.
    ASSERT_GT(Pickups("Pistol_0"), 0);
    ASSERT_EQ(Pickups("Pistol_2"), 0);
    Press("CloseButton");
    // The frame lets the closed menu and the old arena go before they are looked at.
    w.Frame();
    EXPECT_EQ(menu.Get(), nullptr);
    EXPECT_EQ(Pickups("Pistol_0"), 0);
    EXPECT_GT(Pickups("Pistol_2"), 0);
}

TEST_F(WeaponMenu, PressingAnUnlockedVariantSelectsItWithoutPaying) {
    GameConstants::SetCurrentWeaponUnlocked(weaponType::Pistol, 1);
    // With no gems left, the selection below can't have come from a purchase.
    GameConstants::SubstractGems(GameConstants::GetGems());
    Open();
    EXPECT_FALSE(Shown(Variant(kPistolRow, 1) + "/Lock"));
    Press(Variant(kPistolRow, 1));
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::Pistol), 1);
    EXPECT_EQ(GameConstants::GetGems(), 0);
}

TEST_F(WeaponMenu, TheEntryIsThePressedButtonWhateverIndexWasAnnouncedBeforeIt) {
    GameConstants::SubstractGems(GameConstants::GetGems());
    GameConstants::AddGems(1000);
    Open();
    auto* script = menu->GetComponent<game::CanvasWeaponSelectionMenu>();
    script->ShowClicekdBtnSkin(0);  // Gun variant 0, announced for another button
    // The path of the pressed button decides the entry, so Pistol variant 1 is bought although Gun
    // variant 0 was announced just before.
    script->OnItemClicked(Variant(kPistolRow, 1));
    EXPECT_TRUE(GameConstants::GetCurrentWeaponUnlocked(weaponType::Pistol, 1));
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::Pistol), 1);
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::Gun), 0);
    // An index beyond the catalogue followed by a path without a button: the selection must
    // survive both.
    script->ShowClicekdBtnSkin(99);
    script->OnItemClicked("Rows/NoSuchButton");  // an error line, nothing else
    EXPECT_EQ(GameConstants::GetCurrentWeaponSelected(weaponType::Pistol), 1);
}

TEST_F(WeaponMenu, TheRewardButtonPaysTwoGemsPerWatchedAdAndTheBannerIsHiddenWhileOpen) {
    // Hides are counted relative to this number, because the launch may already have hidden the
    // banner.
    const int hides = w.sdk().CallCount("HideBanner");
    Open();
    EXPECT_EQ(w.sdk().CallCount("HideBanner"), hides + 1);
    const int gems = GameConstants::GetGems();
    // The first ad was loaded during SetUp, so the script applies to the one loaded after it: the
    // first press pays 2 gems and the second, skipped, pays none.
    w.sdk().ScriptNext(engine::AdFormat::Rewarded, {.viewer = engine::AdViewer::Skip});  // the second ad
    Press("RewardButton");
    // Long enough for the ad to run to its end and for the next one to load before the second
    // press.
    w.Run(8.0);
    EXPECT_EQ(GameConstants::GetGems(), gems + 2);
    Press("RewardButton");
    w.Run(8.0);
    EXPECT_EQ(GameConstants::GetGems(), gems + 2) << "a skipped ad pays nothing";
}

}  // namespace
