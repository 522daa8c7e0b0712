/*
 * Turns play, pause and volume requests into calls on the world's audio backend, keeping just
 * voice numbers: one for the source's own clip and a list for overlapping one-shots. A voice can
 * end by itself, so the list is pruned when a one-shot is added or the volume changes. The enable,
 * disable and destroy callbacks go through the same Play and Stop that code and wired events call.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"

namespace engine {

AudioBackend& AudioSource::Backend() const { return AudioBackendOf(world()); }

// Unscaled time, so a sound keeps its real length when game time is scaled.
double AudioSource::Now() const { return world().time().unscaledTime(); }

void AudioSource::PruneOneShots() {
    AudioBackend& backend = Backend();
    const double now = Now();
    std::erase_if(m_oneShots, [&](const OneShot& s) { return !backend.IsActive(s.voice, now); });
}

void AudioSource::Play() {
    AudioBackend& backend = Backend();
    if (m_voice) backend.Stop(m_voice);
    // Cleared before the clip is looked up, so an empty or missing clip leaves no voice behind
    // instead of the number of the one just stopped.
    m_voice = 0;
    m_paused = false;
    if (clip.empty()) return;
    if (const AudioClipHandle loaded = backend.clips().Load(world().Service<Assets>(), clip.path))
        m_voice = backend.Start(*loaded, volume, loop, AudioPlayKind::Music, Now());
}

void AudioSource::Pause() {
    if (m_paused) return;
    m_paused = true;
    AudioBackend& backend = Backend();
    const double now = Now();
    if (m_voice) backend.SetPaused(m_voice, true, now);
    for (const OneShot& s : m_oneShots) backend.SetPaused(s.voice, true, now);
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    AudioBackend& backend = Backend();
    const double now = Now();
    if (m_voice) backend.SetPaused(m_voice, false, now);
    for (const OneShot& s : m_oneShots) backend.SetPaused(s.voice, false, now);
}

void AudioSource::Stop() {
    AudioBackend& backend = Backend();
    if (m_voice) backend.Stop(m_voice);
    for (const OneShot& s : m_oneShots) backend.Stop(s.voice);
    m_voice = 0;
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::PlayOneShot(const AudioClipHandle& oneShot, float volumeScale) {
    if (!oneShot) return;
    PruneOneShots();
    const AudioVoice voice =
        Backend().Start(*oneShot, volume * volumeScale, false, AudioPlayKind::OneShot, Now());
    // Keeps the scale, not the product, so SetVolume can work the level out again: scale 0.5 at
    // volume 0.8 plays at 0.4, and after SetVolume(0.5) at 0.25. A zero voice means nothing
    // started, so it isn't listed.
    if (voice) m_oneShots.push_back({voice, volumeScale});
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (oneShot.empty()) return;
    PlayOneShot(Backend().clips().Load(world().Service<Assets>(), oneShot.path), volumeScale);
}

void AudioSource::SetClip(const AudioClipHandle& loaded) { clip.path = loaded ? loaded->path : std::string(); }

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    PruneOneShots();
    AudioBackend& backend = Backend();
    if (m_voice) backend.SetVolume(m_voice, volume);
    for (const OneShot& s : m_oneShots) backend.SetVolume(s.voice, volume * s.scale);
}

// m_voice keeps its number after the clip runs out, so the backend has to be asked. It counts a
// paused voice as active, hence the separate m_paused test.
bool AudioSource::isPlaying() const { return m_voice && !m_paused && Backend().IsActive(m_voice, Now()); }

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

// After OnDisable this finds no voices left, because Stop zeroes m_voice and empties the list.
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Fields(FieldVisitor& v) {
    Field(v, "clip", clip);
    Field(v, "volume", volume);
    Field(v, "loop", loop);
    Field(v, "playOnAwake", playOnAwake);
}

void AudioSource::Methods(MethodVisitor& m) {
    m.Method("Play", [this] { Play(); });
    m.Method("Pause", [this] { Pause(); });
    m.Method("UnPause", [this] { UnPause(); });
    m.Method("Stop", [this] { Stop(); });
    m.Method("PlayOneShot", [this](const std::string& path) { PlayOneShot(AudioClipRef{path}); });
}

}  // namespace engine
