/*
 * Keeps three stored switches, their on and off faces and the audio sources in step. A click
 * changes the value in GameConstants first and then calls the matching update method, which reads
 * the value back and applies it. The same update methods run at the start, so the popup opens
 * showing what is stored. Opening and closing are also reported as menu events.
 */
#include "game/menus/CanvasSettingsPopUp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/ads/EventsManager.h"
#include "game/hole/GameManagers.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SoundManager.h"

namespace game {
namespace {

using Menus = EventsManager::MenuTypes;
using MenuState = EventsManager::MenuState;

// Null when there is no sound manager or when its source isn't set, so callers have one check to
// make.
engine::AudioSource* EffectSource() {
    SoundManager* sounds = Find<SoundManager>();
    return sounds ? sounds->sfxSource.Get() : nullptr;
}

engine::AudioSource* MusicSource() {
    SoundManager* sounds = Find<SoundManager>();
    return sounds ? sounds->musicSource.Get() : nullptr;
}

// Drives both faces from one value, so the two can't be requested on or off together.
void ShowSwitch(const engine::Ref<engine::Object>& on, const engine::Ref<engine::Object>& off, bool isOn) {
    SetActive(on, isOn);
    SetActive(off, !isOn);
}

}  // namespace

void CanvasSettingsPopUp::Start() {
    if (EventsManager* events = Find<EventsManager>()) {
        events->LogMenusEvents(Menus::GameSettings, MenuState::Clicked);
        events->LogMenusEvents(Menus::GameSettings, MenuState::Shown);
    }
    UpdateSound();
    UpdateMusic();
    UpdateVibration();
}

// Safe to call without a click: it changes no setting. With sound on it also calls Play on the
// effect source, which therefore happens each time the popup opens.
void CanvasSettingsPopUp::UpdateSound() {
    const bool on = GameConstants::GetSound();
    ShowSwitch(soundOn, soundOff, on);
    if (engine::AudioSource* effects = EffectSource()) {
        if (on) effects->Play();
        else effects->Pause();
    }
}

// Starts nothing when music is on, so opening the popup leaves a running track alone. Starting is
// left to MusicButtonClicked.
void CanvasSettingsPopUp::UpdateMusic() {
    const bool on = GameConstants::GetMusic();
    ShowSwitch(musicOn, musicOff, on);
    if (!on)
        if (engine::AudioSource* music = MusicSource()) music->Pause();
}

void CanvasSettingsPopUp::UpdateVibration() { ShowSwitch(vibrationOn, vibrationOff, GameConstants::GetVibrations()); }

// The click is requested while the old setting still stands; flipping first would have UpdateSound
// pause the effect source ahead of it when switching off.
void CanvasSettingsPopUp::SoundButtonClicked() {
    BtnClickedSound();
    GameConstants::SetSound(!GameConstants::GetSound());
    UpdateSound();
}

// Only switching off plays the click; switching on is answered by the music itself. The new value
// is stored before the track starts, so code that consults the setting on the way already finds it
// on.
void CanvasSettingsPopUp::MusicButtonClicked() {
    if (GameConstants::GetMusic()) {
        BtnClickedSound();
        GameConstants::SetMusic(false);
    } else {
        GameConstants::SetMusic(true);
        // A scene that began with music off never gave the source its track: hand it the one the
        // sound manager loaded last, so that switching on is heard at once.
        SoundManager* sounds = Find<SoundManager>();
        // With no track loaded, the source is simply told to play what it already holds.
        if (sounds && sounds->backGroundMusic) sounds->PlayMusic(sounds->backGroundMusic);
        else if (engine::AudioSource* music = MusicSource()) music->Play();
    }
    UpdateMusic();
}

void CanvasSettingsPopUp::VibrationButtonClicked() {
    BtnClickedSound();
    GameConstants::SetVibrations(!GameConstants::GetVibrations());
    UpdateVibration();
}

void CanvasSettingsPopUp::CloseBtnClicked() {
    BtnClickedSound();
    world().Destroy(&transform().root().gameObject());
}

void CanvasSettingsPopUp::BtnClickedSound() { PlaySound(SoundManager::Sound_States::Button); }

// Runs on any way out, not just the close button. Both lookups may come back empty, for instance
// in a scene without the hole phase, and are then skipped.
void CanvasSettingsPopUp::OnDisable() {
    if (GameManagers* hub = Find<GameManagers>()) hub->UpdateButtons();
    if (EventsManager* events = Find<EventsManager>()) events->LogMenusEvents(Menus::GameSettings, MenuState::Closed);
}

void CanvasSettingsPopUp::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "soundOn", soundOn);
    engine::Field(v, "soundOff", soundOff);
    engine::Field(v, "musicOn", musicOn);
    engine::Field(v, "musicOff", musicOff);
    engine::Field(v, "vibrationOn", vibrationOn);
    engine::Field(v, "vibrationOff", vibrationOff);
}

void CanvasSettingsPopUp::Methods(engine::MethodVisitor& m) {
    m.Method("UpdateSound", [this] { UpdateSound(); });
    m.Method("UpdateMusic", [this] { UpdateMusic(); });
    m.Method("UpdateVibration", [this] { UpdateVibration(); });
    m.Method("SoundButtonClicked", [this] { SoundButtonClicked(); });
    m.Method("MusicButtonClicked", [this] { MusicButtonClicked(); });
    m.Method("VibrationButtonClicked", [this] { VibrationButtonClicked(); });
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BtnClickedSound", [this] { BtnClickedSound(); });
}

}  // namespace game
