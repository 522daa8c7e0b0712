/*
 * Drives AudioSource components in a real world and reads the results from a silent backend that
 * records each start. A source finds its assets and backend as services of the world, and Frame
 * moves the time by which voices run out. Most tests build a source, call it, advance the world
 * and then compare the source's own state with the backend's records. Some name voices by number,
 * which works because the backend counts from 1 in start order, so reordering the starts in a test
 * changes what those numbers mean.
 */
#include <gtest/gtest.h>

#include "AudioTestContent.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using engine::AudioPlayKind;
using engine::AudioSource;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Both services are registered before a test body can create a source, so even one that plays
    // on enable finds them.
    AudioSourceTest() : assets(world, content.dir()) {
        world.SetService<engine::Assets>(&assets);
        world.SetService<engine::AudioBackend>(&backend);
    }

    // A source whose fields are set before it is enabled, as an asset would set them.
    AudioSource& MakeSource(const char* clip, bool playOnAwake = false, bool loop = false) {
        engine::Object* o = world.CreateObject("Speaker");
        // A new object is active, and a component added to it would wake at once with default
        // fields. Switching the object off first delays that until the last SetActive, when clip,
        // loop and playOnAwake are already in place.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip.path = clip;
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        o->SetActive(true);
        return *s;
    }
    // The list must not be empty, so tests assert its size before they call this.
    const engine::AudioPlayRecord& Last() const { return backend.plays().back(); }

    // Services outlive the world: its objects' destroy callbacks still reach them.
    audio_test::TempContent content;
    engine::SilentAudioBackend backend;
    engine::World world;
    // Built from the world and the content directory, so it has to be declared after both: members
    // are constructed in declaration order, whatever the initializer list says.
    engine::Assets assets;
};

}  // namespace

TEST_F(AudioSourceTest, PlayStartsTheClipFromTheBeginningAndReplacesItself) {
    AudioSource& s = MakeSource("SFX/Long", false, true);
    EXPECT_TRUE(backend.plays().empty());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    ASSERT_EQ(backend.plays().size(), 1u);
    EXPECT_EQ(Last().clip, "SFX/Long");
    EXPECT_EQ(Last().kind, AudioPlayKind::Music);
    EXPECT_TRUE(Last().loop);

    world.Frame(0.5);
    s.Play();
    ASSERT_EQ(backend.plays().size(), 2u);
    EXPECT_DOUBLE_EQ(Last().time, 0.5);  // real time of the world
    EXPECT_FALSE(backend.IsActive(1, 0.5));  // the first start was stopped, not left under the second
    world.Frame(1.9);
    EXPECT_TRUE(s.isPlaying());  // looping
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, AClipThatRunsOutStopsPlaying) {
    AudioSource& s = MakeSource("SFX/Short");
    s.Play();
    // The clip lasts 0.25 s: at 0.2 s it is still sounding, and at 0.3 s it has run out.
    world.Frame(0.2);
    EXPECT_TRUE(s.isPlaying());
    world.Frame(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseHoldTheClipWhereItWas) {
    AudioSource& s = MakeSource("SFX/Short");
    // The one-shot starts before the source's own clip so that it becomes voice 1, the number used
    // at the end of the test.
    s.PlayOneShot(engine::LoadAudioClip(world, "SFX/Long"));
    s.Play();
    world.Frame(0.1);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // Five seconds is longer than either clip, so both would be over if paused time counted.
    world.Frame(5);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    world.Frame(0.1);
    EXPECT_TRUE(s.isPlaying());
    world.Frame(0.1);
    EXPECT_FALSE(s.isPlaying());  // 0.1 + 0.1 + 0.1 > 0.25 s of clip

    // Pause held the one-shot too: of its 2 s, only 0.3 s have played.
    EXPECT_TRUE(backend.IsActive(1, world.time().unscaledTime()));
    // Stop reaches the one-shots as well as the source's own clip; voice 1 still had about 1.7 s
    // to go.
    s.Stop();
    EXPECT_FALSE(backend.IsActive(1, world.time().unscaledTime()));
    EXPECT_FALSE(s.isPaused());
}

TEST_F(AudioSourceTest, OneShotsOverlapAtVolumeTimesScale) {
    AudioSource& s = MakeSource("SFX/Long", false, true);
    s.SetVolume(0.5f);
    s.Play();
    // The source volume multiplies the scale: 0.5 * 0.5 gives 0.25 here, and 0.5 * 2.0 gives 1.0
    // on the next line. One call passes a path and the other a loaded clip, so both overloads are
    // covered.
    s.PlayOneShot(engine::AudioClipRef{"SFX/Short"}, 0.5f);
    s.PlayOneShot(engine::LoadAudioClip(world, "SFX/Short"), 2.0f);
    ASSERT_EQ(backend.plays().size(), 3u);
    EXPECT_EQ(backend.plays()[1].kind, AudioPlayKind::OneShot);
    EXPECT_FLOAT_EQ(backend.plays()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(backend.plays()[2].volume, 1.0f);
    // The source is set to loop, but its one-shots do not inherit that.
    EXPECT_FALSE(backend.plays()[2].loop);
    EXPECT_TRUE(s.isPlaying());  // one-shots leave the source's own clip alone
}

TEST_F(AudioSourceTest, SetVolumeReachesWhatIsPlayingAtOnce) {
    AudioSource& s = MakeSource("SFX/Long", false, true);
    s.Play();
    s.PlayOneShot(engine::AudioClipRef{"SFX/Long"}, 0.5f);
    const engine::AudioVoice music = 1, oneShot = 2;  // the backend numbers voices from 1
    s.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(music), 0.8f);
    // A playing one-shot keeps its own scale of 0.5, so the new source volume of 0.8 gives 0.4 and
    // not 0.8.
    EXPECT_FLOAT_EQ(backend.VolumeOf(oneShot), 0.4f);
    s.SetVolume(7);
    // The field itself is clamped to 1, not just the value handed to the backend.
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtEnableAndDisablingStops) {
    AudioSource& s = MakeSource("SFX/Long", true, true);
    ASSERT_EQ(backend.plays().size(), 1u);
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Enabling again starts the clip afresh, hence a second record; the voice stopped by the
    // deactivation is not resumed.
    s.gameObject().SetActive(true);
    EXPECT_EQ(backend.plays().size(), 2u);
    EXPECT_TRUE(s.isPlaying());

    MakeSource("SFX/Long", false);
    EXPECT_EQ(backend.plays().size(), 2u);
}

TEST_F(AudioSourceTest, AMissingOrEmptyClipPlaysNothing) {
    engine::LogCapture log;
    AudioSource& s = MakeSource("SFX/Missing");
    s.Play();
    s.Play();
    s.PlayOneShot(engine::AudioClipRef{"SFX/Missing"});
    // A null handle and an empty reference are both accepted and start nothing.
    s.PlayOneShot(engine::AudioClipHandle{});
    s.PlayOneShot(engine::AudioClipRef{});
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(backend.plays().empty());
    // Three attempts on the same missing path, through Play and PlayOneShot, share a single log
    // line.
    EXPECT_EQ(log.Count("SFX/Missing"), 1);

    s.SetClip(engine::LoadAudioClip(world, "SFX/Short"));
    // The component stores a path, so setting a loaded clip writes that clip's path back, and
    // setting null empties it.
    EXPECT_EQ(s.clip.path, "SFX/Short");
    s.SetClip(nullptr);
    EXPECT_TRUE(s.clip.empty());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSound) {
    AudioSource& s = MakeSource("SFX/Long", false, true);
    s.Play();
    world.Destroy(&s.gameObject());
    // Destroy callbacks wait for the end of the frame, so one frame has to run before the voice is
    // stopped. The clip loops, so it could not have ended by itself.
    world.Frame(0.01);
    EXPECT_FALSE(backend.IsActive(1, world.time().unscaledTime()));
}

TEST_F(AudioSourceTest, AssetsNameTheSourceAndItsFields) {
    // The asset names its component by type, so the type must be registered before Instantiate.
    engine::RegisterAudioComponents(world.registry());
    std::ofstream(content.dir() + "/Speaker.json") << R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "SFX/Long", "volume": 0.3, "loop": true, "playOnAwake": true}]})";
    engine::Object* o = assets.Instantiate("Speaker");
    ASSERT_TRUE(o);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(backend.plays().size(), 1u);
    EXPECT_EQ(Last().clip, "SFX/Long");
    // The record already holds 0.3, so the fields were applied before playOnAwake started the
    // clip.
    EXPECT_FLOAT_EQ(Last().volume, 0.3f);
    EXPECT_TRUE(Last().loop);
    EXPECT_TRUE(s->CallMethod("Stop"));
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceWithoutBackend, PlaysThroughTheProcessSilentBackend) {
    audio_test::TempContent content;
    engine::World world;
    engine::Assets assets(world, content.dir());
    world.SetService<engine::Assets>(&assets);
    auto& silent = engine::ProcessSilentAudioBackend();
    // This backend is shared by the whole process and may hold records from other tests, so it is
    // cleared before use and again at the end.
    silent.ClearPlays();
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(engine::AudioClipRef{"SFX/Short"});
    ASSERT_EQ(silent.plays().size(), 1u);
    EXPECT_EQ(silent.plays()[0].clip, "SFX/Short");
    silent.ClearPlays();
}
