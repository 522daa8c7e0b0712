// The boss scene as the game runs it: fight start, the walk and the automatic fire, damage and
// death, the loss, and what each outcome leaves in the store and the weapon registry.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "tests/game/boss/BossFightWorld.h"

namespace boss_test {
namespace {

using game::BossMananger;
using game::GameConstants;
using game::weaponType;
using State = BossMananger::EnemyState;

class BossFight : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }

    // Stored upgrades above 1 and a few attempts, so that what an outcome writes shows.
    void StoreProgress() {
        GameConstants::SetTimerUpgradeLevel(3);
        GameConstants::SetPowerUpgradeLevel(4);
        GameConstants::SetSizeUpgradeLevel(5);
        for (int i = 0; i < 4; ++i) GameConstants::SetLevelAttempts();
        attempts = GameConstants::GetLevelAttempts();
        ASSERT_GT(attempts, 0);
    }

    int attempts = 0;

    ProbeContent content;
    BossFightWorld fight{content};
};

TEST_F(BossFight, EveryFightStartsAtTimeScaleOneWithDeadCleared) {
    fight.Collect(weaponType::Gun, 3);
    fight.world().time().SetTimeScale(0);  // as the revive popup leaves it
    BossMananger::Dead = true;             // as a won fight leaves it
    engine::LogCapture log;
    fight.StartFight(2);
    fight.Frames(1);
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    BossMananger* boss = fight.Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(fight.world().time().timeScale(), 1.0);
    EXPECT_FALSE(BossMananger::Dead);
    EXPECT_EQ(boss->currentHealth, boss->bossHealth);
    EXPECT_NE(boss->bossAnimator.Get(), nullptr);

    // The scene's set-up wired the boss and filled its bar.
    EXPECT_EQ(boss->target.Get(), fight.Find("Hole"));
    EXPECT_EQ(boss->dieCam.Get(), fight.Find("Die Camera"));
    EXPECT_EQ(boss->attackEffect.Get(), fight.Find("Attack Effect"));
    const engine::Slider* bar = boss->BarSlider();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minValue(), 0);
    EXPECT_EQ(bar->maxValue(), boss->bossHealth);
    EXPECT_EQ(bar->value(), boss->bossHealth);
}

TEST_F(BossFight, NothingCollectedStartsTheBossAfterThreeRealSecondsAndItsStrikeLoses) {
    StoreProgress();
    fight.Registry();
    fight.world().time().SetTimeScale(0);
    fight.StartFight(3);
    BossMananger* boss = fight.Boss();
    ASSERT_NE(boss, nullptr);

    fight.Run(2.9);
    EXPECT_FALSE(boss->canMove);
    EXPECT_FALSE(boss->isBossStartedMovingAuto);
    fight.Run(0.2);
    EXPECT_TRUE(boss->canMove);
    EXPECT_TRUE(boss->isBossStartedMovingAuto);

    // The automatic fire finds nothing to fire and lets it walk on into its strike.
    ASSERT_TRUE(fight.RunUntil([&] { return boss->currentState == State::Attack; }, 10));
    EXPECT_TRUE(boss->isShooting);
    engine::LogCapture log;
    ASSERT_TRUE(fight.RunUntil([&] { return PopUpProbe::opened > 0; }, 10));
    EXPECT_EQ(log.Count("Haptic on Attack"), 1);
    EXPECT_FALSE(BossMananger::Dead);
    EXPECT_TRUE(fight.Find("Player Die Camera")->activeSelf());
    EXPECT_TRUE(fight.Find("Attack Effect")->activeSelf());

    // The looping attack strikes again and again; the fight stays lost once, and nothing is stored.
    fight.Run(6);
    EXPECT_EQ(PopUpProbe::opened, 1);
    EXPECT_EQ(log.Count("Haptic on Attack"), 1);
    EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 3);
    EXPECT_EQ(GameConstants::GetPowerUpgradeLevel(), 4);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 5);
    EXPECT_EQ(GameConstants::GetLevelAttempts(), attempts);
}

TEST_F(BossFight, WithWeaponsCollectedTheBossStandsUntilTheFirstShot) {
    fight.Collect(weaponType::Gun, 5);
    fight.StartFight(1);
    BossMananger* boss = fight.Boss();
    ASSERT_NE(boss, nullptr);
    const glm::vec3 start = boss->transform().position();
    fight.Run(6);
    EXPECT_FALSE(boss->canMove);
    EXPECT_EQ(boss->transform().position(), start);
}

TEST_F(BossFight, FireButtonsAreBuiltInCollectionOrderAndShownTogetherAfterTwoSeconds) {
    auto& shotgun = fight.Collect(weaponType::Shotgun, 4);
    auto& gun = fight.Collect(weaponType::Gun, 7);
    fight.StartFight(2);

    ASSERT_NE(shotgun.weaponbutton.Get(), nullptr);
    ASSERT_NE(gun.weaponbutton.Get(), nullptr);
    engine::Object& first = shotgun.weaponbutton.Get()->gameObject();
    engine::Object& second = gun.weaponbutton.Get()->gameObject();
    EXPECT_LT(first.transform().GetSiblingIndex(), second.transform().GetSiblingIndex());
    EXPECT_EQ(shotgun.ammoText.Get()->text(), "4");
    EXPECT_EQ(gun.ammoText.Get()->text(), "7");
    EXPECT_EQ(first.GetComponent<game::GunEvent>()->currentWeapon(), weaponType::Shotgun);
    EXPECT_TRUE(first.transform().GetChild(2)->gameObject().activeSelf());    // the hint, first button only
    EXPECT_FALSE(second.transform().GetChild(2)->gameObject().activeSelf());

    fight.Run(1.9);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    fight.Run(0.2);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
}

TEST_F(BossFight, HeldButtonFiresAtTheWeaponsFireRateAndTheLastShotDimsIt) {
    auto& shotgun = fight.Collect(weaponType::Shotgun, 3);
    ASSERT_EQ(fight.Record(weaponType::Shotgun).fireRate, 2.0f);
    fight.StartFight(2);
    fight.Run(2.1);
    BossMananger* boss = fight.Boss();
    boss->currentHealth = 1e6f;  // keep it alive through the shots
    engine::Button* button = shotgun.weaponbutton.Get();
    ASSERT_NE(button, nullptr);

    fight.Press(*button);
    fight.Frames(2);
    EXPECT_EQ(shotgun.ammoUsed, 1);  // set-up was more than one interval ago
    EXPECT_TRUE(boss->canMove);      // the first shot starts the boss
    EXPECT_FALSE(button->gameObject().transform().GetChild(2)->gameObject().activeSelf());
    fight.Run(0.45);
    EXPECT_EQ(shotgun.ammoUsed, 1);
    fight.Run(0.1);
    EXPECT_EQ(shotgun.ammoUsed, 2);
    EXPECT_EQ(shotgun.ammoText.Get()->text(), "1");
    fight.Run(0.5);
    EXPECT_EQ(shotgun.ammoUsed, 3);
    EXPECT_TRUE(shotgun.isGunEmpty);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(button->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    fight.Run(1);
    EXPECT_EQ(shotgun.ammoUsed, 3);
}

TEST_F(BossFight, AutomaticFireFiresEveryRemainingShotOncePerFight) {
    auto& gun = fight.Collect(weaponType::Gun, 6);
    auto& pistol = fight.Collect(weaponType::Pistol, 5);
    fight.StartFight(4);
    BossMananger* boss = fight.Boss();
    fight.Run(2.1);
    boss->currentHealth = 1e6f;

    // One shot starts the walk; nothing else is pressed.
    game::Gun* controller = fight.GunScript();
    controller->Fire(weaponType::Gun);
    ASSERT_EQ(gun.ammoUsed, 1);
    ASSERT_TRUE(fight.RunUntil([&] { return boss->isautoShooting; }, 10));
    const float d = glm::distance(boss->transform().position(), fight.Find("Hole")->transform().position());
    EXPECT_LE(d, boss->shootRange);
    EXPECT_FALSE(boss->canMove);

    // A press once the automatic fire has begun is ignored.
    auto* pistolEvents = pistol.weaponbutton.Get()->gameObject().GetComponent<game::GunEvent>();
    engine::PointerEventData press;
    pistolEvents->OnPointerDown(press);
    EXPECT_FALSE(pistolEvents->isPressed);

    ASSERT_TRUE(fight.RunUntil([&] { return boss->canMove; }, 10));
    EXPECT_EQ(gun.ammoUsed, 6);
    EXPECT_EQ(pistol.ammoUsed, 5);
    EXPECT_EQ(boss->currentState, State::Move);

    // More ammunition now is not fired by itself: the automatic fire ran once.
    gun.totalAmmo += 4;
    ASSERT_TRUE(fight.RunUntil([&] { return boss->currentState == State::Attack; }, 5));
    EXPECT_EQ(gun.ammoUsed, 6);
}

TEST_F(BossFight, HitsLowerTheBarAndTheKillWinsOnce) {
    StoreProgress();
    auto& gun = fight.Collect(weaponType::Gun, 2);
    fight.StartFight(5);
    BossMananger* boss = fight.Boss();
    ASSERT_NE(boss, nullptr);
    fight.Frames(1);
    const float full = boss->bossHealth;
    engine::Slider* bar = boss->BarSlider();
    engine::Animator* animator = boss->bossAnimator.Get();

    boss->TakeDamage(full / 4);
    EXPECT_FLOAT_EQ(boss->currentHealth, full * 0.75f);
    EXPECT_FLOAT_EQ(bar->value(), full * 0.75f);
    EXPECT_TRUE(animator->GetTrigger("TriggerTakeDamage") || animator->IsInState("Hit"));
    EXPECT_FALSE(BossMananger::Dead);

    boss->TakeDamage(full * 0.75f);  // exactly to 0
    EXPECT_EQ(boss->currentHealth, 0);
    EXPECT_TRUE(BossMananger::Dead);
    EXPECT_FALSE(boss->canMove);
    EXPECT_TRUE(animator->GetBool("IsDead"));
    EXPECT_FALSE(boss->gameObject().GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(boss->BossBloodSlider.Get()->activeSelf());
    EXPECT_FALSE(bar->fillRect.Get()->gameObject().activeSelf());
    EXPECT_TRUE(fight.Find("Die Camera")->activeSelf());
    // Won: the upgrades are back to 1 at once, the weapons are reset.
    EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 1);
    EXPECT_EQ(GameConstants::GetPowerUpgradeLevel(), 1);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 1);
    EXPECT_TRUE(fight.Registry().playerCollectedWeapons.empty());
    EXPECT_TRUE(fight.Registry().weaponsInLevel.empty());
    EXPECT_FALSE(gun.isCollected);
    EXPECT_EQ(gun.totalAmmo, 0);
    EXPECT_EQ(gun.weaponbutton.Get(), nullptr);
    EXPECT_EQ(gun.ammoText.Get(), nullptr);

    // Later hits still move the bar but never die again.
    boss->TakeDamage(5);
    EXPECT_EQ(boss->currentHealth, -5);
    EXPECT_EQ(bar->value(), 0);  // the bar's range stops at 0

    // Attempts are stored as -1 three seconds after the death, with the popup.
    EXPECT_EQ(GameConstants::GetLevelAttempts(), attempts);
    fight.Run(2.9);
    EXPECT_EQ(GameConstants::GetLevelAttempts(), attempts);
    EXPECT_EQ(PopUpProbe::opened, 0);
    engine::LogCapture log;
    fight.Run(0.2);
    EXPECT_EQ(GameConstants::GetLevelAttempts(), -1);
    EXPECT_EQ(PopUpProbe::opened, 1);
    EXPECT_TRUE(log.Contains("again instentiated"));

    // A strike or a kill after the win opens nothing more and stores nothing.
    GameConstants::SetTimerUpgradeLevel(2);
    boss->PlayAttackEffect();
    boss->TakeDamage(1000);
    fight.Run(4);
    EXPECT_EQ(PopUpProbe::opened, 1);
    EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 2);
    EXPECT_FALSE(fight.Find("Player Die Camera")->activeSelf());
}

TEST_F(BossFight, AKillAfterTheStrikeChangesNothing) {
    StoreProgress();
    auto& gun = fight.Collect(weaponType::Gun, 2);
    fight.StartFight(6);
    BossMananger* boss = fight.Boss();
    fight.Frames(1);
    const float full = boss->bossHealth;

    boss->PlayAttackEffect();
    boss->TakeDamage(full * 2);  // a missile still in flight
    EXPECT_FALSE(BossMananger::Dead);
    EXPECT_EQ(boss->currentHealth, full);
    EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 3);
    EXPECT_EQ(gun.totalAmmo, 2);  // the loss resets the weapons with its popup, 3 s on

    fight.Run(3.1);
    EXPECT_EQ(PopUpProbe::opened, 1);
    EXPECT_TRUE(fight.Registry().playerCollectedWeapons.empty());
    EXPECT_EQ(gun.totalAmmo, 0);
    EXPECT_EQ(gun.weaponbutton.Get(), nullptr);
    boss->PlayAttackEffect();
    fight.Run(4);
    EXPECT_EQ(PopUpProbe::opened, 1);
    EXPECT_FALSE(BossMananger::Dead);
    EXPECT_EQ(GameConstants::GetTimerUpgradeLevel(), 3);
    EXPECT_EQ(GameConstants::GetPowerUpgradeLevel(), 4);
    EXPECT_EQ(GameConstants::GetSizeUpgradeLevel(), 5);
    EXPECT_EQ(GameConstants::GetLevelAttempts(), attempts);
}

// Every boss shares one controller: without it the fights must still be played out.
TEST(BossFightWithoutAnimation, AMissingOrRefusedControllerStillEndsInTheStrike) {
    engine::Log::SetStderr(false);
    for (const char* name : {"missing", "refused"}) {
        SCOPED_TRACE(name);
        ProbeContent content({"Animators"});
        if (std::string(name) == "refused") content.Write("Animators/Boss.json", R"({"defaultState": 1})");
        BossFightWorld fight(content);
        engine::LogCapture log;
        fight.StartFight(3);
        BossMananger* boss = fight.Boss();
        ASSERT_NE(boss, nullptr);
        fight.Frames(1);
        ASSERT_NE(boss->bossAnimator.Get(), nullptr);
        EXPECT_FALSE(boss->bossAnimator.Get()->hasController());
        EXPECT_TRUE(log.ContainsError("can't be used, so it plays without animation"));
        ASSERT_TRUE(fight.RunUntil([&] { return PopUpProbe::opened > 0; }, 20));
        EXPECT_EQ(log.Count("Animators/Boss"), 1);
        EXPECT_FALSE(BossMananger::Dead);
    }
    engine::Log::SetStderr(true);
}

}  // namespace
}  // namespace boss_test
