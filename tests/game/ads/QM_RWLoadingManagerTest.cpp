// The reward button's loading state: the availability rule, the relays, and a disabled button.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/QM_RWLoadingManager.h"
#include "game/progress/WeaponManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsParts;
using ads_test::AdsWorld;

// A button with a canvas group and a child loading indicator, wired to the component under test.
// Usable and Waiting are opposites but not complements: an indicator that is hidden while alpha is
// still 0.5 satisfies neither. A half-applied change of state therefore fails whichever of the two
// a test expects.
struct RewardButton {
    engine::Object* button = nullptr;
    engine::Object* loading = nullptr;
    engine::CanvasGroup* group = nullptr;
    game::QM_RWLoadingManager* state = nullptr;

    RewardButton(engine::World& world, bool shouldCheck) {
        button = world.CreateObject("Button");
        loading = world.CreateObject("Loading", &button->transform());
        group = button->AddComponent<engine::CanvasGroup>();
        button->SetActive(false);  // fields first, then its creation
        state = button->AddComponent<game::QM_RWLoadingManager>();
        state->rwLoading = loading->ref();
        state->buttonGroup = group;
        state->shouldCheckForReward = shouldCheck;
        button->SetActive(true);
    }
    bool Usable() const { return !loading->activeSelf() && group->alpha == 1.0f && group->interactable; }
    bool Waiting() const { return loading->activeSelf() && group->alpha == 0.5f && !group->interactable; }
};

TEST(RewardButton, UsableWhenAnAdIsAvailableOrNoneIsNeededOrTheDeveloperSwitchIsOn) {
    const struct {
        const char* name;
        bool shouldCheck;
        bool cheat;
        bool adLoaded;
        bool usable;
    } cases[] = {
        {"needs none", false, false, false, true},
        {"developer switch", true, true, false, true},
        {"no ad yet", true, false, false, false},
        {"an ad is loaded", true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        if (c.cheat) w.g.world->CreateObject("Registry")->AddComponent<game::WeaponManager>()->isCheatBuild = true;
        // The ad loads before the button exists, so the button can't have heard the loaded relay
        // and has to find the availability by itself.
        if (c.adLoaded) w.Run(2.0);
        RewardButton b(*w.g.world, c.shouldCheck);
        w.Frame();  // checked before its first frame
        EXPECT_EQ(b.Usable(), c.usable);
        EXPECT_EQ(b.Waiting(), !c.usable);
    }
}

TEST(RewardButton, ALoadedRelayMakesItUsableAtOnceAndAFailedOneChecksAgain) {
    AdsWorld w(AdsParts{.controller = false});  // no controller: the rule says no ad, always
    RewardButton b(*w.g.world, true);
    w.Frame();
    ASSERT_TRUE(b.Waiting());
    // Raised by hand with no ad behind it: the loaded relay is taken at its word, without a new
    // availability check.
    game::QM_AdsManager::onRewardedAdLoaded.Raise();
    EXPECT_TRUE(b.Usable());
    game::QM_AdsManager::onRewardedAdLoadFailed.Raise();
    EXPECT_TRUE(b.Waiting());
    // Back to usable first. The button is already waiting after the failed load, so without this
    // step the show-failed relay could do nothing and the last check would still pass.
    game::QM_AdsManager::onRewardedAdLoaded.Raise();
    game::QM_AdsManager::onRewardedAdShowFailed.Raise();
    EXPECT_TRUE(b.Waiting());
}

TEST(RewardButton, FollowsTheSdkAvailabilityThroughTheFacadeAndADisabledOneHearsNothing) {
    AdsWorld w;
    RewardButton b(*w.g.world, true);
    w.Frame();
    ASSERT_TRUE(b.Waiting());
    w.Run(2.0);  // the SDK loads a rewarded video by itself and says so
    EXPECT_TRUE(b.Usable());

    // Disabling comes before the ad is used up, so the button keeps the look it had when it last
    // listened.
    b.state->SetEnabled(false);
    w.facade->ShowRewardedAd(nullptr, nullptr, nullptr);  // the ad is used: availability false
    w.Run(1.0);
    EXPECT_TRUE(b.Usable());  // not told
    // A direct call works on the disabled component and reads the current availability. Ending up
    // waiting also proves that the ad really was gone, so the usable look just before was stale.
    b.state->CheckforRwAd();
    EXPECT_TRUE(b.Waiting());
}

}  // namespace
