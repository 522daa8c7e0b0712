#pragma once
// CanvasSpinWheelPopUp: the spin wheel popup's own close button and its opening sound.
#include "engine/core/Component.h"

namespace game {

class CanvasSpinWheelPopUp : public engine::Component {
    QM_COMPONENT(CanvasSpinWheelPopUp)
public:
    void CloseBtnClicked();
    void OnPopUpSound();  // the open animation calls it
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
