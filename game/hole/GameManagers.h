#pragma once
// GameManagers: the hub of the scene "level" through which menus and popups reach the hole phase.
// One registered hub per scene load (a second live copy destroys its own object); it does not
// survive the scene. Instance() yields the registered hub, or a placeholder on no object when the
// hub has gone with its scene or none was ever made; game code finds the hub with
// Find<GameManagers>(), which reads a placeholder as absent, and skips its step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class HoleManager;
class JoystickManager;
class CanvasMainMenu;

class GameManagers : public engine::Component {
    QM_COMPONENT(GameManagers)
public:
    // Designer-set, in this order.
    engine::Ref<HoleManager> holeScript;
    engine::Ref<JoystickManager> PlayerJoyStickControls;  // no code reads it
    engine::Ref<CanvasMainMenu> mainMenuScript;

    static inline engine::Ref<GameManagers> instance;
    static GameManagers& Instance();

    // Refreshes the hole phase's upgrade prices and faces.
    void UpdateButtons();
    // Shows the chosen skin on the hole.
    void ApplySkin();

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

    static void ResetStatics();
};

}  // namespace game
