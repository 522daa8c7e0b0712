#pragma once
// AudioBackend: where sound goes. A backend plays voices: one clip started at a volume, once or
// looping, until it ends or is stopped. Sources (AudioSource) drive it; it is a world service
// (world.Service<AudioBackend>()), and a world with none set plays through a process-wide silent
// backend. A backend set as a service must outlive the world: sources stop their voices when they
// are destroyed. Times are the world's real seconds, so that a headless run on a virtual clock
// behaves exactly as a timed one. One thread: call it from the frame loop only.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class World;
class SilentAudioBackend;

// How a voice was started: a source's own clip (Play; one at a time per source, may loop), or an
// effect laid over whatever the source already plays (PlayOneShot).
enum class AudioPlayKind { Music, OneShot };

using AudioVoice = std::uint64_t;  // 0: none

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a voice at volume (clamped to 0..1). Returns 0 when nothing could start.
    virtual AudioVoice Start(const AudioClip& clip, float volume, bool loop, AudioPlayKind kind, double now) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetPaused(AudioVoice voice, bool paused, double now) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // Started and neither stopped nor run to its end; a paused voice still counts. Unknown voices
    // (0, finished, or another backend's) are not active, and the calls above ignore them.
    virtual bool IsActive(AudioVoice voice, double now) const = 0;

    AudioClipCache& clips() { return m_clips; }

private:
    AudioClipCache m_clips;
};

// The world's backend, or the process-wide silent one when the world has none.
AudioBackend& AudioBackendOf(World& world);
SilentAudioBackend& ProcessSilentAudioBackend();

}  // namespace engine
