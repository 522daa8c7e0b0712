/*
 * Runs the particles on the CPU. Update first moves, ages and expires those alive, then adds new
 * ones at the object's position while the effect is playing. Play resets the emission clock but
 * keeps particles already in flight, whether it comes from Awake, code or a call by name.
 */
#include "engine/view/ParticleEffect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void ParticleEffect::Fields(FieldVisitor& v) {
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "looping", looping);
    Field(v, "duration", duration);
    Field(v, "lifetime", lifetime);
    Field(v, "rate", rate);
    Field(v, "speed", speed);
    Field(v, "size", size);
    Field(v, "color", color);
}

void ParticleEffect::Methods(MethodVisitor& m) {
    m.Method("Play", [this] { Play(); });
    m.Method("Stop", [this] { Stop(); });
    m.Method("Restart", [this] { Restart(); });
}

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    m_playing = true;
    m_elapsed = 0;
    m_toEmit = 0;
    ++m_playCount;
}

void ParticleEffect::Stop() { m_playing = false; }

void ParticleEffect::Update() {
    const float dt = static_cast<float>(world().time().deltaTime());
    for (Particle& p : m_particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Expiry runs ahead of the playing check, so a stopped effect's particles still age out.
    std::erase_if(m_particles, [&](const Particle& p) { return p.age >= lifetime; });
    if (!m_playing) return;
    m_elapsed += dt;
    if (m_elapsed >= duration && !looping) {
        m_playing = false;
        return;
    }
    // Fractions carry over between frames: at rate 40 and a dt of 0.03125, 1.25 is owed, one
    // particle leaves and 0.25 waits for the next frame.
    m_toEmit += rate * dt;
    Random& rng = world().random();
    const glm::vec3 origin = transform().position();
    while (m_toEmit >= 1.0f && m_particles.size() < 2000) {
        m_toEmit -= 1.0f;
        m_particles.push_back({origin, rng.onUnitSphere() * speed, 0.0f});
    }
}

}  // namespace engine
