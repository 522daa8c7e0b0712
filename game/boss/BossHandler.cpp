/*
 * Wires a freshly loaded boss to the scene's objects, then animates the opening of the fight.
 * Awake does the wiring in one pass, in which each step relies on the one before: load the level,
 * fetch its boss, give the boss to the gun, fill in the boss's references. Start and Update need
 * none of that and work from the scene references alone.
 */
#include "game/boss/BossHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/view/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/NullSafe.h"
#include "game/Services.h"
#include "game/boss/BossMananger.h"
#include "game/boss/Gun.h"
#include "game/hole/LevelManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SoundManager.h"

namespace game {

void BossHandler::Awake() {
    PlayMusic(SoundManager::Music_States::MonsterFight_BG);

    LevelManager* levels = Find<LevelManager>();
    if (!levels) return;
    levels->LoadLevel(GameConstants::GetCurrentLevel(), LevelManager::LevelType::Boss);

    // A boss that could not be loaded has been named by the loader; there is no fight to set up.
    engine::Object* bossObject = levels->CurrentBoss();
    if (!bossObject) return;
    BossMananger* boss = bossObject->GetComponent<BossMananger>();
    if (!boss)
        engine::Log::Error("BossHandler: boss \"" + bossObject->name() +
                           "\" has no BossMananger on its root; it is not wired to the scene");

    Gun* gun = gunScript.Get();
    if (gun) {
        // The gun gets its boss before it builds the buttons. boss may be null here, and the
        // buttons are still built.
        gun->SetBoss(boss);
        gun->LoadGun();
    } else {
        engine::Log::Error("BossHandler: " + Describe() + " has no gunScript; no fire buttons built");
    }
    if (!boss) return;

    // The boss does not act while its target is empty, so this reference is what lets it walk.
    boss->target = holeGameObj;
    boss->attackEffect = damageObject;
    if (engine::Object* bar = boss->BossBloodSlider.Get())
        if (auto* canvas = bar->GetComponent<engine::Canvas>()) canvas->worldCamera = mainCam;
    if (engine::Slider* slider = boss->BarSlider()) {
        // The bar uses health units because BossMananger::TakeDamage writes the remaining health
        // straight into it. A bossHealth of 200 starts it at 200 of 200.
        slider->SetMaxValue(boss->bossHealth);
        slider->SetValue(boss->bossHealth);
        slider->SetMinValue(0);
    } else {
        engine::Log::Error("BossHandler: boss \"" + bossObject->name() + "\" has no health-bar slider");
    }
    // BossMananger switches dieCam on when it dies and playerdieCam on when it strikes.
    boss->dieCam = diecam;
    boss->playerdieCam = playerDieCam;
}

void BossHandler::Start() { StartCoroutine(SwitchLookCameraOn()); }

engine::Routine BossHandler::SwitchLookCameraOn() {
    co_await engine::WaitForSecondsRealtime{0.5};
    SetActive(LookCamera, true);
}

void BossHandler::Update() {
    engine::Object* hole = holeGameObj.Get();
    if (!hole) return;
    engine::Transform& t = hole->transform();
    glm::vec3 p = t.position();
    // The test comes before the step, so the hole can stop slightly past the limit: at z = 1.49 a
    // frame of 0.02 s adds 0.04 and leaves it at 1.53.
    if (p.z >= kHoleStopZ) return;
    // Towards the point one unit ahead: never more than that unit in one frame.
    p.z += std::min(kHoleSpeed * static_cast<float>(world().time().deltaTime()), 1.0f);
    t.SetPosition(p);
}

void BossHandler::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "mainCam", mainCam);
    engine::Field(v, "holeGameObj", holeGameObj);
    engine::Field(v, "LookCamera", LookCamera);
    engine::Field(v, "gunScript", gunScript);
    engine::Field(v, "diecam", diecam);
    engine::Field(v, "playerDieCam", playerDieCam);
    engine::Field(v, "damageObject", damageObject);
}

}  // namespace game
