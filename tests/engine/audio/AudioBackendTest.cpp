/*
 * Exercises audio playback without needing a sound card: the silent backend that records what it
 * is asked to play, the clip cache and the WAV length reader, and the SDL backend both with no
 * device and with SDL's dummy one. Callers pass the current time into the backends, so the tests
 * choose the clock and never sleep. Start returns a voice number that the later calls take, and 0
 * means that nothing was started.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "AudioTestContent.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audiodevice/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using engine::AudioClip;
using engine::AudioPlayKind;
using engine::SilentAudioBackend;

namespace {

// Makes a clip from values alone. No such file exists, so it suits only tests in which nothing is
// decoded.
AudioClip Clip(const char* path, double length) { return AudioClip{path, std::string(path) + ".wav", length}; }

}  // namespace

TEST(SilentAudioBackend, RecordsEveryVoiceItStarts) {
    SilentAudioBackend backend;
    EXPECT_NE(backend.Start(Clip("SFX/a", 1), 0.5f, true, AudioPlayKind::Music, 1.25), 0u);
    EXPECT_NE(backend.Start(Clip("SFX/b", 1), 3.0f, false, AudioPlayKind::OneShot, 2.5), 0u);
    ASSERT_EQ(backend.plays().size(), 2u);
    // A reference into the backend's own list, so it must not be used after ClearPlays below.
    const auto& a = backend.plays()[0];
    EXPECT_EQ(a.clip, "SFX/a");
    EXPECT_FLOAT_EQ(a.volume, 0.5f);
    EXPECT_TRUE(a.loop);
    EXPECT_EQ(a.kind, AudioPlayKind::Music);
    EXPECT_DOUBLE_EQ(a.time, 1.25);
    const auto& b = backend.plays()[1];
    EXPECT_EQ(b.clip, "SFX/b");
    EXPECT_FLOAT_EQ(b.volume, 1.0f);  // clamped
    EXPECT_EQ(b.kind, AudioPlayKind::OneShot);
    backend.ClearPlays();
    EXPECT_TRUE(backend.plays().empty());
}

// The voice starts at 10 with one second to play. Paused at 10.5, it has half a second left, and
// resumed at 20 it ends at 20.5, the first moment at which it no longer counts as active.
TEST(SilentAudioBackend, VoicesKeepTheirClipsTimingThroughPauses) {
    SilentAudioBackend backend;
    const auto voice = backend.Start(Clip("SFX/a", 1.0), 1, false, AudioPlayKind::OneShot, 10);
    EXPECT_TRUE(backend.IsActive(voice, 10.9));
    backend.SetPaused(voice, true, 10.5);
    EXPECT_TRUE(backend.IsPaused(voice));
    EXPECT_TRUE(backend.IsActive(voice, 100));  // no time passes for a paused voice
    backend.SetPaused(voice, false, 20);
    EXPECT_TRUE(backend.IsActive(voice, 20.4));
    EXPECT_FALSE(backend.IsActive(voice, 20.5));  // 0.5 s before the pause and 0.5 s after it

    const auto looped = backend.Start(Clip("SFX/a", 1.0), 1, true, AudioPlayKind::Music, 0);
    EXPECT_TRUE(backend.IsActive(looped, 1000));
    backend.Stop(looped);
    // Time 0 is where the loop began, so only the Stop can have ended it.
    EXPECT_FALSE(backend.IsActive(looped, 0));

    // A clip of unknown length (an OGG file) is over at once unless it loops.
    const auto unknown = backend.Start(Clip("SFX/ogg", 0), 1, false, AudioPlayKind::OneShot, 0);
    EXPECT_FALSE(backend.IsActive(unknown, 0));
    // 0 is what a failed Start returns, so asking about it must be harmless and answer no.
    EXPECT_FALSE(backend.IsActive(0, 0));
    backend.SetVolume(12345, 0.5f);  // unknown voices are ignored
    EXPECT_FLOAT_EQ(backend.VolumeOf(12345), 0.0f);
}

TEST(AudioClipCache, LoadsByPathOnceAndReportsAMissingClipOnce) {
    audio_test::TempContent content;
    engine::World world;
    engine::Assets assets(world, content.dir());
    engine::AudioClipCache cache;
    engine::LogCapture log;

    const auto clip = cache.Load(&assets, "SFX/Short");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->path, "SFX/Short");
    EXPECT_EQ(clip->file, content.dir() + "/SFX/Short.wav");
    EXPECT_NEAR(clip->length, 0.25, 1e-4);
    // The comparison is between the returned handles, so a second clip with equal contents should
    // not pass.
    EXPECT_EQ(cache.Load(&assets, "SFX/Short"), clip);  // the same clip, not a second load

    EXPECT_FALSE(cache.Load(&assets, "SFX/Nothing"));
    EXPECT_FALSE(cache.Load(&assets, "SFX/Nothing"));
    // Two failed loads but one line: the cache remembers the miss, which keeps a sound requested
    // again and again from flooding the log.
    EXPECT_EQ(log.Count("SFX/Nothing"), 1);
    EXPECT_TRUE(log.ContainsError("Audio clip \"SFX/Nothing\" not found under " + content.dir()));

    // This path was loaded above, yet a call without assets is still refused.
    EXPECT_FALSE(cache.Load(nullptr, "SFX/Short"));
    EXPECT_TRUE(log.ContainsError("no content to load it from"));
}

TEST(AudioClipCache, WavLengthReadsPcmHeadersAndRefusesOtherFiles) {
    audio_test::TempContent content;
    EXPECT_NEAR(engine::WavLength(content.dir() + "/SFX/Long.wav"), 2.0, 1e-4);
    EXPECT_EQ(engine::WavLength(content.dir() + "/SFX/none.wav"), 0);
    const std::string junk = content.dir() + "/junk.wav";
    // Starts with the RIFF letters but has no valid header after them, so checking the first four
    // bytes isn't enough. The temporary stream closes at the end of the statement, before the file
    // is read.
    std::ofstream(junk) << "RIFF....not a wave at all";
    EXPECT_EQ(engine::WavLength(junk), 0);
}

// Addresses are compared because it matters which backend is used: two silent ones would behave
// alike.
TEST(AudioBackendOf, TheWorldsServiceOrTheProcessSilentBackend) {
    engine::World world;
    EXPECT_EQ(&engine::AudioBackendOf(world), &engine::ProcessSilentAudioBackend());
    SilentAudioBackend own;
    world.SetService<engine::AudioBackend>(&own);
    EXPECT_EQ(&engine::AudioBackendOf(world), &own);
}

// The SDL backend with no usable device: one information line, then everything is recorded silently.
TEST(SdlAudioBackend, FallsBackToSilentWithOneInformationLine) {
    // Set before the backend exists, because SDL reads the variable when it starts its audio.
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    engine::LogCapture log;
    {
        // The inner block destroys the backend before the lines are counted, so anything it logs
        // while closing is included.
        engine::SdlAudioBackend backend;
        EXPECT_FALSE(backend.deviceOpen());
        const auto first = backend.Start(Clip("SFX/a", 1), 1, false, AudioPlayKind::OneShot, 0);
        backend.Start(Clip("SFX/b", 1), 1, true, AudioPlayKind::Music, 0);
        EXPECT_TRUE(backend.silent());
        // The voice number handed out by the fallback works through the SDL backend's own calls.
        EXPECT_TRUE(backend.IsActive(first, 0.5));
        backend.Stop(first);
        EXPECT_FALSE(backend.IsActive(first, 0.5));
        ASSERT_EQ(backend.fallback().plays().size(), 2u);
        EXPECT_EQ(backend.fallback().plays()[1].clip, "SFX/b");
    }
    int infos = 0;
    // Only lines with the "Audio:" mark are counted, so unrelated messages can't upset the result.
    // Two sounds were started, and the notice must still appear once.
    for (const auto& line : log.Lines())
        if (line.text.find("Audio:") != std::string::npos) {
            ++infos;
            EXPECT_EQ(line.level, engine::LogLevel::Info);
        }
    EXPECT_EQ(infos, 1);
    // The environment belongs to the whole process, so the setting would otherwise reach later
    // tests.
    unsetenv("SDL_AUDIODRIVER");
}

// SDL's dummy driver opens a device that plays into nothing: the real mixer path, headless.
TEST(SdlAudioBackend, PlaysStopsAndPausesOnAMixerChannel) {
    audio_test::TempContent content;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudioBackend backend;
    const AudioClip clip{"SFX/Long", content.dir() + "/SFX/Long.wav", 2.0};
    const auto voice = backend.Start(clip, 0.5f, true, AudioPlayKind::Music, 0);
    // Asked only after Start, and the mixer checks below mean nothing if the backend has fallen
    // back to silence.
    if (backend.silent()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    ASSERT_TRUE(backend.deviceOpen());
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsActive(voice, 0));
    backend.SetPaused(voice, true, 0);
    EXPECT_TRUE(backend.IsActive(voice, 0));  // paused still counts
    backend.SetPaused(voice, false, 0);

    // Many one-shots at once: more channels are found for them, up to the mixer's limit.
    int started = 0;
    // Each comparison adds 1 for a voice that started, so 40 means that none was turned away.
    for (int i = 0; i < 40; ++i) started += backend.Start(clip, 1, false, AudioPlayKind::OneShot, 0) != 0;
    EXPECT_EQ(started, 40);
    // A one-shot that took over the music's channel would end the loop, which is what this rules
    // out.
    EXPECT_TRUE(backend.IsActive(voice, 0));  // the music kept its channel

    backend.Stop(voice);
    EXPECT_FALSE(backend.IsActive(voice, 0));

    // Opened late so that it catches only the lines about the broken clip.
    engine::LogCapture log;
    const AudioClip broken{"SFX/Broken", content.dir() + "/SFX/none.wav", 0};
    EXPECT_EQ(backend.Start(broken, 1, false, AudioPlayKind::OneShot, 0), 0u);
    EXPECT_EQ(backend.Start(broken, 1, false, AudioPlayKind::OneShot, 0), 0u);
    // Both attempts return 0, but the file is reported just the first time.
    EXPECT_EQ(log.Count("can't decode"), 1);
    unsetenv("SDL_AUDIODRIVER");
}
