#pragma once
// JoyStick: the floating joystick's visual on a user-interface canvas whose units are screen
// pixels. Its own rectangle (pivot at its centre, anchored at the canvas's lower-left corner) is
// placed where the finger went down; the knob, a child anchored at the joystick's centre, shows the
// finger's offset from there. JoystickManager drives both.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class JoyStick : public engine::Component {
    QM_COMPONENT(JoyStick)
public:
    // Taken from its own object at creation: anchored position = centre, size = joystick size.
    engine::Ref<engine::RectTransform> joyStickObj;
    // Designer-set: the knob's rectangle; its anchored position is the offset from the centre.
    engine::Ref<engine::RectTransform> Knob;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
