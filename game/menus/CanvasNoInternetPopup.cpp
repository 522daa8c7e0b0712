/*
 * Runs an endless back-and-forth tween on one line of the popup and answers its buttons with
 * sounds, a log line or removal of the popup.
 */
#include "game/menus/CanvasNoInternetPopup.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/NullSafe.h"
#include "game/Services.h"

namespace game {

// Without a line or a tween service the popup still works; the line just stands still.
void CanvasNoInternetPopup::Start() {
    engine::Object* moving = line.Get();
    engine::Tweens* tweens = Find<engine::Tweens>(world());
    if (!moving || !tweens) return;
    // The line's object owns the tween, so it stops with the popup.
    tweens->MoveX(moving->transform(), kLineX, kLineSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void CanvasNoInternetPopup::CloseBtnClicked() {
    world().Destroy(&transform().root().gameObject());
    // Still valid after the Destroy call, since it touches no member of this component.
    PlaySound(SoundManager::Sound_States::Button);
}

void CanvasNoInternetPopup::BtnCalimRetryInternet() {
    PlaySound(SoundManager::Sound_States::Button);
    engine::Log::Info("Internet Reset");
}

void CanvasNoInternetPopup::OnPopUpSound() { PlaySound(SoundManager::Sound_States::LowAmount); }

void CanvasNoInternetPopup::Fields(engine::FieldVisitor& v) { engine::Field(v, "line", line); }

void CanvasNoInternetPopup::Methods(engine::MethodVisitor& m) {
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BtnCalimRetryInternet", [this] { BtnCalimRetryInternet(); });
    m.Method("OnPopUpSound", [this] { OnPopUpSound(); });
}

}  // namespace game
