#include "engine/sdk/HapticPlayer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

std::function<bool()>& HapticPlayer::Gate() {
    static std::function<bool()> gate;
    return gate;
}

void HapticPlayer::SetPlaybackGate(std::function<bool()> gate) { Gate() = std::move(gate); }

void HapticPlayer::Play() {
    if (const auto& gate = Gate(); gate && !gate()) return;
    World& w = world();
    // On desktop there is no rumble to drive yet: the log is the whole effect.
    if (HapticLog* log = w.Service<HapticLog>())
        log->Record({object() ? object()->Describe() : std::string(), pattern, w.time().unscaledTime()});
}

void HapticPlayer::Fields(FieldVisitor& v) { Field(v, "pattern", pattern); }

void HapticPlayer::Methods(MethodVisitor& m) { m.Method("Play", [this] { Play(); }); }

}  // namespace engine
