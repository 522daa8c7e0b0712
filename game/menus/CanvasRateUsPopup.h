#pragma once
// CanvasRateUsPopup: asks for a rating. There is no review flow: the rate button only logs; the
// close button closes it. No flow of the game opens it; it opens by its popup kind.
#include "engine/core/Component.h"

namespace game {

class CanvasRateUsPopup : public engine::Component {
    QM_COMPONENT(CanvasRateUsPopup)
public:
    void CloseBtnClicked();
    void BtnRateUs();
    void OnPopUpSound();  // bound to the opening animation

    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
