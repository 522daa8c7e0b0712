/*
 * Turns a sound or music kind into a clip path, loads the clip and hands it to the matching audio
 * source. Effects go through LoadSound, whose gate canPlayNext is closed at once and reopened by
 * the ReopenGate coroutine; music has no gate. The stored switches are checked at the play step,
 * after loading, so the last clip is recorded even when nothing is heard.
 */
#include "game/progress/SoundManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

namespace {

constexpr double kThrottleSeconds = 0.5;  // real time: the gate reopens even while the game is paused

// Sound_States::Button gives "SFX/Button"; music kinds use the same folder.
template <class E>
std::string ClipPath(E kind) {
    return "SFX/" + engine::EnumToString(kind);
}

}  // namespace

void SoundManager::Awake() {
    // A refused copy returns here, so an object already marked for destruction is not also kept
    // across scenes.
    if (!RegisterOrDestroySelf(*this, instance)) return;
    world().KeepAcrossScenes(&gameObject());
}

void SoundManager::LoadSound(Sound_States soundState) {
    if (!canPlayNext) return;
    canPlayNext = false;
    backGroundSound = engine::LoadAudioClip(world(), ClipPath(soundState));
    PlaySFX(backGroundSound);
    StartCoroutine(ReopenGate());
}

engine::Routine SoundManager::ReopenGate() {
    // An effect accepted at 10.0 s blocks others until about 10.5 s. Nothing else sets the gate
    // back to true.
    co_await engine::WaitForSecondsRealtime{kThrottleSeconds};
    canPlayNext = true;
}

void SoundManager::LoadMusic(Music_States musicState) {
    backGroundMusic = engine::LoadAudioClip(world(), ClipPath(musicState));
    PlayMusic(backGroundMusic);
}

void SoundManager::PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip) {
    // With the switch off the source is left untouched, including its current clip and volume.
    if (!GameConstants::GetMusic()) return;
    engine::AudioSource* source = musicSource.Get();
    if (!source) return;
    source->SetClip(clip);
    source->SetVolume(musicVolume);
    source->Play();  // with no clip (missing track) this only stops the old one
}

void SoundManager::PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!GameConstants::GetSound()) return;
    if (engine::AudioSource* source = sfxSource.Get()) source->PlayOneShot(clip, sfxVolume);
}

void SoundManager::SetMusicVolume(float volume) {
    musicVolume = volume;
    if (engine::AudioSource* source = musicSource.Get()) source->SetVolume(volume);
}

// Nothing to push to the source: PlaySFX passes sfxVolume with each shot, so the new value applies
// from the next effect.
void SoundManager::SetSFXVolume(float volume) { sfxVolume = volume; }

void SoundManager::OnPopUpPlaySound() { LoadSound(Sound_States::on_Pop_Up); }

void SoundManager::OnLowAmount() { LoadSound(Sound_States::LowAmount); }

void SoundManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "musicSource", musicSource);
    engine::Field(v, "sfxSource", sfxSource);
    engine::Field(v, "musicVolume", musicVolume);
    engine::Field(v, "sfxVolume", sfxVolume);
}

void SoundManager::Methods(engine::MethodVisitor& m) {
    m.Method("OnPopUpPlaySound", [this] { OnPopUpPlaySound(); });
    m.Method("OnLowAmount", [this] { OnLowAmount(); });
    m.Method("SetMusicVolume", [this](float volume) { SetMusicVolume(volume); });
    m.Method("SetSFXVolume", [this](float volume) { SetSFXVolume(volume); });
}

}  // namespace game
