/*
 * Maps voice ids onto SDL_mixer channels through two tables: one from voice to channel, one from
 * channel to the voice that last claimed it. Start opens the device, decodes or reuses the chunk,
 * claims a channel and writes both tables; the other voice calls look the id up through ChannelOf,
 * which treats a voice as gone once its channel ended or was reused. The first Start settles the
 * state as Open or Silent, and it doesn't change after that.
 */
#include "engine/audiodevice/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;  // one-shots beyond this many at once are dropped

// Clamps to 0..1 and scales to the mixer's 0..128, so 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() = default;

SdlAudioBackend::~SdlAudioBackend() {
    if (m_state != State::Open) return;
    // Channels halt before their chunks are freed, because a playing channel still reads its
    // chunk's samples.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::EnsureOpen() {
    if (m_state == State::Closed) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("Audio: no audio device (") + SDL_GetError() + "); sound plays silently");
            m_state = State::Silent;
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Info(std::string("Audio: the audio device could not be opened (") + Mix_GetError() +
                      "); sound plays silently");
            // Balances the SDL_InitSubSystem that succeeded above; the destructor releases nothing
            // in the Silent state.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_state = State::Silent;
        } else {
            Mix_Init(MIX_INIT_OGG);  // without it only WAV decodes; Mix_LoadWAV says so per file
            m_channelOwner.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), 0);
            m_state = State::Open;
        }
    }
    return m_state == State::Open;
}

void* SdlAudioBackend::Chunk(const std::string& file) {
    if (const auto it = m_chunks.find(file); it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Error("Audio: can't decode " + file + ": " + Mix_GetError());
    // A failed load is stored as null too, so a bad file isn't decoded again at every Start.
    m_chunks.emplace(file, chunk);
    return chunk;
}

int SdlAudioBackend::ChannelOf(AudioVoice voice) const {
    const auto it = m_voiceChannel.find(voice);
    if (it == m_voiceChannel.end()) return -1;
    const int channel = it->second;
    // A channel that ran to its end may since have been handed to another voice.
    if (m_channelOwner[std::size_t(channel)] != voice || !Mix_Playing(channel)) return -1;
    return channel;
}

AudioVoice SdlAudioBackend::Start(const AudioClip& clip, float volume, bool loop, AudioPlayKind kind, double now) {
    if (!EnsureOpen()) return m_silent.Start(clip, volume, loop, kind, now);
    auto* chunk = static_cast<Mix_Chunk*>(Chunk(clip.file));
    if (!chunk) return 0;

    // Drops voices that ran to their end without a Stop, so the map can't outgrow the channels.
    std::erase_if(m_voiceChannel, [&](const auto& entry) { return ChannelOf(entry.first) < 0; });
    int channel = Mix_GroupAvailable(-1);
    // Doubles the pool when no channel is free: 16, 32, then 64. New channels get owner 0, which
    // matches no voice since ids start at 1.
    if (channel < 0 && int(m_channelOwner.size()) < kMaxChannels) {
        const int before = int(m_channelOwner.size());
        m_channelOwner.resize(std::size_t(Mix_AllocateChannels(std::min(before * 2, kMaxChannels))), 0);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) return 0;
    // A channel keeps the volume of its previous voice, so the new one is set before playing
    // starts.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio: can't play " + clip.path + ": " + Mix_GetError());
        return 0;
    }
    const AudioVoice id = m_next++;
    m_channelOwner[std::size_t(channel)] = id;
    m_voiceChannel[id] = channel;
    return id;
}

void SdlAudioBackend::Stop(AudioVoice voice) {
    // Before the device opens the voice map is empty, so the code below finds no channel and makes
    // no mixer call.
    if (m_state == State::Silent) return m_silent.Stop(voice);
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        m_channelOwner[std::size_t(channel)] = 0;
    }
    m_voiceChannel.erase(voice);
}

void SdlAudioBackend::SetPaused(AudioVoice voice, bool paused, double now) {
    if (m_state == State::Silent) return m_silent.SetPaused(voice, paused, now);
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused) Mix_Pause(channel);
    else Mix_Resume(channel);
}

void SdlAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (m_state == State::Silent) return m_silent.SetVolume(voice, volume);
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsActive(AudioVoice voice, double now) const {
    if (m_state == State::Silent) return m_silent.IsActive(voice, now);
    return ChannelOf(voice) >= 0;  // Mix_Playing counts a paused channel as playing
}

}  // namespace engine
