#pragma once
// AdConsentManager: raises the designer-wired onConsentDone, whose listeners start the ad
// controller and the app-open ads: once before its first frame and again on every
// OnTrackingAccepted. It shows no consent form of its own; the answer the SDKs get comes from the
// settings.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class AdConsentManager : public engine::Component {
    QM_COMPONENT(AdConsentManager)
public:
    engine::Event onConsentDone;  // designer-wired

    void OnTrackingAccepted() { onConsentDone.Invoke(); }
    bool IsPersonalizedAdConsent() const { return true; }
    bool IsNonPersonalizedAdConsent() const { return false; }

    void Start() override { onConsentDone.Invoke(); }
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
