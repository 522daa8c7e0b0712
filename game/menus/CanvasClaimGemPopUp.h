#pragma once
// CanvasClaimGemPopUp: the gem claim after some won fights. Its one button gives exactly one gem,
// hides itself and loads the scene "level" 3 s later (the next level was stored already). There is
// no way out without claiming.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class CanvasClaimGemPopUp : public engine::Component {
    QM_COMPONENT(CanvasClaimGemPopUp)
public:
    static constexpr double kSwitchDelay = 3.0;

    engine::Ref<engine::Object> claimButton;  // designer-set: its click is bound to ClaimGem

    // Pays once per popup: a second call finds the gem given and does nothing.
    void ClaimGem();
    void SwitchScreen();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    bool m_claimed = false;
};

}  // namespace game
