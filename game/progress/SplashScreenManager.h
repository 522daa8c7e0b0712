#pragma once
// SplashScreenManager: holds the launched-from-start flag. isFromStart is true from the start of
// the process and again whenever this script starts; the hole phase's start-up reads and clears it
// so that the first phase after launch counts no attempt.
#include "engine/core/Component.h"

namespace game {

class SplashScreenManager : public engine::Component {
    QM_COMPONENT(SplashScreenManager)
public:
    static inline bool isFromStart = true;

    void Start() override;
};

}  // namespace game
