/*
 * Enters the analytics components in the world's registry and clears the static handles they leave
 * behind.
 */
#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/Registration.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/EventsManager.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "game/ads/ZorvSessionTimeManager.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

void RegisterAnalytics(engine::World& world) {
    world.registry().Register<ZorvAnalysisManager>(kServiceOrder);
    world.registry().Register<AnalyticsManager>(kServiceOrder);
    world.registry().Register<EventsManager>(kServiceOrder);
    // Default order puts this one after the three above, which are created at service order.
    world.registry().Register<ZorvSessionTimeManager>(kDefaultOrder);
}

void ResetAnalyticsStatics() {
    ZorvAnalysisManager::Instance.Reset();
    GenericSingletonClass<AnalyticsManager>::instance.Reset();
    // Drop the handle before the placeholders, so it can't refer to one already freed.
    EventsManager::instance.Reset();
    Placeholders<EventsManager>::Reset();
}

}  // namespace game
