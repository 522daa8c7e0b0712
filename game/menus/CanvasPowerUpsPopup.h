#pragma once
// CanvasPowerUpsPopup: shows the power-up pack. Claiming only logs; nothing is granted. No flow of
// the game opens it; it opens by its popup kind. Its animation plays the three upgrade sounds.
#include "engine/core/Component.h"

namespace game {

class CanvasPowerUpsPopup : public engine::Component {
    QM_COMPONENT(CanvasPowerUpsPopup)
public:
    void CloseBtnClicked();
    void BtnClaimPowerups();
    void OnPopUpSound();
    void PowerUpgardeSound();  // spelled so on purpose: the animation's events name it
    void TimerSound();
    void MagnetSound();

    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
