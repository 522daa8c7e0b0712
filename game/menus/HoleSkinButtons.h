#pragma once
// HoleSkinButtons: a menu button and whether its item is still locked; the skin and weapon menus
// keep arrays of them. Children of the button, by index: 0 the highlight, 1 the picture, 2 the
// lock face, 3 (skins of the ad tabs) the watch-ad face.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

struct HoleSkinButtons {
    engine::Ref<engine::Object> selectedBtn;
    bool isLocked = true;

    void Fields(engine::FieldVisitor& v) {
        engine::Field(v, "selectedBtn", selectedBtn);
        engine::Field(v, "isLocked", isLocked);
    }
};

// Child `index` of a button, or nullptr when the button is gone or has too few children.
engine::Object* ButtonChild(const engine::Ref<engine::Object>& button, int index);
// Shows or hides child `index`; does nothing when there is no such child.
void ShowButtonChild(const engine::Ref<engine::Object>& button, int index, bool show);

}  // namespace game
