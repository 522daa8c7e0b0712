/*
 * Maps a feedback kind to one of the designer-set players and plays it. Awake registers the
 * scene's component in the static instance, and Instance() reads the same reference, falling back
 * to a placeholder. The placeholder's players are unset, so PlayHaptic on it does nothing.
 */
#include "game/progress/HapticFeedbackManager.h"

#include "engine/core/Object.h"
#include "engine/sdk/HapticPlayer.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

HapticFeedbackManager& HapticFeedbackManager::Instance() {
    return Placeholders<HapticFeedbackManager>::InstanceOf(instance);
}

void HapticFeedbackManager::Awake() { RegisterOrDestroySelf(*this, instance); }

// The kinds and the fields differ in name: Win, Lose and Select map to SuccessHaptic,
// FailureHaptic and SelectionHaptic. A new kind needs a case here as well as a row in EnumTraits.
engine::HapticPlayer* HapticFeedbackManager::PlayerFor(FeedbackType type) const {
    switch (type) {
        case FeedbackType::Light: return lightHaptic.Get();
        case FeedbackType::Heavy: return heavyHaptic.Get();
        case FeedbackType::Medium: return MediumHaptic.Get();
        case FeedbackType::Soft: return SoftHaptic.Get();
        case FeedbackType::Win: return SuccessHaptic.Get();
        case FeedbackType::Lose: return FailureHaptic.Get();
        case FeedbackType::Warning: return WarningHaptic.Get();
        case FeedbackType::Select: return SelectionHaptic.Get();
        case FeedbackType::Rigid: return RigidHaptic.Get();
    }
    // Reached only by a number cast to the enum that matches no kind, such as 9.
    return nullptr;
}

void HapticFeedbackManager::PlayHaptic(FeedbackType type) {
    // The vibration switch is honoured by every player's playback gate (installed with the game).
    if (engine::HapticPlayer* player = PlayerFor(type)) player->Play();
}

void HapticFeedbackManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "lightHaptic", lightHaptic);
    engine::Field(v, "MediumHaptic", MediumHaptic);
    engine::Field(v, "heavyHaptic", heavyHaptic);
    engine::Field(v, "RigidHaptic", RigidHaptic);
    engine::Field(v, "SoftHaptic", SoftHaptic);
    engine::Field(v, "SelectionHaptic", SelectionHaptic);
    engine::Field(v, "SuccessHaptic", SuccessHaptic);
    engine::Field(v, "FailureHaptic", FailureHaptic);
    engine::Field(v, "WarningHaptic", WarningHaptic);
}

}  // namespace game
