/*
 * Adds the subsystem's component classes to one world's registry, each with a creation order, and
 * separately returns its process-wide statics to first values. A new component class needs a line
 * in RegisterAds, and one that keeps static state also needs a reset in ResetAdsStatics.
 */
#include "game/ads/RegisterAds.h"

#include "engine/core/World.h"
#include "game/CreationOrder.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdConsentManager.h"
#include "game/ads/AdController.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/AppTrackingTransparencyExample.h"
#include "game/ads/FindAdsPluginFolder.h"
#include "game/ads/InappReviewManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/EventsManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/ads/QM_RWLoadingManager.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "game/ads/ZorvSessionTimeManager.h"
#include "game/progress/ServiceRegistration.h"

namespace game {

void RegisterAds(engine::World& world) {
    // Each class is paired with one of two order constants, so moving it to the other changes when
    // it is created relative to the rest.
    auto& r = world.registry();
    r.Register<AdController>(kServiceOrder);
    r.Register<QM_AdsManager>(kServiceOrder);
    r.Register<AppOpenAdManager>(kServiceOrder);
    r.Register<AdConsentManager>(kServiceOrder);
    r.Register<InappReviewManager>(kDefaultOrder);
    r.Register<QM_RWLoadingManager>(kDefaultOrder);
    r.Register<AppTrackingTransparencyExample>(kDefaultOrder);
    r.Register<FindAdsPluginFolder>(kDefaultOrder);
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
    // This instance is a static of the singleton base template, so it is reached through that.
    GenericSingletonClass<AnalyticsManager>::instance.Reset();
    // The handle is reset before the placeholders, the same order QM_AdsManager::ResetStatics
    // keeps.
    EventsManager::instance.Reset();
    Placeholders<EventsManager>::Reset();
}

}  // namespace game
