#pragma once
// CanvasNewWeaponUnlockPopup: announces a new weapon. Claiming only logs. However it goes, the
// hole phase's countdown runs again after it. No flow of the game opens it; it opens by its popup
// kind.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class CanvasNewWeaponUnlockPopup : public engine::Component {
    QM_COMPONENT(CanvasNewWeaponUnlockPopup)
public:
    // Designer-set; nothing reads them.
    engine::Ref<engine::Image> curWeaponImg;
    int currentUnlockWeapon = 0;

    void CloseBtnClicked();
    void BtnCalimNewWeapon();  // spelled so on purpose: the button's wiring names it
    void OnPopUpSound();       // bound to the opening animation

    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
