#pragma once
// BossHandler: prepares the boss scene when it is created. It starts the fight music, has the
// level loader instantiate the current level's boss, wires the boss to the scene's hole, cameras,
// effect and weapon controller, fills the health bar and has the controller build the fire
// buttons; then it slides the hole forward and switches the look camera on. A missing level loader
// leaves the fight unstarted; a missing boss or boss controller is logged and the steps that need
// it are skipped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Camera;
}

namespace game {

class Gun;

class BossHandler : public engine::Component {
    QM_COMPONENT(BossHandler)
public:
    // Designer-set scene references.
    engine::Ref<engine::Camera> mainCam;        // becomes the health-bar canvas's world camera
    engine::Ref<engine::Object> holeGameObj;    // the boss's walking target, slid forward at the start
    engine::Ref<engine::Object> LookCamera;     // switched on 0.5 s of real time after the start
    engine::Ref<Gun> gunScript;
    engine::Ref<engine::Object> diecam;         // handed to the boss
    engine::Ref<engine::Object> playerDieCam;   // handed to the boss
    engine::Ref<engine::Object> damageObject;   // handed to the boss as its attack effect

    static constexpr float kHoleStopZ = 1.5f;
    static constexpr float kHoleSpeed = 2.0f;  // units per second, at most 1 unit a frame

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine SwitchLookCameraOn();
};

}  // namespace game
