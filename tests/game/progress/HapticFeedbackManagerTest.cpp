/*
 * Follows vibration feedback from a request by kind down to the recorded play.
 * HapticFeedbackManager maps a kind to one of its players, and the player records into the world's
 * HapticLog service, which the tests read. Playing depends on the vibration setting in
 * GameConstants. The manager is a single instance bound to its scene: a live one wins over a later
 * copy, and an empty placeholder answers when there is none.
 */
#include <string>

#include <gtest/gtest.h>

#include "SoundContent.h"
#include "engine/sdk/HapticPlayer.h"
#include "game/progress/GameConstants.h"
#include "game/progress/HapticFeedbackManager.h"
#include "game/progress/ServiceRegistration.h"
#include "tests/support/GameWorld.h"

using engine::HapticLog;
using engine::HapticPlayer;
using game::GameConstants;
using game::HapticFeedbackManager;
using Feedback = HapticFeedbackManager::FeedbackType;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() : game(content.dir()) {
        game.world->SetService<HapticLog>(&log);
        engine::Object* o = game.assets.Instantiate("Audio/Haptics");
        manager = o ? o->GetComponent<HapticFeedbackManager>() : nullptr;
    }
    // Calling back() on an empty list is undefined, so a log without plays reads as an empty name.
    std::string LastPattern() const { return log.plays().empty() ? "" : log.plays().back().pattern.name; }

    // The member order matters: content must exist before game opens its folder, and members are
    // destroyed in reverse, so game goes before the log it points to.
    sound_test::SoundContent content;
    HapticLog log;  // outlives the world
    testing_support::GameWorld game;
    HapticFeedbackManager* manager = nullptr;
};

}  // namespace

TEST_F(HapticsTest, EachKindPlaysItsOwnPlayer) {
    ASSERT_TRUE(manager);
    ASSERT_EQ(&HapticFeedbackManager::Instance(), manager);
    const struct {
        Feedback type;
        const char* pattern;  // the player's pattern, named after its field
        // A pointer to member lets a row name the manager's field, so the test catches a kind
        // wired to the wrong player as well as a player with the wrong pattern.
        engine::Ref<HapticPlayer> HapticFeedbackManager::*player;
    } cases[] = {
        {Feedback::Light, "light", &HapticFeedbackManager::lightHaptic},
        {Feedback::Heavy, "heavy", &HapticFeedbackManager::heavyHaptic},
        {Feedback::Medium, "medium", &HapticFeedbackManager::MediumHaptic},
        {Feedback::Soft, "soft", &HapticFeedbackManager::SoftHaptic},
        {Feedback::Win, "success", &HapticFeedbackManager::SuccessHaptic},
        {Feedback::Lose, "failure", &HapticFeedbackManager::FailureHaptic},
        {Feedback::Warning, "warning", &HapticFeedbackManager::WarningHaptic},
        {Feedback::Select, "selection", &HapticFeedbackManager::SelectionHaptic},
        {Feedback::Rigid, "rigid", &HapticFeedbackManager::RigidHaptic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.type));
        // Comparing with the count before the call shows that one request makes exactly one play.
        const std::size_t before = log.plays().size();
        EXPECT_EQ(manager->PlayerFor(c.type), (manager->*c.player).Get());
        manager->PlayHaptic(c.type);
        ASSERT_EQ(log.plays().size(), before + 1);
        EXPECT_EQ(LastPattern(), c.pattern);
    }
}

TEST_F(HapticsTest, ARecordCarriesThePlayerThePatternAndTheTime) {
    ASSERT_TRUE(manager);
    game.Run(0.5);
    manager->PlayHaptic(Feedback::Light);
    ASSERT_EQ(log.plays().size(), 1u);
    const auto& play = log.plays()[0];
    EXPECT_EQ(play.player, "Haptics/Light");
    EXPECT_EQ(play.pattern.name, "light");
    EXPECT_FLOAT_EQ(play.pattern.intensity, 0.2f);
    EXPECT_FLOAT_EQ(play.pattern.duration, 0.05f);
    EXPECT_NEAR(play.time, 0.5, 1e-9);
}

TEST_F(HapticsTest, AValueOutsideTheKindsOrAnUnsetPlayerPlaysNothing) {
    ASSERT_TRUE(manager);
    // With nine kinds, -1 and 9 lie just outside the range on either side. The lookup gives null
    // and playing then does nothing.
    for (int raw : {-1, 9, 100}) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(manager->PlayerFor(static_cast<Feedback>(raw)), nullptr);
        manager->PlayHaptic(static_cast<Feedback>(raw));
    }
    manager->SoftHaptic.Reset();
    manager->PlayHaptic(Feedback::Soft);
    EXPECT_TRUE(log.plays().empty());
}

TEST_F(HapticsTest, WithVibrationOffNothingPlaysWhoeverAsks) {
    ASSERT_TRUE(manager);
    GameConstants::SetVibrations(false);
    manager->PlayHaptic(Feedback::Win);
    // The setting also holds in the player itself, so going around the manager does not avoid it.
    // It is read on each play: once switched back on, the same player works again without being
    // recreated.
    manager->WarningHaptic->Play();  // callers that play a player directly
    EXPECT_TRUE(log.plays().empty());
    GameConstants::SetVibrations(true);
    manager->WarningHaptic->Play();
    EXPECT_EQ(LastPattern(), "warning");
}

TEST_F(HapticsTest, ASecondLiveCopyDestroysItsOwnObject) {
    ASSERT_TRUE(manager);
    // Instantiate still returns the refused copy, already dead, while the registered manager keeps
    // its place.
    engine::Object* second = game.assets.Instantiate("Audio/Haptics");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(HapticFeedbackManager::instance.Get(), manager);
}

TEST_F(HapticsTest, TheManagerBelongsToItsSceneAndTheNextSceneRegistersItsOwn) {
    ASSERT_TRUE(game.scenes.LoadSceneNow("SoundA"));
    // The fixture's copy was not kept: the scene's own manager is the instance now.
    HapticFeedbackManager* inScene = HapticFeedbackManager::instance.Get();
    ASSERT_TRUE(game::IsLive(inScene));
    // The scene change destroyed the fixture's copy, so from here manager may be compared but not
    // followed.
    EXPECT_NE(inScene, manager);
    EXPECT_EQ(game.world->FindObjectsOfType<HapticFeedbackManager>().size(), 1u);
    inScene->PlayHaptic(Feedback::Medium);
    EXPECT_EQ(LastPattern(), "medium");
}

TEST(HapticsPlaceholder, InstanceWithoutAManagerIsAnEmptyPlaceholderUntilOneIsCreated) {
    sound_test::SoundContent content;
    HapticLog log;
    testing_support::GameWorld game(content.dir());
    game.world->SetService<HapticLog>(&log);

    HapticFeedbackManager& placeholder = HapticFeedbackManager::Instance();
    EXPECT_FALSE(game::IsLive(&placeholder));
    EXPECT_EQ(&HapticFeedbackManager::Instance(), &placeholder);  // registered: the same one again
    placeholder.PlayHaptic(Feedback::Light);                       // no players: nothing
    EXPECT_TRUE(log.plays().empty());

    // The placeholder is registered but not live, so the real manager is not treated as a second
    // copy: its object survives and it takes over the instance.
    engine::Object* o = game.assets.Instantiate("Audio/Haptics");
    ASSERT_TRUE(o);
    auto* real = o->GetComponent<HapticFeedbackManager>();
    EXPECT_TRUE(o->IsAlive());
    EXPECT_EQ(&HapticFeedbackManager::Instance(), real);
}

TEST(HapticPlayerAlone, PlaysWithoutALogAndRecordsIntoOneWhenThereIs) {
    engine::World world;
    auto* player = world.CreateObject("Buzz")->AddComponent<HapticPlayer>();
    player->pattern.name = "buzz";
    player->Play();  // no log: nothing to record, nothing breaks
    HapticLog log;
    world.SetService<HapticLog>(&log);
    // The player looks for the log when it plays, not when it is created, so a log set afterwards
    // still receives this play. The earlier one is lost, which leaves one record.
    player->Play();
    ASSERT_EQ(log.plays().size(), 1u);
    EXPECT_EQ(log.plays()[0].player, "Buzz");
    log.Clear();
    EXPECT_TRUE(log.plays().empty());
    // log is declared after world and is destroyed before it, so the world must let go of the
    // pointer first.
    world.SetService<HapticLog>(nullptr);
}
