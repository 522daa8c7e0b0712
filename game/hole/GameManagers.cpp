/*
 * Passes calls from menus on to the hole controller and holds the references they need. Awake
 * registers the component in the static instance, Instance() reads it, and the two forwarding
 * methods do nothing when holeScript is unset or gone.
 */
#include "game/hole/GameManagers.h"

#include "game/hole/HoleManager.h"
#include "game/hole/JoystickManager.h"
#include "game/menus/CanvasMainMenu.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

GameManagers& GameManagers::Instance() { return Placeholders<GameManagers>::InstanceOf(instance); }

void GameManagers::Awake() { RegisterOrDestroySelf(*this, instance); }

void GameManagers::UpdateButtons() {
    if (HoleManager* hole = holeScript.Get()) hole->UpdateAllPowerUpButtons();
}

void GameManagers::ApplySkin() {
    if (HoleManager* hole = holeScript.Get()) hole->SetSkin();
}

void GameManagers::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "holeScript", holeScript);
    engine::Field(v, "PlayerJoyStickControls", PlayerJoyStickControls);
    engine::Field(v, "mainMenuScript", mainMenuScript);
}

// Makes both forwarding methods reachable by name, so the strings have to stay in step with
// whatever refers to them.
void GameManagers::Methods(engine::MethodVisitor& m) {
    m.Method("UpdateButtons", [this] { UpdateButtons(); });
    m.Method("ApplySkin", [this] { ApplySkin(); });
}

void GameManagers::ResetStatics() {
    instance.Reset();  // before the placeholders go, so no handle reads a freed one
    Placeholders<GameManagers>::Reset();
}

}  // namespace game
