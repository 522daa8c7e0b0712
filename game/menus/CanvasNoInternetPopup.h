#pragma once
// CanvasNoInternetPopup: says the connection is gone, with a line that sweeps to screen x = 5 and
// back for as long as the popup is open. Retry only logs. No flow of the game opens it; it opens
// by its popup kind.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class CanvasNoInternetPopup : public engine::Component {
    QM_COMPONENT(CanvasNoInternetPopup)
public:
    static constexpr float kLineX = 5;          // world x: screen pixels on an overlay canvas
    static constexpr double kLineSeconds = 2;   // one way

    engine::Ref<engine::Object> line;  // designer-set

    void CloseBtnClicked();
    void BtnCalimRetryInternet();  // spelled so on purpose: the button's wiring names it
    void OnPopUpSound();           // bound to the opening animation

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
