#pragma once
// GameplayCanvas: two scene buttons, one restarting the active scene and one jumping straight to
// the boss scene, whatever the state of the hole phase.
#include "engine/core/Component.h"

namespace game {

class GameplayCanvas : public engine::Component {
    QM_COMPONENT(GameplayCanvas)
public:
    void OnRestart();    // reloads the active scene by its name
    void OnBossLevel();  // loads "BossFight_Level"

    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game
