// Whole runs through the real launch scene, played by the scripted player.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/GameSetup.h"
#include "game/ScreenNames.h"
#include "game/progress/GameConstants.h"
#include "game/progress/WeaponManager.h"
#include "tests/support/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

// Each test plays one ScriptedRun named after the test itself. Start seeds the store and begins
// the run, RunUntil advances it until a condition holds or the limit is reached, and Scene tells
// where the play stands.
class EndToEnd : public ::testing::Test {
protected:
    // A fresh store, optionally seeded before the launch scene starts.
    void Start(const std::function<void(engine::KeyValueStore&)>& seed = {}) { ASSERT_TRUE(m_run.Start(1, seed)); }
    bool RunUntil(const std::function<bool()>& pred, double limitSeconds) { return m_run.RunUntil(pred, limitSeconds); }
    std::string Scene() { return m_run.Scene(); }

    testing_support::ScriptedRun m_run{std::string("qm-e2e-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // These are references to the owners inside m_run, so they follow whatever object it holds at
    // the moment. Members are initialised in declaration order, which is why m_run stands above
    // them.
    std::unique_ptr<app::Runtime>& m_runtime = m_run.runtime;
    std::unique_ptr<app::ScriptedPlayer>& m_player = m_run.player;
};

}  // namespace

// The check is made on reaching the boss scene and not after the fight, because EndFight empties
// playerCollectedWeapons and sets the ammunition counters back to 0.
TEST_F(EndToEnd, FreshStoreClearsLevelOneAndReachesTheBossWithTheCollectedWeapons) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Scene() == game::kBossScene; }, 120)) << "stuck in " << Scene();
    game::WeaponManager& registry = game::WeaponManager::Instance();
    ASSERT_EQ(registry.playerCollectedWeapons.size(), 1u);
    EXPECT_EQ(registry.playerCollectedWeapons[0], game::weaponType::Gun);
    EXPECT_EQ(registry.State(game::weaponType::Gun).totalAmmo, 24);  // every pickup of level 1
}

TEST_F(EndToEnd, ATimedLevelThatRunsOutIsDeclinedAndStillReachesTheBoss) {
    // Level 2 is timed; this player starts it and then stops, so the countdown runs out.
    Start([](engine::KeyValueStore& s) { s.SetInt("Quagmora_Level", 2); });
    m_player->SetIdleAfterStart(true);
    bool offered = false;
    double offeredAt = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Only the first sighting is kept: the popup is declined before the boss scene comes,
            // so by then Find could no longer tell that it was there, or when.
            if (!offered && m_runtime->world().Find(game::kRevivePopUp)) {
                offered = true;
                offeredAt = m_runtime->runSeconds();
            }
            return Scene() == game::kBossScene;
        },
        120))
        << "stuck in " << Scene();
    EXPECT_TRUE(offered);
    // The launch scene's 3 s, the 20 s countdown, then the player's no-thanks and the boss scene.
    EXPECT_GT(offeredAt, 23.0);
    EXPECT_LT(offeredAt, 25.0);
    // A type is listed once, at its first catch, so a player who stops early leaves a list of no
    // entry or one.
    EXPECT_LT(game::WeaponManager::Instance().playerCollectedWeapons.size(), 2u);
}

TEST_F(EndToEnd, LevelsOneAndTwoAreWonAndTheRunComesBackToTheNextLevelWithTheCoinsPaid) {
    Start();
    std::vector<app::LevelResult> results;
    m_player->OnLevelDone([&](const app::LevelResult& r) { results.push_back(r); });

    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }, 200)) << m_player->Describe();
    EXPECT_EQ(Scene(), game::kLevelScene);
    EXPECT_EQ(results[0].level, 1);
    EXPECT_TRUE(results[0].won);
    // The result names the level just played, 1, while the store already holds the one to play
    // next.
    EXPECT_EQ(m_runtime->store().GetInt("Quagmora_Level"), 2);
    EXPECT_GT(game::GameConstants::GetCoins(), 500);  // the boss's whole health paid out
    EXPECT_TRUE(game::WeaponManager::Instance().playerCollectedWeapons.empty());

    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 400)) << m_player->Describe();
    EXPECT_EQ(results[1].level, 2);
    EXPECT_TRUE(results[1].won);
    EXPECT_EQ(m_runtime->store().GetInt("Quagmora_Level"), 3);
    EXPECT_GT(results[1].coins, results[0].coins);
}

TEST_F(EndToEnd, FromAStoredLevelTenTheRunPlaysOnThroughLevelEleven) {
    // The fight of level 10 ends with the player's fire fingers down; none of them may reach the
    // hole scene of level 11, where the joystick would hold on to it and the hole would never move.
    Start([](engine::KeyValueStore& s) { s.SetInt("Quagmora_Level", 10); });
    std::vector<app::LevelResult> results;
    m_player->OnLevelDone([&](const app::LevelResult& r) { results.push_back(r); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 300)) << m_player->Describe();
    EXPECT_EQ(results[0].level, 10);
    EXPECT_EQ(results[1].level, 11);
    EXPECT_TRUE(results[1].won);
}

TEST_F(EndToEnd, WhileThePopupIsUpNoFingerIsHeldAndTheNextSceneGetsNoneOfTheFight) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Scene() == "BossFight_Level"; }, 120)) << "stuck in " << Scene();
    struct Contact {
        std::string scene;
        bool popup;  // the level-completed popup showed
        int finger;
        bool down;
    };
    std::vector<Contact> contacts;
    bool popupSeen = false;
    auto& input = *m_runtime->world().Service<engine::Input>();
    // The parameter down dies when record returns, so the listener copies it and takes the rest by
    // reference. Scene and popup state are read at the moment of the touch.
    auto record = [&](bool down) {
        return [&, down](const engine::Touch& t) { contacts.push_back({Scene(), popupSeen, t.fingerId, down}); };
    };
    input.OnFingerDown(record(true));
    input.OnFingerUp(record(false));
    ASSERT_TRUE(RunUntil(
        [&] {
            // Once true, popupSeen stays true, so a contact after the popup closed still counts as
            // made after it showed.
            popupSeen = popupSeen || m_runtime->world().Find("CanvasLevelCompletedPopUp");
            return Scene() == "level" && m_runtime->runSeconds() > 0;
        },
        200));
    ASSERT_TRUE(popupSeen);
    // The condition never holds, so this plays on to 2 s past the present run time, to let a
    // finger kept from the fight show up in contacts.
    RunUntil([] { return false; }, m_runtime->runSeconds() + 2);

    int fireDowns = 0, fireUps = 0, taps = 0;
    for (const Contact& c : contacts) {
        // Fingers 1 to 9 are the fire fingers; any other id, such as 0, counts as a tap.
        const bool fireFinger = c.finger >= 1 && c.finger <= 9;
        // Here only a press by a fire finger fails. Releases and other fingers pass but stay out
        // of the counts, so a fire finger released as late as the hole scene would leave fireUps
        // at 0 and fail below.
        if (c.scene == "level") {
            EXPECT_FALSE(fireFinger && c.down) << "finger " << c.finger << " pressed in the hole scene";
            continue;
        }
        if (fireFinger && c.down) {
            ++fireDowns;
            EXPECT_FALSE(c.popup) << "finger " << c.finger << " pressed while the popup was up";
        }
        if (fireFinger && !c.down) ++fireUps;
        if (!fireFinger && c.down) {
            ++taps;
            EXPECT_TRUE(c.popup) << "finger " << c.finger << " went down before the popup";
        }
    }
    EXPECT_EQ(fireDowns, 1);  // the one fire button of level 1, held for the fight
    EXPECT_EQ(fireUps, 1);
    EXPECT_GE(taps, 1);
    EXPECT_LE(taps, 3);
}

TEST_F(EndToEnd, AStoredWeaponVariantOutsideTheCatalogueStillWinsLevelOne) {
    Start([](engine::KeyValueStore& s) {
        // Index 9 lies outside the Gun's variant arrays, so SelectedVariantWithin writes an error
        // line and returns 0, and the level is played with variant 0.
        s.SetInt(game::GameConstants::WeaponSelectionKey(game::weaponType::Gun), 9);
    });
    std::vector<app::LevelResult> results;
    m_player->OnLevelDone([&](const app::LevelResult& r) { results.push_back(r); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }, 200)) << m_player->Describe();
    EXPECT_EQ(results[0].level, 1);
    EXPECT_TRUE(results[0].won);
}
