#pragma once
// TutorialCanvasScript: the level-1 tutorial popup; its continue button closes it.
#include "engine/core/Component.h"

namespace game {

class TutorialCanvasScript : public engine::Component {
    QM_COMPONENT(TutorialCanvasScript)
public:
    void CountinueBtnClicked();  // spelled so on purpose: the button's wiring names it

    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
