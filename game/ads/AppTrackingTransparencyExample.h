#pragma once
// AppTrackingTransparencyExample: a small tracking-consent script. At creation it activates its
// consent component's object and fires consent early; appTracking reports the tracking answer to
// the engine's custom-event analytics. Not placed in the game's scenes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AdConsentManager;

class AppTrackingTransparencyExample : public engine::Component {
    QM_COMPONENT(AppTrackingTransparencyExample)
public:
    engine::Ref<AdConsentManager> adconsentManager;  // designer-set

    // "AppTracking" with one entry: the application's version text, and condition.
    void appTracking(const std::string& condition);

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
