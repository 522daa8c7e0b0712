#pragma once
// HapticFeedbackManager: plays nine designer-set haptic patterns by kind through their feedback
// players. One registered instance per scene (a second live copy destroys its own object).
// Instance() hands out an empty placeholder when none is registered; game code plays through
// PlayHaptic (game/NullSafe.h), which skips a missing manager. Playback honours the stored
// vibration switch: with vibration off nothing plays.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {
class HapticPlayer;
}

namespace game {

class HapticFeedbackManager : public engine::Component {
    QM_COMPONENT(HapticFeedbackManager)
public:
    enum class FeedbackType {
        Light = 0,
        Heavy = 1,
        Medium = 2,
        Soft = 3,
        Win = 4,
        Lose = 5,
        Warning = 6,
        Select = 7,
        Rigid = 8,
    };

    static inline engine::Ref<HapticFeedbackManager> instance;
    // The registered manager, or an empty placeholder (no players, on no object) that becomes
    // registered until a scene's manager replaces it.
    static HapticFeedbackManager& Instance();

    // Designer-set players, in this order.
    engine::Ref<engine::HapticPlayer> lightHaptic;
    engine::Ref<engine::HapticPlayer> MediumHaptic;
    engine::Ref<engine::HapticPlayer> heavyHaptic;
    engine::Ref<engine::HapticPlayer> RigidHaptic;
    engine::Ref<engine::HapticPlayer> SoftHaptic;
    engine::Ref<engine::HapticPlayer> SelectionHaptic;
    engine::Ref<engine::HapticPlayer> SuccessHaptic;
    engine::Ref<engine::HapticPlayer> FailureHaptic;
    engine::Ref<engine::HapticPlayer> WarningHaptic;

    // Plays the kind's player; a value outside the kinds, or a player that is not set, plays nothing.
    void PlayHaptic(FeedbackType type);
    // The player a kind maps to (null for a value outside the kinds or an unset player).
    engine::HapticPlayer* PlayerFor(FeedbackType type) const;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::HapticFeedbackManager::FeedbackType> {
    static constexpr engine::EnumName names[] = {
        {"Light", 0}, {"Heavy", 1},   {"Medium", 2}, {"Soft", 3}, {"Win", 4},
        {"Lose", 5},  {"Warning", 6}, {"Select", 7}, {"Rigid", 8},
    };
};
