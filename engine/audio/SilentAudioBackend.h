#pragma once
// SilentAudioBackend: plays nothing and records every voice started (clip, volume, loop, kind and
// real time), for headless runs and tests. Voices keep their timing: a clip of known length stops
// being active once that much unpaused time has passed; a clip of unknown length ends at once
// unless it loops.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioPlayRecord {
    std::string clip;  // asset path
    float volume = 1;
    bool loop = false;
    AudioPlayKind kind = AudioPlayKind::OneShot;
    double time = 0;  // real seconds of the world that started it
};

class SilentAudioBackend final : public AudioBackend {
public:
    AudioVoice Start(const AudioClip& clip, float volume, bool loop, AudioPlayKind kind, double now) override;
    void Stop(AudioVoice voice) override;
    void SetPaused(AudioVoice voice, bool paused, double now) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsActive(AudioVoice voice, double now) const override;

    const std::vector<AudioPlayRecord>& plays() const { return m_plays; }
    void ClearPlays() { m_plays.clear(); }
    // The volume a voice plays at now; 0 for an unknown voice.
    float VolumeOf(AudioVoice voice) const;
    bool IsPaused(AudioVoice voice) const;

private:
    struct Voice {
        double length = 0;
        bool loop = false;
        float volume = 1;
        double startedAt = 0;  // real time the current unpaused stretch began
        double played = 0;     // unpaused seconds before that stretch
        bool paused = false;
    };
    bool Finished(const Voice& v, double now) const;

    std::map<AudioVoice, Voice> m_voices;
    std::vector<AudioPlayRecord> m_plays;
    AudioVoice m_next = 1;
};

}  // namespace engine
