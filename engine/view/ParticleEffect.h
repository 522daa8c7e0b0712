#pragma once
// ParticleEffect: a burst or stream of simple particles. Play starts it from the beginning, Stop
// ends emission (live particles fade out), Restart is Stop then Play. The renderer draws it; the
// state is readable headless.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
    QM_COMPONENT(ParticleEffect)
public:
    bool playOnAwake = false;
    bool looping = false;
    float duration = 1.0f;      // seconds of emission per cycle
    float lifetime = 0.6f;      // seconds each particle lives
    float rate = 40.0f;         // particles per second
    float speed = 2.0f;
    float size = 0.2f;
    Color color{1, 1, 1, 1};

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
    };

    void Fields(FieldVisitor& v) override;
    void Methods(MethodVisitor& m) override;
    void Awake() override;
    void Update() override;

    void Play();
    void Stop();
    void Restart() {
        Stop();
        Play();
    }
    void Clear() { m_particles.clear(); }
    bool isPlaying() const { return m_playing; }
    int playCount() const { return m_playCount; }
    const std::vector<Particle>& particles() const { return m_particles; }

private:
    bool m_playing = false;
    int m_playCount = 0;
    float m_elapsed = 0;
    float m_toEmit = 0;
    std::vector<Particle> m_particles;
};

}  // namespace engine
