#pragma once
// ButtonAction: while its input action is held (a key on the desktop, rebindable by the player),
// invokes its designer-wired event once a frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/InputAction.h"

namespace game {

class ButtonAction : public engine::Component {
    QM_COMPONENT(ButtonAction)
public:
    engine::InputAction magnetButtonInput;  // designer-set binding
    engine::Event onpressed;                // designer-wired

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
