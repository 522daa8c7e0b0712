/*
 * Plays a sound for each event of the popup, logs the rate button and removes the popup on close.
 */
#include "game/menus/CanvasRateUsPopup.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/NullSafe.h"

namespace game {

void CanvasRateUsPopup::CloseBtnClicked() {
    world().Destroy(&transform().root().gameObject());
    PlaySound(SoundManager::Sound_States::Button);
}

// Leaves the popup open, so repeated presses each play the click and log again.
void CanvasRateUsPopup::BtnRateUs() {
    PlaySound(SoundManager::Sound_States::Button);
    engine::Log::Info("Rate US Called");
}

void CanvasRateUsPopup::OnPopUpSound() { PlaySound(SoundManager::Sound_States::on_Pop_Up); }

void CanvasRateUsPopup::Methods(engine::MethodVisitor& m) {
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BtnRateUs", [this] { BtnRateUs(); });
    m.Method("OnPopUpSound", [this] { OnPopUpSound(); });
}

}  // namespace game
