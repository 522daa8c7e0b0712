#pragma once
// The ads and analytics subsystem's part of the game set-up: the ad facade, the analytics
// start-up and the event manager. Registers their component classes for assets to name and resets
// their process statics (the ad flags, the registered instances) to first values.
namespace engine {
class World;
}

namespace game {

void RegisterAds(engine::World& world);
void ResetAdsStatics();

}  // namespace game
