/*
 * Checks SoundManager against a silent audio backend that records each play in place of making
 * sound. The fixture builds the content, installs the backend in the world and instantiates the
 * manager's prefab; the tests then request effects and music, advance time with Run and compare
 * the recorded clips. Much of it concerns the gate canPlayNext, which an effect closes for half a
 * second of real time and which music ignores. The remaining tests cover the sound and music
 * switches, volumes, missing clips, survival across scenes and the match between enumerators and
 * clip files.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Enum.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SoundManager.h"
#include "tests/support/GameWorld.h"

using engine::AudioPlayKind;
using game::GameConstants;
using game::SoundManager;
using Sound = SoundManager::Sound_States;
using Music = SoundManager::Music_States;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    explicit SoundManagerTest(std::initializer_list<const char*> missing = {}) : content(missing), game(content.dir()) {
        // Installed before the prefab is instantiated, so its audio sources never wake in a world
        // without a backend.
        game.world->SetService<engine::AudioBackend>(&backend);
        engine::Object* o = game.assets.Instantiate("Audio/SoundManager");
        // Stays null if the prefab cannot be instantiated. A constructor cannot use ASSERT, so the
        // check is left to the tests.
        manager = o ? o->GetComponent<SoundManager>() : nullptr;
    }

    // Lists the clips in the order they were started, effects and music together. A clip stays in
    // the list after it stops, so this tells what began, not what is playing now.
    std::vector<std::string> Heard() const {
        std::vector<std::string> clips;
        for (const auto& p : backend.plays()) clips.push_back(p.clip);
        return clips;
    }
    void Run(double seconds) { game.Run(seconds); }

    // The order of these members matters: the game is built from content.dir() and is destroyed
    // first, while the backend and the directory still exist.
    sound_test::SoundContent content;
    engine::SilentAudioBackend backend;  // outlives the world
    testing_support::GameWorld game;
    SoundManager* manager = nullptr;
};

using Clips = std::vector<std::string>;

}  // namespace

TEST_F(SoundManagerTest, AnEffectPlaysOnceOnTheEffectSourceAtItsVolume) {
    ASSERT_TRUE(manager);
    EXPECT_EQ(SoundManager::instance.Get(), manager);
    manager->LoadSound(Sound::Button);
    ASSERT_EQ(Heard(), Clips{"SFX/Button"});
    const auto& play = backend.plays()[0];
    EXPECT_EQ(play.kind, AudioPlayKind::OneShot);
    // 0.5 is the prefab's sfxVolume; the music source would have given 0.75.
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
    EXPECT_FALSE(play.loop);
    // Despite its name, this field holds the clip of the last effect requested, not a background
    // track.
    ASSERT_TRUE(manager->backGroundSound);
    EXPECT_EQ(manager->backGroundSound->path, "SFX/Button");
}

TEST_F(SoundManagerTest, TheThrottleDropsEffectsWithinHalfASecondOfRealTime) {
    ASSERT_TRUE(manager);
    // Two in the same frame: only the first.
    manager->LoadSound(Sound::Button);
    manager->LoadSound(Sound::game_win);
    EXPECT_EQ(Heard(), Clips{"SFX/Button"});
    EXPECT_FALSE(manager->canPlayNext);

    Run(0.4);
    manager->LoadSound(Sound::hole_sizeup);  // dropped, not queued
    EXPECT_EQ(Heard(), Clips{"SFX/Button"});

    // 0.4 + 0.1 completes the half second counted from Button. The dropped request at 0.4 did not
    // restart the wait; otherwise the gate would stay closed until 0.9.
    Run(0.1);
    EXPECT_TRUE(manager->canPlayNext);
    manager->LoadSound(Sound::powerupgrade);
    EXPECT_EQ(Heard(), (Clips{"SFX/Button", "SFX/powerupgrade"}));
    Run(1.0);
    EXPECT_EQ(Heard().size(), 2u);  // nothing dropped comes back later
}

TEST_F(SoundManagerTest, TheThrottleWaitsInRealTimeWhileTheGameIsPaused) {
    ASSERT_TRUE(manager);
    // With a time scale of 0 game time stands still, so a wait measured in it would never end.
    // Here the request at 0.4 seconds is dropped and the one at 0.6 is heard.
    game.world->time().SetTimeScale(0);
    manager->LoadSound(Sound::time_out);
    Run(0.4);
    manager->LoadSound(Sound::LowAmount);
    EXPECT_EQ(Heard(), Clips{"SFX/time_out"});
    Run(0.2);
    manager->LoadSound(Sound::LowAmount);
    EXPECT_EQ(Heard(), (Clips{"SFX/time_out", "SFX/LowAmount"}));
}

TEST_F(SoundManagerTest, WithTheSoundSwitchOffNothingIsHeardButTheGateStillCloses) {
    ASSERT_TRUE(manager);
    GameConstants::SetSound(false);
    manager->LoadSound(Sound::Button);
    EXPECT_TRUE(Heard().empty());
    // The switch silences the play but not the throttle: the gate closes as if the effect had been
    // heard.
    EXPECT_FALSE(manager->canPlayNext);
    ASSERT_TRUE(manager->backGroundSound);  // the clip is still loaded and recorded

    // Turning the switch back on does not reopen the gate. The request at 0.25 is dropped, and the
    // one at 0.25 + 0.25 = 0.5 gets through.
    Run(0.25);
    GameConstants::SetSound(true);
    manager->LoadSound(Sound::Button);  // still inside the closed half second
    EXPECT_TRUE(Heard().empty());
    Run(0.25);
    manager->LoadSound(Sound::Button);
    EXPECT_EQ(Heard(), Clips{"SFX/Button"});
}

TEST_F(SoundManagerTest, MusicStartsFromTheBeginningAndSkipsTheThrottle) {
    ASSERT_TRUE(manager);
    manager->LoadSound(Sound::Button);
    // Requested in the same frame as the effect, when the gate is already closed, so being heard
    // at all shows that music does not pass through it.
    manager->LoadMusic(Music::finalbgforgameplay);
    ASSERT_EQ(Heard(), (Clips{"SFX/Button", "SFX/finalbgforgameplay"}));
    const auto& music = backend.plays()[1];
    EXPECT_EQ(music.kind, AudioPlayKind::Music);
    EXPECT_TRUE(music.loop);  // the designer's music source loops
    EXPECT_FLOAT_EQ(music.volume, 0.75f);
    ASSERT_TRUE(manager->backGroundMusic);
    EXPECT_EQ(manager->backGroundMusic->path, "SFX/finalbgforgameplay");
    EXPECT_FALSE(manager->canPlayNext);  // closed by the effect only

    manager->LoadMusic(Music::MonsterFight_BG);
    EXPECT_EQ(Heard().back(), "SFX/MonsterFight_BG");
    engine::AudioSource* source = manager->musicSource.Get();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.path, "SFX/MonsterFight_BG");
    // The backend's play numbers start at 1: Button is 1, the first track 2 and the second track
    // 3. In plays() the same first track has index 1.
    EXPECT_FALSE(backend.IsActive(2, game.world->time().unscaledTime()));  // the first track stopped
}

TEST_F(SoundManagerTest, WithTheMusicSwitchOffLoadMusicRecordsTheClipAndPlaysNothing) {
    ASSERT_TRUE(manager);
    GameConstants::SetMusic(false);
    manager->LoadMusic(Music::MonsterFight_BG);
    EXPECT_TRUE(Heard().empty());
    ASSERT_TRUE(manager->backGroundMusic);
    EXPECT_EQ(manager->backGroundMusic->path, "SFX/MonsterFight_BG");
    EXPECT_FALSE(manager->musicSource->isPlaying());
}

TEST_F(SoundManagerTest, VolumesApplyToTheMusicAtOnceAndToTheNextEffect) {
    ASSERT_TRUE(manager);
    manager->LoadMusic(Music::finalbgforgameplay);
    // A music volume change reaches the track already playing, which is play 1 here. The effect
    // volume is read when an effect starts, so it shows on the next LoadSound.
    manager->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(manager->musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(1), 0.25f);
    manager->SetSFXVolume(0.2f);
    manager->LoadSound(Sound::Button);
    EXPECT_FLOAT_EQ(backend.plays().back().volume, 0.2f);
}

TEST_F(SoundManagerTest, AssetBoundHandlersPlayTheirKindsThroughTheThrottle) {
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->CallMethod("OnPopUpPlaySound"));
    // The true result only says that a handler of this name was found and called; the effect
    // itself is dropped by the gate.
    EXPECT_TRUE(manager->CallMethod("OnLowAmount"));  // inside the gate: dropped
    Run(0.5);
    EXPECT_TRUE(manager->CallMethod("OnLowAmount"));
    EXPECT_EQ(Heard(), (Clips{"SFX/on_Pop_Up", "SFX/LowAmount"}));
}

TEST_F(SoundManagerTest, ASecondCopyDestroysItsOwnObjectAndTheFirstSurvivesSceneLoads) {
    ASSERT_TRUE(game.scenes.LoadSceneNow("SoundA"));
    // The prefab instantiated by the fixture came first, so the scene's copy went.
    EXPECT_EQ(SoundManager::instance.Get(), manager);
    EXPECT_EQ(game.world->FindObjectsOfType<SoundManager>().size(), 1u);

    // Closes the gate just before the switch, so that its half second wait is still pending while
    // the scenes change.
    manager->LoadSound(Sound::Button);
    ASSERT_TRUE(game.scenes.LoadSceneNow("SoundB"));
    game.Frames(1);
    EXPECT_EQ(game.scenes.activeSceneName(), "SoundB");
    EXPECT_EQ(SoundManager::instance.Get(), manager);
    EXPECT_TRUE(manager->IsAlive());
    EXPECT_EQ(game.world->FindObjectsOfType<SoundManager>().size(), 1u);
    // The gate's routine lives on with the manager across the switch.
    Run(0.5);
    EXPECT_TRUE(manager->canPlayNext);
}

// Does without the fixture, whose own copy would register first and make the scene's copy destroy
// itself.
TEST(SoundManagerScenes, TheFirstSceneCopyRegistersAndKeepsItsObject) {
    sound_test::SoundContent content;
    engine::SilentAudioBackend backend;
    testing_support::GameWorld game(content.dir());
    game.world->SetService<engine::AudioBackend>(&backend);
    ASSERT_TRUE(game.scenes.LoadSceneNow("SoundA"));
    SoundManager* first = SoundManager::instance.Get();
    ASSERT_TRUE(first);
    // The flag is what carries the object over; the load of SoundB below then brings in another
    // copy, which has to give way.
    EXPECT_TRUE(first->gameObject().keepAcrossScenes());
    ASSERT_TRUE(game.scenes.LoadSceneNow("SoundB"));
    game.Frames(1);
    EXPECT_EQ(SoundManager::instance.Get(), first);
    EXPECT_EQ(game.world->FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(game.world->Find("SoundB"));
}

class SoundManagerMissingClipTest : public SoundManagerTest {
protected:
    // Leaves out one effect and one track. Button and finalbgforgameplay remain, so the test can
    // compare a missing clip with one that exists.
    SoundManagerMissingClipTest() : SoundManagerTest({"WingStorm", "MonsterFight_BG"}) {}
};

TEST_F(SoundManagerMissingClipTest, AKindWithoutAClipPlaysNothingButStillClosesTheGate) {
    ASSERT_TRUE(manager);
    manager->LoadSound(Sound::WingStorm);
    EXPECT_TRUE(Heard().empty());
    // The field is left empty when the clip cannot be loaded, yet the gate closes all the same,
    // and the Button request right after it is lost.
    EXPECT_FALSE(manager->backGroundSound);
    EXPECT_FALSE(manager->canPlayNext);
    manager->LoadSound(Sound::Button);
    EXPECT_TRUE(Heard().empty());
    Run(0.5);
    manager->LoadSound(Sound::Button);
    EXPECT_EQ(Heard(), Clips{"SFX/Button"});

    // A missing track stops the one before it and plays nothing.
    manager->LoadMusic(Music::finalbgforgameplay);
    manager->LoadMusic(Music::MonsterFight_BG);
    EXPECT_FALSE(manager->backGroundMusic);
    // The last entry is still the earlier track because nothing new was started. As the list keeps
    // stopped clips, only isPlaying() below shows that the track has ended.
    EXPECT_EQ(Heard().back(), "SFX/finalbgforgameplay");
    EXPECT_FALSE(manager->musicSource->isPlaying());
}

TEST(SoundManagerKinds, ValueNamesAreTheClipNamesAndEveryClipIsInContent) {
    // The order is part of the check: entry i is compared with the enumerator whose value is i, so
    // "Button" at index 7 must be value 7. A new effect has to be added here at the same position
    // as in the enum.
    const char* effects[] = {
        "angerbeak_attack", "bombastic_attack", "bullet_1",          "bullet_2",          "bullet_3_grenade",
        "bullet_4_metal",   "bullet_5_bomb",    "Button",            "game_fail",         "game_win",
        "game_win2",        "hole_sizeup",      "LeafDeath_attack",  "MagnetEffect",      "Mechastrike_attack",
        "powerupgrade",     "Robotron_attack",  "size_upgrade_new",  "Supersonic_attack", "Timer_upgrade",
        "TurboBot_attack",  "vexon_attack",     "wheelsound",        "WingStorm",         "on_Pop_Up",
        "LowAmount",        "time_out"};
    engine::World world;
    // Reads the game's real content directory and not a temporary copy, so a clip missing from the
    // content itself fails here.
    engine::Assets assets(world, QUAGMORA_CONTENT_DIR);
    // Comes first because the loop visits only the names in this table; without the size check an
    // extra enumerator would go unnoticed.
    ASSERT_EQ(engine::EnumNames<Sound>().size(), std::size(effects));
    for (int i = 0; i < int(std::size(effects)); ++i) {
        SCOPED_TRACE(effects[i]);
        EXPECT_EQ(engine::EnumToString(static_cast<Sound>(i)), effects[i]);
        EXPECT_TRUE(assets.Exists(std::string("SFX/") + effects[i], engine::AssetKind::AudioClip));
    }
    ASSERT_EQ(engine::EnumNames<Music>().size(), 2u);
    EXPECT_EQ(engine::EnumToString(Music::finalbgforgameplay), "finalbgforgameplay");
    EXPECT_EQ(engine::EnumToString(Music::MonsterFight_BG), "MonsterFight_BG");
    for (const auto& n : engine::EnumNames<Music>())
        EXPECT_TRUE(assets.Exists("SFX/" + std::string(n.name), engine::AssetKind::AudioClip)) << n.name;
}
