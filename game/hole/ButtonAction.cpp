/*
 * Polls the action's held state on every update rather than its press, so listeners must tolerate
 * calls on consecutive frames; without an Input service nothing fires.
 */
#include "game/hole/ButtonAction.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Services.h"

namespace game {

void ButtonAction::Update() {
    const engine::Input* input = Find<engine::Input>(world());
    if (input && magnetButtonInput.IsPressed(*input)) onpressed.Invoke();
}

void ButtonAction::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "magnetButtonInput", magnetButtonInput);
    engine::Field(v, "onpressed", onpressed);
}

}  // namespace game
