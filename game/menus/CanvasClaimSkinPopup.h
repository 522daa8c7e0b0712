#pragma once
// CanvasClaimSkinPopup (the asset is "PopUps/CanvasClaimSkinPopUp"): the skin claim after a won
// fight that completes a skin. It shows the next skin to unlock; a rewarded ad selects and unlocks
// that skin and loads the scene "level" 0.5 s later; the close button leaves with the skin still
// locked. A failed or skipped ad leaves the popup open. One skin per popup: after the reward,
// later presses and rewards change nothing.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class CanvasClaimSkinPopup : public engine::Component {
    QM_COMPONENT(CanvasClaimSkinPopup)
public:
    engine::Ref<engine::Image> skinImage;  // designer-set: the skin on offer

    // The skin on offer, worked out anew on every use.
    static int GetCurrentSkinToUnlock();

    void BtnWatchVidotoClaimSkin();  // spelled so on purpose
    void OnCompleteSkinClaim();
    void OnFaiiedSkinClaim();  // spelled so on purpose
    void CloseBtnClicked();
    void OnPopUpSound();
    void LoadScene();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    bool m_claimed = false;
};

}  // namespace game
