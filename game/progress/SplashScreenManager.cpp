/*
 * Raises isFromStart again on each start, undoing an earlier clear.
 */
#include "game/progress/SplashScreenManager.h"

namespace game {

void SplashScreenManager::Start() { isFromStart = true; }

}  // namespace game
