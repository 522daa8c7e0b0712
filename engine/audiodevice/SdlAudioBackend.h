#pragma once
// SdlAudioBackend: plays voices through SDL2_mixer, each on a mixer channel. The audio device opens
// at the first voice; when none can be opened, one information line says so and every call from
// then on goes to a silent backend (which still records). Decoded sounds are kept per file until
// the backend goes. Destroy it before SDL itself is shut down.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    AudioVoice Start(const AudioClip& clip, float volume, bool loop, AudioPlayKind kind, double now) override;
    void Stop(AudioVoice voice) override;
    void SetPaused(AudioVoice voice, bool paused, double now) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsActive(AudioVoice voice, double now) const override;

    // False until the device opened; stays false after a failed attempt (then sound is silent).
    bool deviceOpen() const { return m_state == State::Open; }
    bool silent() const { return m_state == State::Silent; }
    SilentAudioBackend& fallback() { return m_silent; }

private:
    enum class State { Closed, Open, Silent };
    bool EnsureOpen();
    void* Chunk(const std::string& file);  // a Mix_Chunk*, or null (one error line per file)
    int ChannelOf(AudioVoice voice) const;  // -1 when the voice no longer owns a channel

    State m_state = State::Closed;
    SilentAudioBackend m_silent;
    std::map<std::string, void*> m_chunks;       // file -> Mix_Chunk*, null for a failed load
    std::vector<AudioVoice> m_channelOwner;      // the voice each mixer channel plays
    std::map<AudioVoice, int> m_voiceChannel;
    AudioVoice m_next = 1;
};

}  // namespace engine
