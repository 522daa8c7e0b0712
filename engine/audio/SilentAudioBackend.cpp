/*
 * Imitates playback by bookkeeping alone: each start is recorded and given a voice whose end is
 * worked out from the times callers pass in. No clock runs here, so a voice counts as finished
 * when a later call compares its played time with its length.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <iterator>

namespace engine {

AudioVoice SilentAudioBackend::Start(const AudioClip& clip, float volume, bool loop, AudioPlayKind kind,
                                     double now) {
    // Finished voices stay in the map until the next Start, so VolumeOf can still answer for one
    // until then.
    std::erase_if(m_voices, [&](const auto& entry) { return Finished(entry.second, now); });
    volume = std::clamp(volume, 0.0f, 1.0f);
    m_plays.push_back({clip.path, volume, loop, kind, now});
    const AudioVoice id = m_next++;
    m_voices[id] = Voice{clip.length, loop, volume, now, 0, false};
    return id;
}

void SilentAudioBackend::Stop(AudioVoice voice) { m_voices.erase(voice); }

void SilentAudioBackend::SetPaused(AudioVoice voice, bool paused, double now) {
    const auto it = m_voices.find(voice);
    // A repeated pause must stop here, or the same stretch would be added to played twice.
    if (it == m_voices.end() || Finished(it->second, now) || it->second.paused == paused) return;
    Voice& v = it->second;
    // Pausing banks the current stretch and resuming begins a new one: started at 10, paused at 12
    // and resumed at 20, a voice has played 2 + 1 = 3 seconds at 21.
    if (paused) v.played += now - v.startedAt;
    else v.startedAt = now;
    v.paused = paused;
}

void SilentAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (const auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SilentAudioBackend::IsActive(AudioVoice voice, double now) const {
    const auto it = m_voices.find(voice);
    return it != m_voices.end() && !Finished(it->second, now);
}

float SilentAudioBackend::VolumeOf(AudioVoice voice) const {
    const auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.volume;
}

bool SilentAudioBackend::IsPaused(AudioVoice voice) const {
    const auto it = m_voices.find(voice);
    return it != m_voices.end() && it->second.paused;
}

bool SilentAudioBackend::Finished(const Voice& v, double now) const {
    if (v.loop) return false;
    const double played = v.played + (v.paused ? 0 : now - v.startedAt);
    // With >= a clip of length 0 is finished at the very time it starts.
    return played >= v.length;
}

}  // namespace engine
