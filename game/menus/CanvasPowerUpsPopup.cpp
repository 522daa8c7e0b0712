/*
 * Answers the popup's buttons and animation events, nearly all of them with a single sound. It
 * keeps no state of its own.
 */
#include "game/menus/CanvasPowerUpsPopup.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/NullSafe.h"

namespace game {

using Sound = SoundManager::Sound_States;

void CanvasPowerUpsPopup::CloseBtnClicked() {
    // Takes the whole popup from its root, whatever depth this component sits at.
    world().Destroy(&transform().root().gameObject());
    PlaySound(Sound::Button);
}

void CanvasPowerUpsPopup::BtnClaimPowerups() {
    PlaySound(Sound::Button);
    engine::Log::Info("PowerUps Claimed");
}

void CanvasPowerUpsPopup::OnPopUpSound() { PlaySound(Sound::on_Pop_Up); }
// This and the two methods below take no argument: the animation picks the sound by the method
// name it calls, so each sound needs its own method.
void CanvasPowerUpsPopup::PowerUpgardeSound() { PlaySound(Sound::powerupgrade); }
void CanvasPowerUpsPopup::TimerSound() { PlaySound(Sound::Timer_upgrade); }
void CanvasPowerUpsPopup::MagnetSound() { PlaySound(Sound::MagnetEffect); }

void CanvasPowerUpsPopup::Methods(engine::MethodVisitor& m) {
    m.Method("CloseBtnClicked", [this] { CloseBtnClicked(); });
    m.Method("BtnClaimPowerups", [this] { BtnClaimPowerups(); });
    m.Method("OnPopUpSound", [this] { OnPopUpSound(); });
    m.Method("PowerUpgardeSound", [this] { PowerUpgardeSound(); });
    m.Method("TimerSound", [this] { TimerSound(); });
    m.Method("MagnetSound", [this] { MagnetSound(); });
}

}  // namespace game
