/*
 * Plays the gem and skin claim popups inside a running game world. The tests open a popup through
 * the scene's menus, press its buttons or call its reward handlers directly, and then read the
 * stored gems or skins and whether the level scene has been switched to. The skin tests share a
 * fixture, and a test that needs unlocked skins sets them before Open, since the offer is read
 * right after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/hole/HoleManager.h"
#include "game/menus/CanvasClaimGemPopUp.h"
#include "game/menus/CanvasClaimSkinPopup.h"

namespace {

using game::CanvasClaimGemPopUp;
using game::CanvasClaimSkinPopup;
using game::GameConstants;
using popups_test::PopUp;
using popups_test::PopupScene;

// Null when no popup is open as well as when the path is not found. Paths start below the popup's
// root.
engine::Object* Child(const std::string& path) {
    engine::Object* popup = PopupScene::OpenPopup();
    engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

TEST(ClaimGemPopUp, OnePressGivesExactlyOneGemAndLeavesThreeSecondsLater) {
    PopupScene scene;
    const int gems = GameConstants::GetGems();
    PopupScene::Menus()->LoadPopUp(PopUp::CanvasClaimGemPopUp);
    scene.game.Frames(1);
    engine::Object* claim = Child("Panel/ClaimButton");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->activeSelf());

    claim->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(claim->activeSelf()) << "the button hides at once";
    // Calls the handler past the hidden button, as a second press in the same moment would; the
    // count must still be gems + 1.
    PopupScene::OpenPopup()->GetComponent<CanvasClaimGemPopUp>()->ClaimGem();
    EXPECT_EQ(GameConstants::GetGems(), gems + 1);

    // 2.9 s and then 3.1 s after the press lie on either side of the three-second wait.
    scene.game.Run(2.9);
    EXPECT_FALSE(scene.SwitchedToLevelScene());
    scene.game.Run(0.2);
    EXPECT_TRUE(scene.SwitchedToLevelScene());
    EXPECT_EQ(GameConstants::GetGems(), gems + 1);
}

class ClaimSkinTest : public ::testing::Test {
protected:
    void Open() {
        PopupScene::Menus()->LoadPopUp(PopUp::CanvasClaimSkinPopUp);
        popup = PopupScene::OpenPopup()->GetComponent<CanvasClaimSkinPopup>();
        // The offer is read from the sprite, so the popup gets one frame to set itself up first.
        scene.game.Frames(1);
    }
    std::string Offered() const { return popup->skinImage->sprite.path; }

    PopupScene scene;
    CanvasClaimSkinPopup* popup = nullptr;
};

TEST_F(ClaimSkinTest, ARewardUnlocksAndSelectsTheSkinOnOffer) {
    // With 1 to 4 taken, the lowest locked skin is 5.
    for (int s = 1; s <= 4; ++s) GameConstants::SetSkinUnlocked(s);
    Open();
    EXPECT_EQ(Offered(), "Sprites/SkinsBlack/Skin_5");

    popup->OnCompleteSkinClaim();
    EXPECT_EQ(GameConstants::GetCurrentSkin(), 5);
    EXPECT_TRUE(GameConstants::GetCurrentSkinUnlocked(5));
    popup->OnCompleteSkinClaim();  // a second grant in the same popup
    EXPECT_FALSE(GameConstants::GetCurrentSkinUnlocked(6)) << "one skin per popup";
    EXPECT_EQ(GameConstants::GetCurrentSkin(), 5);

    scene.game.Run(0.4);
    EXPECT_FALSE(scene.SwitchedToLevelScene());
    // Cleared shortly before the popup goes, so that a true value afterwards can't be left over
    // from earlier.
    game::HoleManager::startTime = false;
    scene.game.Run(0.2);
    EXPECT_TRUE(scene.SwitchedToLevelScene());
    EXPECT_TRUE(game::HoleManager::startTime) << "set as the popup goes with the boss scene";
}

TEST_F(ClaimSkinTest, ClosingLeavesWithTheSkinStillLocked) {
    Open();
    EXPECT_EQ(Offered(), "Sprites/SkinsBlack/Skin_1");
    Child("Panel/CloseButton")->GetComponent<engine::Button>()->Click();
    scene.game.Run(0.05);
    EXPECT_TRUE(scene.SwitchedToLevelScene());
    EXPECT_FALSE(GameConstants::GetCurrentSkinUnlocked(1));
    EXPECT_EQ(GameConstants::GetCurrentSkin(), -1);
}

TEST_F(ClaimSkinTest, WithoutAnAdServiceTheWatchButtonDoesNothingAndAFailedAdKeepsItOpen) {
    Open();
    Child("Panel/WatchAdButton")->GetComponent<engine::Button>()->Click();
    popup->OnFaiiedSkinClaim();
    scene.game.Run(1);
    EXPECT_EQ(PopupScene::OpenPopupName(), "CanvasClaimSkinPopUp");
    EXPECT_FALSE(GameConstants::GetCurrentSkinUnlocked(1));
}

TEST_F(ClaimSkinTest, WhenEverySkinIsUnlockedSkinOneIsOfferedAgain) {
    for (int s = 1; s < GameConstants::GetTotalSkins(); ++s) GameConstants::SetSkinUnlocked(s);
    // A current skin other than 1 makes the last check prove that the claim selected it.
    GameConstants::SetCurrentSkin(9);
    Open();
    EXPECT_EQ(Offered(), "Sprites/SkinsBlack/Skin_1");
    popup->OnCompleteSkinClaim();
    EXPECT_EQ(GameConstants::GetCurrentSkin(), 1);
}

}  // namespace
