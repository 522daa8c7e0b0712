// The settings popup from its asset: each switch is stored at once, drawn with its faces, drives
// the sound manager's sources and is shown as stored when the popup opens again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/menus/RegisterMenus.h"
#include "game/progress/GameConstants.h"
#include "game/progress/MenuManager.h"
#include "game/progress/SoundManager.h"
#include "tests/support/GameWorld.h"

namespace {

using game::GameConstants;
using game::SoundManager;
using PopUp = game::MenuManager::Quagmora_PopUpStates;

// The scene around the popup: a menu loader and the game's sound manager over a recording backend.
class SettingsPopUpTest : public ::testing::Test {
protected:
    SettingsPopUpTest() {
        // The backend is registered before the sound manager is made, so that what the manager
        // plays lands in this backend's list of plays, which the tests count.
        game.world->SetService<engine::AudioBackend>(&backend);
        game::RegisterMenus(world());
        loader = world().CreateObject("Managers")->AddComponent<game::MenuManager>();
        engine::Object* sounds = game.assets.Instantiate("Services/SoundManager");
        // The manager stays null when the asset or its component is absent. A constructor can't
        // use the fatal assertions of gtest, so the tests that need the manager assert it
        // themselves first.
        manager = sounds ? sounds->GetComponent<SoundManager>() : nullptr;
        game.Frames(1);
    }

    engine::World& world() { return *game.world; }
    // Opens through the loader, not straight from the asset, so that popUpMenu follows the popup.
    // Null means that no popup came up, which callers assert.
    engine::Object* Open() {
        loader->LoadPopUp(PopUp::CanvasSettingsPopUp);
        game.Frames(1);
        return loader->popUpMenu.Get();
    }
    // A missing popup or path gives null instead of a crash, so a lookup made after the popup has
    // closed is harmless.
    static engine::Object* Child(engine::Object* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Clicks the popup's button and lets the effect throttle open again.
    void Click(const std::string& path) {
        engine::Object* b = Child(loader->popUpMenu.Get(), "Panel/" + path);
        // A fatal assertion here leaves only Click, not the test that called it; the path in the
        // message tells which button was absent.
        ASSERT_NE(b, nullptr) << path;
        ASSERT_NE(b->GetComponent<engine::Button>(), nullptr) << path;
        b->GetComponent<engine::Button>()->Click();
        game.Run(0.6);
    }
    int ClicksHeard() const {
        int n = 0;
        // Each comparison adds 0 or 1, so music and opening sounds in the same list don't count as
        // clicks.
        for (const auto& p : backend.plays()) n += p.clip == "SFX/Button";
        return n;
    }
    // Effects and Music dereference without a check, so a test asserts the manager and the source
    // before it calls them.
    engine::AudioSource& Effects() { return *manager->sfxSource.Get(); }
    engine::AudioSource& Music() { return *manager->musicSource.Get(); }

    // Members are destroyed in reverse order of declaration, so this one must stay above game,
    // whose world holds a pointer to it.
    engine::SilentAudioBackend backend;  // outlives the world
    testing_support::GameWorld game;
    game::MenuManager* loader = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SettingsPopUpTest, EachSwitchIsStoredShownAndKeptWhenThePopupReopens) {
    const struct {
        const char* button;
        const char* key;
    } switches[] = {{"SoundButton", "GameSound"}, {"MusicButton", "GameMusic"}, {"VibrationButton", "GameVibration"}};
    // Each pass ends with its switch on again and the popup closed, so the next switch starts from
    // the same state.
    for (const auto& s : switches) {
        SCOPED_TRACE(s.button);
        const std::string button = s.button;
        engine::Object* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Looks the popup up afresh on each call: the popup pointer taken above is stale once the
        // popup has been closed and opened again.
        const auto faceShows = [&](const char* face) {
            engine::Object* f = Child(loader->popUpMenu.Get(), "Panel/" + button + "/" + face);
            return f && f->activeSelf();
        };
        EXPECT_TRUE(faceShows("On"));
        // A missing face also reads as not shown; the checks after the click, which expect Off to
        // show, rule that out.
        EXPECT_FALSE(faceShows("Off"));

        Click(s.button);
        // The default of -1 tells a switch stored as off (0) from a key that was never written.
        EXPECT_EQ(game.store.GetInt(s.key, -1), 0);
        EXPECT_FALSE(faceShows("On"));
        EXPECT_TRUE(faceShows("Off"));

        Click("CloseButton");
        EXPECT_EQ(loader->popUpMenu.Get(), nullptr);
        ASSERT_NE(Open(), nullptr);
        EXPECT_FALSE(faceShows("On")) << "drawn again from the stored switch";
        EXPECT_TRUE(faceShows("Off"));

        Click(s.button);
        EXPECT_EQ(game.store.GetInt(s.key, -1), 1);
        EXPECT_TRUE(faceShows("On"));
        Click("CloseButton");
    }
}

TEST_F(SettingsPopUpTest, TheSoundSwitchPausesAndPlaysTheEffectSource) {
    ASSERT_TRUE(manager && manager->sfxSource.Get());
    ASSERT_NE(Open(), nullptr);
    Click("SoundButton");
    // The count runs over the whole test and isn't cleared, so the later checks of 1 and 2 build
    // on this click.
    EXPECT_EQ(ClicksHeard(), 1) << "the click is heard before the sound goes off";
    EXPECT_TRUE(Effects().isPaused());
    EXPECT_EQ(game.store.GetInt("GameSound", -1), 0);

    Click("SoundButton");
    EXPECT_EQ(ClicksHeard(), 1) << "the switch was off when it was clicked";
    EXPECT_FALSE(Effects().isPaused());
    EXPECT_EQ(game.store.GetInt("GameSound", -1), 1);
    // A third switch is clicked to show that effects are audible again: the count goes from 1 to 2
    // although the click that turned sound on was silent.
    Click("VibrationButton");
    EXPECT_EQ(ClicksHeard(), 2);
}

TEST_F(SettingsPopUpTest, TheMusicSwitchClicksOnlyGoingOffAndRestartsTheMusicComingOn) {
    ASSERT_TRUE(manager && manager->musicSource.Get());
    manager->LoadMusic(SoundManager::Music_States::finalbgforgameplay);
    ASSERT_TRUE(Music().isPlaying());
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Music().isPlaying()) << "opening with music on leaves it playing";
    // Cleared after the opening, so the list holds just what the next click causes and its size
    // can be checked exactly.
    backend.ClearPlays();

    Click("MusicButton");
    ASSERT_EQ(backend.plays().size(), 1u);
    EXPECT_EQ(backend.plays()[0].clip, "SFX/Button");
    EXPECT_TRUE(Music().isPaused());
    EXPECT_EQ(game.store.GetInt("GameMusic", -1), 0);

    backend.ClearPlays();
    Click("MusicButton");
    ASSERT_EQ(backend.plays().size(), 1u) << "no click, only the music again";
    EXPECT_EQ(backend.plays()[0].clip, "SFX/finalbgforgameplay");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(game.store.GetInt("GameMusic", -1), 1);
}

TEST_F(SettingsPopUpTest, MusicSwitchedOnInASceneThatBeganWithoutItPlaysTheScenesTrack) {
    ASSERT_TRUE(manager && manager->musicSource.Get());
    // Music must be off before LoadMusic, so that the track is chosen but not started; the
    // assertion below confirms this.
    GameConstants::SetMusic(false);
    manager->LoadMusic(SoundManager::Music_States::finalbgforgameplay);
    ASSERT_FALSE(Music().isPlaying());
    ASSERT_NE(Open(), nullptr);
    Click("MusicButton");
    EXPECT_TRUE(Music().isPlaying());
    ASSERT_FALSE(backend.plays().empty());
    // Only the last play is checked, because the list wasn't cleared and may hold earlier sounds.
    EXPECT_EQ(backend.plays().back().clip, "SFX/finalbgforgameplay");
}

TEST_F(SettingsPopUpTest, OpeningWithMusicOffPausesTheMusicAgain) {
    ASSERT_TRUE(manager && manager->musicSource.Get());
    manager->LoadMusic(SoundManager::Music_States::finalbgforgameplay);
    GameConstants::SetMusic(false);  // stored elsewhere while the track still plays
    // Shows that storing the switch doesn't touch the source by itself, so the pause seen below
    // comes from opening the popup.
    ASSERT_TRUE(Music().isPlaying());
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Music().isPaused());
}

}  // namespace
