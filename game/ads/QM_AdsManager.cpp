#include "game/ads/QM_AdsManager.h"

#include "game/progress/ServiceRegistration.h"

namespace game {

QM_AdsManager& QM_AdsManager::Instance() { return Placeholders<QM_AdsManager>::InstanceOf(instance); }

void QM_AdsManager::Awake() { RegisterOrDestroySelf(*this, instance); }

// No ad controller yet: the request is dropped and none of the callbacks runs.
void QM_AdsManager::ShowRewardedAd(Action /*OnComplete*/, Action /*OnNoAd*/, Action /*OnSkip*/) {}

void QM_AdsManager::ShowRetryAd() {}

void QM_AdsManager::ShowLevelWinAd() {}

void QM_AdsManager::ShowLevelFailAd() {}

void QM_AdsManager::ShowBannerAds() {}

void QM_AdsManager::ResetStatics() {
    instance.Reset();  // before the placeholders go, so no handle reads a freed one
    Placeholders<QM_AdsManager>::Reset();
}

}  // namespace game
