// The skin menu from its real asset: gem purchases, and ad unlocks counted per skin across visits.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/CanvasHoleSelectionMenu.h"
#include "game/menus/ItemPurchaser.h"
#include "game/progress/GameConstants.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using game::GameConstants;

class SkinMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.g.assets.Instantiate("Services/TextureManager"), nullptr);
        w.Run(2.0);  // the ads start and a rewarded ad loads
    }
    void Open() {
        engine::Object* made = w.g.assets.Instantiate("Menus/CanvasHoleSelectionMenu");
        ASSERT_NE(made, nullptr);
        menu = made->ref();
        w.Frame();
    }
    void Close() {
        Press("CloseButton");
        w.Frame();
        EXPECT_EQ(menu.Get(), nullptr);
    }
    engine::Object* At(const std::string& path) const {
        engine::Transform* t = menu.Get() ? menu->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    void Press(const std::string& path) {
        engine::Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->Click();
    }
    static std::string Skin(int i) {
        const char* tab = i < 6 ? "Basic" : i < 12 ? "Special" : "Pro";
        return std::string("Tabs/") + tab + "Panel/Skin_" + std::to_string(i);
    }
    bool Shown(const std::string& path) const { return At(path) && At(path)->activeInHierarchy(); }
    std::string TextOf(const std::string& path) const { return At(path)->GetComponent<engine::Text>()->text(); }
    int Price(int skin) const { return At(Skin(skin))->GetComponent<game::ItemPurchaser>()->itemPrice; }

    ads_test::AdsWorld w;
    engine::Ref<engine::Object> menu;  // reads as absent once the menu is gone
};

TEST_F(SkinMenu, TheAssetOffersSkinZeroFreeAndEveryOtherSkinForFairGems) {
    Open();
    EXPECT_FALSE(Shown(Skin(0) + "/Lock"));
    for (int i = 1; i < 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(Skin(i) + "/Lock"));
        EXPECT_GT(Price(i), 0);
        if (i < 6) {
            EXPECT_LE(Price(i), 100);
        }
    }
}

TEST_F(SkinMenu, ASkinIsBoughtWithGemsOnlyWhenTheyCoverItsPrice) {
    Open();
    const int price = Price(3);
    GameConstants::SubstractGems(GameConstants::GetGems());
    GameConstants::AddGems(price);  // exactly the price

    Press(Skin(3));
    EXPECT_EQ(GameConstants::GetGems(), 0);
    EXPECT_EQ(GameConstants::GetCurrentSkin(), 3);
    EXPECT_TRUE(GameConstants::GetCurrentSkinUnlocked(3));
    EXPECT_FALSE(Shown(Skin(3) + "/Lock"));
    EXPECT_TRUE(Shown(Skin(3) + "/Highlight"));

    const int requests = w.sdk().CallCount("ShowRewardedVideo");
    Press(Skin(4));  // a Basic skin the player can't pay: nothing, and no ad
    EXPECT_EQ(GameConstants::GetCurrentSkin(), 3);
    EXPECT_FALSE(GameConstants::GetCurrentSkinUnlocked(4));
    EXPECT_FALSE(Shown(Skin(4) + "/Highlight"));
    EXPECT_EQ(w.sdk().CallCount("ShowRewardedVideo"), requests);

    Close();
    Open();  // the purchase is remembered
    EXPECT_FALSE(Shown(Skin(3) + "/Lock"));
    EXPECT_TRUE(Shown(Skin(3) + "/Highlight"));
}

TEST_F(SkinMenu, ThreeWatchedAdsUnlockASpecialSkinCountedAcrossVisitsAndASkippedOneCountsNothing) {
    GameConstants::SubstractGems(GameConstants::GetGems());
    const std::string skin = Skin(7);
    // The ad of the first visit is loaded and watched; the next one loaded is skipped; the rest watched.
    w.sdk().ScriptNext(engine::AdFormat::Rewarded, {.viewer = engine::AdViewer::Skip});
    // One visit: open, go to the Special tab, press the skin, let the ad run out.
    auto visit = [&] {
        Open();
        Press("SpecialTab");
        EXPECT_TRUE(Shown(skin + "/WatchAd"));
        Press(skin);
        w.Run(8.0);
    };

    visit();
    EXPECT_EQ(TextOf(skin + "/WatchAd/Count"), "1/3");
    Close();
    visit();
    EXPECT_EQ(TextOf(skin + "/WatchAd/Count"), "1/3") << "a skipped ad counts nothing";
    Close();
    visit();
    EXPECT_EQ(TextOf(skin + "/WatchAd/Count"), "2/3");
    EXPECT_FALSE(GameConstants::GetCurrentSkinUnlocked(7));
    Close();
    visit();
    EXPECT_TRUE(GameConstants::GetCurrentSkinUnlocked(7));
    EXPECT_EQ(GameConstants::GetCurrentSkin(), 7);
    EXPECT_FALSE(Shown(skin + "/WatchAd"));
    EXPECT_FALSE(Shown(skin + "/Lock"));
    EXPECT_TRUE(Shown(skin + "/Highlight"));
    EXPECT_EQ(w.store().GetInt("WatchedVideos__7_Skin", -1), 3) << "the counter is kept per skin";
    EXPECT_EQ(w.store().GetInt("WatchedVideos__8_Skin", -1), -1);
}

TEST_F(SkinMenu, ACounterAlreadyAtOrPastItsTargetUnlocksOnTheNextAd) {
    GameConstants::SubstractGems(GameConstants::GetGems());
    w.store().SetInt("WatchedVideos__13_Skin", 9);  // counted under an older, smaller target
    Open();
    Press("ProTab");
    Press(Skin(13));
    w.Run(8.0);
    EXPECT_TRUE(GameConstants::GetCurrentSkinUnlocked(13));
    EXPECT_EQ(GameConstants::GetCurrentSkin(), 13);
}

}  // namespace
