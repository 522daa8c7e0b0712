// Swallowing, the progress bar, the growth circle and size steps, and the skin, on the small hole
// scene.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/TweenAnimation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/view/ParticleEffect.h"
#include "engine/store/KeyValueStore.h"
#include "game/hole/GameManagers.h"
#include "game/progress/TextureManager.h"
#include "tests/game/hole/HoleTestContent.h"

using game::GameConstants;
using game::HoleManager;
using game::WeaponManager;
using game::weaponType;
using Types = std::vector<weaponType>;

namespace {

// Starts each test in level 3, where a caught gun pickup adds 10 to a progress bar that ends at
// 30. The accessors look their target up on each call, because scene reloads and catalogue growth
// replace the objects behind them.
class Swallowing : public hole_tests::HoleSceneTest {
protected:
    void SetUp() override {
        HoleSceneTest::SetUp();
        LoadLevel(3);
    }
    WeaponManager::FightState& Gun() { return registry->State(weaponType::Gun); }
    WeaponManager::FightState& Shotgun() { return registry->State(weaponType::Shotgun); }
    // The record must exist, as the pointer is dereferenced unchecked. Use the reference at once:
    // it dies when gameWeapons reallocates.
    WeaponManager::Weapons& GunRecord() { return *registry->Record(weaponType::Gun); }
    engine::Image& Circle() { return *Get<engine::Image>("Canvas/Circle"); }
    engine::Slider& Progress() { return *Get<engine::Slider>("Canvas/Progress"); }
};

TEST_F(Swallowing, EachCatchAddsAmmunitionAndProgressAndTheFirstCatchAppendsTheWeaponOnce) {
    ASSERT_EQ(registry->weaponsInLevel, Types{weaponType::Gun});
    EXPECT_FLOAT_EQ(Progress().maxValue(), 30.0f);  // the level's boss health
    Catch();
    Catch();
    EXPECT_EQ(registry->playerCollectedWeapons, Types{weaponType::Gun});
    EXPECT_TRUE(Gun().isCollected);
    EXPECT_EQ(Gun().totalAmmo, 2);
    EXPECT_EQ(Hole().collectedItems, 2);
    // Two catches of 10 each.
    EXPECT_FLOAT_EQ(Progress().value(), 20.0f);
    EXPECT_FALSE(HoleManager::isGameEND);
    Catch();
    EXPECT_EQ(registry->playerCollectedWeapons.size(), 1u);
    EXPECT_EQ(Gun().totalAmmo, 3);
    EXPECT_TRUE(HoleManager::isGameEND);  // 3 of 3 swallowed
}

// The hole matches a pickup against each level record by tag, so one object is handled once for
// the gun and once for the shotgun.
TEST_F(Swallowing, ATagSharedByTwoLevelRecordsCountsTwice) {
    registry->Record(weaponType::Shotgun)->weaponTag = "GunPickup";
    registry->weaponsInLevel.push_back(weaponType::Shotgun);
    // Raised so that the double count does not bring the phase to its end.
    Hole().numberOfObjectsThisLevel = 10;
    Catch();
    EXPECT_EQ(Hole().collectedItems, 2);
    EXPECT_FLOAT_EQ(Progress().value(), 15.0f);  // 10 + 5
    // The order of the list explains the ammunition below. In the gun's pass the gun alone is
    // collected and gains 1; in the shotgun's pass both are collected under the same tag, so each
    // gains 1, leaving 2 and 1.
    EXPECT_EQ(registry->playerCollectedWeapons, (Types{weaponType::Gun, weaponType::Shotgun}));
    // The second record's ammunition pass finds both entries with the tag.
    EXPECT_EQ(Gun().totalAmmo, 2);
    EXPECT_EQ(Shotgun().totalAmmo, 1);
}

TEST_F(Swallowing, CatchesStillCountOnTheirWeaponOnceTheCatalogueHasMoved) {
    // The level's weapons were listed before the catalogue grew and its records moved.
    ASSERT_EQ(registry->weaponsInLevel, Types{weaponType::Gun});
    const WeaponManager::Weapons* before = registry->gameWeapons.data();
    // Appends until the vector's storage changes address, since its spare capacity is unknown. The
    // old pointer is compared and never dereferenced. The extra records carry the type None, so a
    // lookup of the gun cannot land on them.
    while (registry->gameWeapons.data() == before) {
        WeaponManager::Weapons extra;
        extra.type = weaponType::None;
        registry->gameWeapons.push_back(extra);
    }
    Catch();
    Catch();
    EXPECT_EQ(registry->playerCollectedWeapons, Types{weaponType::Gun});
    EXPECT_EQ(Gun().totalAmmo, 2);
    EXPECT_FLOAT_EQ(Progress().value(), 20.0f);
}

TEST_F(Swallowing, APickupIsDestroyedAfterATenthOfASecondAndCountsAgainIfItReentersBefore) {
    engine::Collider& pickup = Pickup();
    engine::Object* obj = &pickup.gameObject();
    // Taken while the object is alive; unlike the raw pointer it can still be asked after the
    // destruction.
    const engine::Ref<engine::Object> ref = obj->ref();
    // Calls the handler directly to stand for a pickup that leaves and re-enters while its
    // destruction is pending. Nothing marks it as already swallowed, so both calls count.
    Hole().OnTriggerEnter(pickup);
    Hole().OnTriggerEnter(pickup);
    EXPECT_EQ(Hole().collectedItems, 2);
    EXPECT_EQ(Gun().totalAmmo, 2);
    // The boss portrait is tinted red by the catch and is back to white by the time the pickup has
    // gone.
    EXPECT_EQ(Get<engine::Image>("Canvas/Boss")->color, (engine::Color{1, 0, 0, 1}));
    // The two runs end at 0.09 s and 0.12 s, on either side of the 0.1 s delay.
    Run(0.09);
    EXPECT_TRUE(ref.Get());
    Run(0.03);
    EXPECT_FALSE(ref.Get());
    EXPECT_EQ(Get<engine::Image>("Canvas/Boss")->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(Swallowing, PickupsOfNoLevelWeaponAreLeftAlone) {
    for (const char* tag : {"Untagged", "ShotgunPickup"}) {
        SCOPED_TRACE(tag);
        engine::Collider& pickup = Pickup(tag);
        const engine::Ref<engine::Object> ref = pickup.gameObject().ref();
        Hole().OnTriggerEnter(pickup);
        // Twice the delay after which a swallowed pickup is destroyed.
        Run(0.2);
        EXPECT_TRUE(ref.Get());
        EXPECT_EQ(Hole().collectedItems, 0);
        EXPECT_TRUE(registry->playerCollectedWeapons.empty());
    }
}

TEST_F(Swallowing, APickupThatEntersTheHolesTriggerIsSwallowed) {
    engine::Collider& pickup = Pickup();
    // The test does not call the handler here: the pickup is put on the hole, and the physics
    // trigger has to deliver the entry.
    pickup.transform().SetPosition(Find("Hole")->transform().position());
    Run(0.1);
    EXPECT_EQ(Hole().collectedItems, 1);
    EXPECT_EQ(Gun().totalAmmo, 1);
}

TEST_F(Swallowing, ARetryKeepsWhatTheAbandonedAttemptCollected) {
    Catch();
    Get<engine::Button>("Canvas/Retry")->Click();
    // The scene switches at the end of the first frame; the second lets the new scene start.
    Frame();
    Frame();
    EXPECT_EQ(Hole().collectedItems, 0);
    EXPECT_EQ(registry->playerCollectedWeapons, Types{weaponType::Gun});
    Catch();
    EXPECT_EQ(registry->playerCollectedWeapons.size(), 1u);
    // One from the abandoned attempt and one from this. The hole's own count began again at 0,
    // while the registry kept its state across the reload.
    EXPECT_EQ(Gun().totalAmmo, 2);
}

// Level 3 has one weapon, so the divisor is the boss health itself. Health 16 and damage 1 give 1
// / 16 x 4 = 0.25, and the fourth catch reaches 1. Health 8 gives 0.5, a step too large to be
// applied.
TEST_F(Swallowing, TheGrowthCircleFillsByDamageShareAndGrowsTheHoleWhenFull) {
    // Circle step = damage / (boss health / weapons in level) x 4.
    const struct {
        const char* name;
        float health;
        float damage;
        int growsAtCatch;  // 0: never
    } cases[] = {
        {"share of 8 x damage: a step of 0.5 is ignored", 8, 1, 0},
        {"steps of 0.25: the fourth fills it exactly", 16, 1, 4},
        {"steps of 0.3: the fourth (1.2) is held at 1", 40, 3, 4},
        {"no boss health: the circle never moves", 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloads the level so that the circle and the goal scale start afresh in each case.
        LoadLevel(3);
        Hole().bossHeathThisLevel = c.health;
        // Far more than the catches made, so that the phase does not end while the circle is being
        // watched.
        Hole().numberOfObjectsThisLevel = 100;
        GunRecord().weaponLevelPrefab[0].damage = c.damage;
        int grewAt = 0;
        // Six catches leave two spare after the fourth, and the loop stops at the first growth so
        // that the circle can be read right after it.
        for (int i = 1; i <= 6 && !grewAt; ++i) {
            Catch();
            if (Hole().targetScale.x > 1.0f) grewAt = i;
        }
        EXPECT_EQ(grewAt, c.growsAtCatch);
        if (grewAt) {
            EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.3f);
            EXPECT_FLOAT_EQ(Hole().targetScale.z, 1.3f);
            // Growth empties the circle completely; in the 1.2 case the surplus is not carried
            // over.
            EXPECT_EQ(Circle().fillAmount(), 0.0f);
            EXPECT_TRUE(Hole().playStartAnim);
        } else {
            EXPECT_EQ(Circle().fillAmount(), 0.0f);
        }
    }
}

TEST_F(Swallowing, AFullCircleDuringThePopGrowsTheHoleAtTheNextCatchAfterIt) {
    Hole().bossHeathThisLevel = 16;  // steps of 0.25
    Hole().numberOfObjectsThisLevel = 100;
    GunRecord().weaponLevelPrefab[0].damage = 1;
    for (int i = 0; i < 4; ++i) Catch();
    ASSERT_FLOAT_EQ(Hole().targetScale.x, 1.3f);
    // While the pop is playing, a full circle cannot trigger growth and simply stays full.
    for (int i = 0; i < 4; ++i) Catch();  // fills during the pop
    EXPECT_EQ(Circle().fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.3f);
    Run(0.5);  // the pop ends; nothing grows by itself
    EXPECT_FALSE(Hole().playStartAnim);
    EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.3f);
    Catch();
    // The waiting circle is spent by this catch, which adds the second step of 0.3.
    EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.6f);
    EXPECT_EQ(Circle().fillAmount(), 0.0f);
}

TEST_F(Swallowing, FreeGrowthStoresTheHolesCurrentScaleAsJsonUnderSize) {
    Hole().bossHeathThisLevel = 16;
    Hole().numberOfObjectsThisLevel = 100;
    GunRecord().weaponLevelPrefab[0].damage = 1;
    // Values unlike the goal of 1.3 show that the stored scale is the visual's own at that moment.
    // Two different widths also show that x and z are stored separately.
    Find("Hole/Visual")->transform().SetLocalScale({1.25f, 0.01f, 1.5f});
    for (int i = 0; i < 4; ++i) Catch();
    EXPECT_EQ(g.store.GetString("size"), R"({"size":{"x":1.25,"y":0.01,"z":1.5}})");
    // A bought step grows the hole but writes nothing.
    g.store.Delete("size");
    Hole().ApplySizeUpgrade(false);
    EXPECT_FALSE(g.store.Has("size"));
}

TEST_F(Swallowing, AHoleWiderThanTenGrowsNoMoreByItself) {
    Hole().bossHeathThisLevel = 16;
    Hole().numberOfObjectsThisLevel = 100;
    GunRecord().weaponLevelPrefab[0].damage = 1;
    // The limit is tested against the visual's present scale: the goal is still 1 here, yet growth
    // is refused. Six steps of 0.25 would make 1.5, but the circle is held at 1.
    Find("Hole/Visual")->transform().SetLocalScale({10.5f, 0.01f, 10.5f});
    for (int i = 0; i < 6; ++i) Catch();
    EXPECT_EQ(Circle().fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Hole().targetScale.x, 1.0f);
}

TEST_F(Swallowing, SizeStepsAddUpAndOnlyBoughtStepsRaiseTheStoredLevel) {
    // Read from the level as first loaded; each case reloads it, so the expected sums start from
    // these values.
    const float speed = Get<engine::NavMeshAgent>("Hole")->speed;
    const glm::vec3 timerScale = Find("Canvas/TimerCanvas")->transform().localScale();
    for (const int n : {1, 5, 29, 30}) {
        SCOPED_TRACE(n);
        LoadLevel(3);
        // The argument true marks a step that is not bought: it grows the hole but leaves the
        // stored level alone. False marks a bought one, which raises the level.
        for (int i = 0; i < n; ++i) Hole().ApplySizeUpgrade(true);
        // Each step moves the target one unit up and one back: after 5 steps it is (0, 10, -10).
        EXPECT_EQ(Hole().target, glm::vec3(0.0f, 5.0f + n, -5.0f - n));
        EXPECT_NEAR(Hole().targetScale.x, 1 + 0.3f * n, 1e-4f);
        EXPECT_FLOAT_EQ(Hole().targetScale.y, 0.01f);
        EXPECT_NEAR(Get<engine::NavMeshAgent>("Hole")->speed, speed + 0.5f * n, 1e-4f);
        EXPECT_NEAR(Find("Canvas/TimerCanvas")->transform().localScale().x, timerScale.x + 0.1f * n, 1e-4f);
        // The goal first passes 10 with the 30th step.
        EXPECT_EQ(Hole().targetScale.x > 10.0f, n >= 30);
        EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 1);
    }
    // Follows the 30 steps of the last case without a reload, which is why the particle count
    // below is 31.
    Hole().ApplySizeUpgrade(false);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 2);
    EXPECT_EQ(Get<engine::ParticleEffect>("Canvas/SizeParticle")->playCount(), 31);  // restarted at every step
}

TEST_F(Swallowing, ABoughtStepAtTheLargestStoredSizeLevelKeepsItThere) {
    // One more level would overflow the int, so the purchase has to leave the stored value where
    // it is.
    GameConstants::SetSizeUpgradeLevel(std::numeric_limits<int>::max());
    Hole().ApplySizeUpgrade(false);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), std::numeric_limits<int>::max());
}

TEST_F(Swallowing, ThePopOvershootsForFourTenthsOfASecondThenSettlesOnTheGoal) {
    Hole().ApplySizeUpgrade(true);
    engine::Transform& visual = Find("Hole/Visual")->transform();
    for (int i = 0; i < 25; ++i) Frame();  // 25 x 2.5 / 64 < 1
    EXPECT_TRUE(Hole().playStartAnim);
    EXPECT_GT(visual.localScale().x, 1.3f);
    // The 26th frame brings the timer to 26 x 2.5 / 64 = 1.02, past 1: the pop ends and the timer
    // is held at 1.
    Frame();
    EXPECT_FALSE(Hole().playStartAnim);
    EXPECT_EQ(Hole().timerValue, 1.0f);
    // After the pop the scale eases to its goal, hence the long run and the tolerances.
    Run(3.0);
    EXPECT_NEAR(visual.localScale().x, 1.3f, 1e-3f);
    EXPECT_NEAR(visual.localScale().y, 0.01f, 1e-4f);
}

TEST_F(Swallowing, AFullBarShowsTheCompletionCaptionAndPlaysTheBossPortraitsAnimationsAtEveryCatch) {
    // Keeps the third catch from ending the phase, so that a fourth can follow on a full bar.
    Hole().numberOfObjectsThisLevel = 100;
    engine::LogCapture log;
    Catch();
    Catch();
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Attempts: 0");
    Catch();  // 30 of 30
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Boss ready!");
    EXPECT_EQ(log.Count("Boss Has Animations: 1"), 1);
    auto* pulse = Get<engine::TweenAnimation>("Canvas/Boss");
    EXPECT_TRUE(pulse->IsPlaying());
    Catch();
    // The animations are started again by each catch on a full bar, not just by the one that fills
    // it.
    EXPECT_EQ(log.Count("Boss Has Animations: 1"), 2);
    EXPECT_FLOAT_EQ(Progress().value(), 30.0f);  // held at the maximum
}

TEST_F(Swallowing, ALevelWithoutBossHealthIsFullFromTheStartAndItsCircleNeverMoves) {
    content.WriteArena(4, 3, 0, 3);
    // Stopping before the first frame exposes the caption written by the load, which the start-up
    // replaces.
    LoadLevel(4, /*firstFrame=*/false);
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Boss ready!");  // the level load's progress update
    // A maximum of 0 is met by a value of 0, so the bar counts as full before anything is caught.
    EXPECT_FLOAT_EQ(Progress().maxValue(), 0.0f);
    Frame();  // the start-up then writes the attempts over it (this is the second phase: one counted)
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Attempts: 1");
    engine::LogCapture log;
    Catch();
    EXPECT_EQ(Circle().fillAmount(), 0.0f);
    EXPECT_EQ(TextOf("Canvas/Attempts"), "Boss ready!");
    EXPECT_EQ(log.Count("Boss Has Animations: 1"), 1);
}

TEST_F(Swallowing, TheSkinShowsTheStoredSkinAndNoneForNoSkinOrAnIndexOutsideTheSkins) {
    // The registry holds 18 skins, so 17 is the last valid index and 18 the first beyond it. The
    // value -1 means no skin and hides the image without an error.
    const struct {
        int skin;
        bool shown;
        const char* sprite;
        bool error;
    } cases[] = {
        {-1, false, "", false},
        {0, true, "Sprites/Skins/Skin 0", false},
        {17, true, "Sprites/Skins/Skin 17", false},
        {18, false, "", true},
        {1000, false, "", true},
    };
    auto* image = Get<engine::Image>("Hole/Visual/Skin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        // Undoes the previous case, so that an empty sprite or a hidden image is the result of
        // this call.
        image->sprite = {};
        image->gameObject().SetActive(true);
        GameConstants::SetCurrentSkin(c.skin);
        engine::LogCapture log;
        game::GameManagers::Instance().ApplySkin();
        EXPECT_EQ(image->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(image->sprite.path, c.sprite);
        EXPECT_EQ(log.ContainsError("skin"), c.error);
        EXPECT_EQ(log.Contains("set current unlock skin" + std::to_string(c.skin)), c.shown);
    }

    // A registry with fewer skins than the stored index shows none as well.
    game::TextureManager::instance->skins.resize(3);
    GameConstants::SetCurrentSkin(5);
    engine::LogCapture log;
    Hole().SetSkin();
    EXPECT_FALSE(image->gameObject().activeSelf());
    EXPECT_TRUE(log.ContainsError("skins[5]"));
}

TEST_F(Swallowing, ABossPortraitIndexOutsideTheSpritesShowsNone) {
    engine::LogCapture log;
    // Level 4 asks for index 3, while three portraits fill 0 to 2. The image is disabled with an
    // empty sprite, and loading level 3 again brings its portrait back.
    LoadLevel(4);  // three portraits only
    auto* portrait = Get<engine::Image>("Canvas/Boss");
    EXPECT_FALSE(portrait->enabled());
    EXPECT_TRUE(portrait->sprite.empty());
    EXPECT_TRUE(log.ContainsError("bossSprites[3]"));
    LoadLevel(3);
    EXPECT_TRUE(Get<engine::Image>("Canvas/Boss")->enabled());
    EXPECT_EQ(Get<engine::Image>("Canvas/Boss")->sprite.path, "Sprites/Bosses/Boss 3");
}

}  // namespace
