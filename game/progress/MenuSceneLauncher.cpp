/*
 * Asks for the gameplay track once, through the PlayMusic helper.
 */
#include "game/progress/MenuSceneLauncher.h"

#include "game/NullSafe.h"
#include "game/progress/SoundManager.h"

namespace game {

void MenuSceneLauncher::Start() {
    PlayMusic(SoundManager::Music_States::finalbgforgameplay);
}

}  // namespace game
