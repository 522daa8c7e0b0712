#include "game/ads/RegisterAds.h"

#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdController.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "game/ads/ZorvSessionTimeManager.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

void RegisterAds(engine::World& world) {
    auto& r = world.registry();
    r.Register<QM_AdsManager>(kServiceOrder);
    r.Register<ZorvAnalysisManager>(kServiceOrder);
    r.Register<AnalyticsManager>(kServiceOrder);
    r.Register<EventsManager>(kServiceOrder);
    r.Register<ZorvSessionTimeManager>(kDefaultOrder);
}

void ResetAdsStatics() {
    AdConstants::Reset();
    QM_AdsManager::ResetStatics();
    AdController::ResetStatics();
    ZorvAnalysisManager::Instance.Reset();
    GenericSingletonClass<AnalyticsManager>::instance.Reset();
    EventsManager::instance.Reset();
    Placeholders<EventsManager>::Reset();
}

}  // namespace game
