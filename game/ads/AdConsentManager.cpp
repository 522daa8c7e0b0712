/*
 * Gives content the consent event to wire, and OnTrackingAccepted as a method to call by name.
 */
#include "game/ads/AdConsentManager.h"

namespace game {

void AdConsentManager::Fields(engine::FieldVisitor& v) { engine::Field(v, "onConsentDone", onConsentDone); }

void AdConsentManager::Methods(engine::MethodVisitor& m) {
    m.Method("OnTrackingAccepted", [this] { OnTrackingAccepted(); });
}

}  // namespace game
