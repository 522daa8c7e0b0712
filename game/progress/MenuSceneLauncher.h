#pragma once
// MenuSceneLauncher: starts the gameplay music when it starts, if a sound manager is registered.
#include "engine/core/Component.h"

namespace game {

class MenuSceneLauncher : public engine::Component {
    QM_COMPONENT(MenuSceneLauncher)
public:
    void Start() override;
};

}  // namespace game
