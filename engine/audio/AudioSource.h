#pragma once
// AudioSource: a component that plays sound through its world's audio backend. Play starts the
// designer-set clip from the beginning (replacing what this source played before); PlayOneShot lays
// an effect over it, and any number of one-shots overlap. Pause, UnPause and Stop act on everything
// the source plays. volume applies at once through SetVolume; one-shots play at volume times their
// scale. playOnAwake starts the clip whenever the source becomes enabled; disabling it stops it. A
// clip that is missing from content plays nothing (the clip cache logs it once).
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class AudioSource : public Component {
    QM_COMPONENT(AudioSource)
public:
    // Designer-set.
    AudioClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const AudioClipHandle& oneShot, float volumeScale = 1);
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    // Sets clip from a loaded clip (empty when null); takes effect at the next Play.
    void SetClip(const AudioClipHandle& loaded);
    void SetVolume(float newVolume);
    // The source's own clip is playing and not paused (one-shots don't count).
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;
    void Methods(MethodVisitor& m) override;

private:
    struct OneShot {
        AudioVoice voice = 0;
        float scale = 1;
    };
    AudioBackend& Backend() const;
    double Now() const;
    void PruneOneShots();

    AudioVoice m_voice = 0;
    std::vector<OneShot> m_oneShots;
    bool m_paused = false;
};

}  // namespace engine
