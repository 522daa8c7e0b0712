/*
 * Asks the registered sound manager for the finalbgforgameplay track; the stored music switch
 * still decides whether it plays.
 */
#include "game/progress/MenuSceneLauncher.h"

#include "game/progress/SoundManager.h"

namespace game {

void MenuSceneLauncher::Start() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->LoadMusic(SoundManager::Music_States::finalbgforgameplay);
}

}  // namespace game
