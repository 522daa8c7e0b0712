#pragma once
// Each part of the game registers its component classes here and resets its process statics
// (the flags and instances its classes keep) to their first values, so a test can start afresh.
namespace engine {
class World;
}

namespace game {

void RegisterProgressServices(engine::World& world);  // menus, singletons, display, launch scripts
void RegisterSound(engine::World& world);              // sound and haptics
void RegisterWeapons(engine::World& world);            // the weapon registry
void RegisterAnalytics(engine::World& world);          // analytics start-up and events
void RegisterHole(engine::World& world);               // levels and the hole phase

void ResetProgressServicesStatics();
void ResetSoundStatics();
void ResetWeaponsStatics();
void ResetAnalyticsStatics();
void ResetHoleStatics();

// All of the above.
void ResetAllStatics();

}  // namespace game
