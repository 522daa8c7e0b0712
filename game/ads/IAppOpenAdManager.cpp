/*
 * Keeps a loaded app-open ad in a slot shared with the load completions. A completion fills the
 * slot, IsAppOpenAdLoaded reads it, and ShowAppOpenAd empties it before handing the ad to the SDK,
 * so a second show needs a new load.
 */
#include "game/ads/IAppOpenAdManager.h"

#include "engine/core/World.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/AppOpenSdk.h"
#include "game/Services.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdController.h"
#include "game/ads/ZorvAnalysisManager.h"

namespace game {

AppOpenAdBackEnd::AppOpenAdBackEnd(engine::World& world) : m_world(world) {}

void AppOpenAdBackEnd::InitializeAppOpenAd(const std::string& adUnitId) {
    engine::AppOpenSdk* sdk = Find<engine::AppOpenSdk>(m_world);
    if (!sdk) return;
    const engine::AdRequest request = sdk->CreateDefaultRequest();
    sdk->Load(adUnitId, request, [slot = std::weak_ptr<Slot>(m_slot)](std::shared_ptr<engine::AppOpenAd> ad,
                                                                      std::optional<engine::AdError> error) {
        // A failed load returns before touching the slot, so an ad held from an earlier load stays
        // usable.
        if (error || !ad) return;
        if (const auto s = slot.lock()) s->appOpenAd = std::move(ad);
    });
}

bool AppOpenAdBackEnd::IsAppOpenAdLoaded() const { return m_slot->appOpenAd != nullptr; }

void AppOpenAdBackEnd::ShowAppOpenAd() {
    engine::AppOpenSdk* sdk = Find<engine::AppOpenSdk>(m_world);
    const std::shared_ptr<engine::AppOpenAd> ad = m_slot->appOpenAd;
    if (!sdk || !ad) return;
    // Another full-screen ad on screen would refuse this one: keep it for a later show, report nothing.
    if (const auto* presenter = Find<engine::AdPresenter>(m_world); presenter && presenter->showing()) return;
    // The local copy of the pointer keeps the ad alive after the slot is emptied.
    m_slot->appOpenAd.reset();
    if (ad->shown()) return;
    if (ZorvAnalysisManager* analytics = Find<ZorvAnalysisManager>()) analytics->AdAnalysis(AdController::AdType::APP_OPEN);
    // QM_AdsManager::OnApplicationFocus consumes this flag, so the return from this ad doesn't ask
    // for another.
    AdConstants::IsAdWasShowing = true;
    sdk->Show(ad);
}

}  // namespace game
