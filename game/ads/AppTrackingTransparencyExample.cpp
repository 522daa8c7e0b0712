/*
 * Awake grants consent through the linked consent component without waiting for an answer, while
 * appTracking separately sends an answer it is given to the analytics.
 */
#include "game/ads/AppTrackingTransparencyExample.h"

#include <exception>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/EngineAnalytics.h"
#include "game/Services.h"
#include "game/ads/AdConsentManager.h"

namespace game {

void AppTrackingTransparencyExample::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "adconsentManager", adconsentManager);
}

void AppTrackingTransparencyExample::Methods(engine::MethodVisitor& m) {
    m.Method("appTracking", [this](std::string condition) { appTracking(condition); });
}

void AppTrackingTransparencyExample::Awake() {
    AdConsentManager* consent = adconsentManager.Get();
    // An unset reference is logged and ends Awake early, so nothing is activated or fired.
    if (!consent) {
        engine::Log::Error(Describe() + ": adconsentManager is not set; consent is not fired early");
        return;
    }
    // The order matters: the object is switched on before the call, so the consent code does not
    // start from an inactive object.
    consent->gameObject().SetActive(true);
    consent->OnTrackingAccepted();
}

void AppTrackingTransparencyExample::appTracking(const std::string& condition) {
    auto* analytics = Find<engine::EngineAnalytics>(world());
    if (!analytics) return;
    const auto* platform = Find<engine::Platform>(world());
    const std::string version = platform ? platform->appVersion : engine::Platform{}.appVersion;
    try {
        // The version is the entry's key and the answer its value: version "1.2" with condition
        // "yes" sends {"1.2", "yes"}.
        analytics->CustomEvent("AppTracking", {{version, condition}});
    } catch (const std::exception& e) {
        engine::Log::Error("analytics: sending the event \"AppTracking\" failed: " + std::string(e.what()));
    }
}

}  // namespace game
