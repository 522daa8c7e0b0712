#pragma once
// LoadSceneAfterDelay: moves on to the scene `sceneName` `delay` seconds after it starts, counted
// in game time (timeScaleDependant) or in real time, which runs on while the game is paused.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadSceneAfterDelay : public engine::Component {
    QM_COMPONENT(LoadSceneAfterDelay)
public:
    float delay = 3;
    std::string sceneName;
    bool timeScaleDependant = true;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine LoadAfterDelay();
};

}  // namespace game
