/*
 * Chooses where a world's sound goes: its own backend service, or else one silent backend shared
 * by all worlds without one.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"

namespace engine {

SilentAudioBackend& ProcessSilentAudioBackend() {
    static SilentAudioBackend backend;
    return backend;
}

AudioBackend& AudioBackendOf(World& world) {
    if (AudioBackend* backend = world.Service<AudioBackend>()) return *backend;
    return ProcessSilentAudioBackend();
}

}  // namespace engine
