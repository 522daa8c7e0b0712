#pragma once
// The ads and analytics subsystem's part of the game set-up: the ad controller, the facade,
// app-open ads and consent, the reward buttons, the analytics start-up and the event manager.
// Registers their component classes for assets to name and resets
// their process statics (the ad flags, the registered instances) to first values.
namespace engine {
class World;
}

namespace game {

void RegisterAds(engine::World& world);
void ResetAdsStatics();

}  // namespace game
