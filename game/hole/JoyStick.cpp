/*
 * Finds the joystick's own rectangle at creation and offers the knob as a scene field; without a
 * rectangle joyStickObj is empty, so its users test it first.
 */
#include "game/hole/JoyStick.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void JoyStick::Awake() {
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    joyStickObj = rect ? engine::Ref<engine::RectTransform>(rect) : engine::Ref<engine::RectTransform>();
    if (!rect) engine::Log::Error(Describe() + ": no RectTransform on the joystick's object; it can't be placed");
}

void JoyStick::Fields(engine::FieldVisitor& v) { engine::Field(v, "Knob", Knob); }

}  // namespace game
