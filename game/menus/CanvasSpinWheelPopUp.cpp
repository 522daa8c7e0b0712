#include "game/menus/CanvasSpinWheelPopUp.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/NullSafe.h"

namespace game {

void CanvasSpinWheelPopUp::CloseBtnClicked() {
    world().Destroy(&transform().root().gameObject());
    PlaySound(SoundManager::Sound_States::Button);
}

void CanvasSpinWheelPopUp::OnPopUpSound() { PlaySound(SoundManager::Sound_States::on_Pop_Up); }

void CanvasSpinWheelPopUp::Methods(engine::MethodVisitor& m) {
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("OnPopUpSound", [this] { OnPopUpSound(); });
}

}  // namespace game
