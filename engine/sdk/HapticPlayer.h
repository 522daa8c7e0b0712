#pragma once
// HapticPlayer: the game-feel feedback player, a component holding one designer-set haptic pattern
// (name, intensity, duration) that Play() plays. This stand-in drives no device: every play is
// recorded in the world's HapticLog service (nothing is recorded when the world has none). A
// process-wide playback gate, when installed, decides whether plays happen at all (the app uses it
// for a vibration setting); a refused play is not recorded.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct HapticPattern {
    std::string name;
    float intensity = 1;  // 0..1
    float duration = 0.1f;  // seconds

    void Fields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "intensity", intensity);
        Field(v, "duration", duration);
    }
};

struct HapticPlayRecord {
    std::string player;  // the playing object's path ("Haptics/Light")
    HapticPattern pattern;
    double time = 0;  // real seconds of the world
};

// What a world's haptic players played, in order. A world service: world.Service<HapticLog>().
class HapticLog {
public:
    void Record(HapticPlayRecord record) { m_plays.push_back(std::move(record)); }
    const std::vector<HapticPlayRecord>& plays() const { return m_plays; }
    void Clear() { m_plays.clear(); }

private:
    std::vector<HapticPlayRecord> m_plays;
};

class HapticPlayer : public Component {
    QM_COMPONENT(HapticPlayer)
public:
    HapticPattern pattern;  // designer-set

    // Plays the pattern (records it), unless the playback gate refuses.
    void Play();

    // The gate every player asks before playing; empty: always allowed.
    static void SetPlaybackGate(std::function<bool()> gate);

    void Fields(FieldVisitor& v) override;
    void Methods(MethodVisitor& m) override;

private:
    static std::function<bool()>& Gate();
};

}  // namespace engine
