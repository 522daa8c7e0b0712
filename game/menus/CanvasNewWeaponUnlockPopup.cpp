/*
 * Plays the popup's sounds, removes it on close and sets the hole phase's countdown going when it
 * is disabled.
 */
#include "game/menus/CanvasNewWeaponUnlockPopup.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/NullSafe.h"
#include "game/hole/HoleManager.h"

namespace game {

void CanvasNewWeaponUnlockPopup::CloseBtnClicked() {
    PlaySound(SoundManager::Sound_States::Button);
    // Destroys the root of the hierarchy rather than this component's own object, so background
    // and canvas go along with the panel.
    world().Destroy(&transform().root().gameObject());
}

void CanvasNewWeaponUnlockPopup::BtnCalimNewWeapon() {
    PlaySound(SoundManager::Sound_States::Button);
    engine::Log::Info("Weapon Unlocked");
}

void CanvasNewWeaponUnlockPopup::OnPopUpSound() { PlaySound(SoundManager::Sound_States::on_Pop_Up); }

// Tied to disabling rather than to the close button, so removal by any other route restarts the
// countdown too. The flag is set without regard to its earlier value, so a countdown that wasn't
// running before the popup runs after it.
void CanvasNewWeaponUnlockPopup::OnDisable() { HoleManager::startTime = true; }

void CanvasNewWeaponUnlockPopup::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "curWeaponImg", curWeaponImg);
    engine::Field(v, "currentUnlockWeapon", currentUnlockWeapon);
}

void CanvasNewWeaponUnlockPopup::Methods(engine::MethodVisitor& m) {
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BtnCalimNewWeapon", [this] { BtnCalimNewWeapon(); });
    m.Method("OnPopUpSound", [this] { OnPopUpSound(); });
}

}  // namespace game
