// HoleManager: the upgrade and boost buttons. They come with the upgrades; until then every
// handler does nothing, so the buttons can already be wired in the scene.
#include "game/hole/HoleManager.h"

namespace game {

void HoleManager::UpdateAllPowerUpButtons() {}          // comes with the upgrades
void HoleManager::ApplyingPrevoisPowerUpgrades() {}     // comes with the upgrades
void HoleManager::IncreaseTime() {}                     // comes with the upgrades
void HoleManager::IncreaseHoleSize() {}                 // comes with the upgrades
void HoleManager::IncreasePower() {}                    // comes with the upgrades
void HoleManager::IncreaseSpeed() {}                    // comes with the upgrades
void HoleManager::IncreaseMagnet() {}                   // comes with the upgrades
void HoleManager::IncreaseeTimeSideButton() {}          // comes with the upgrades
void HoleManager::IncreaseTimeWithRW() {}               // comes with the upgrades

}  // namespace game
