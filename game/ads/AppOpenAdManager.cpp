/*
 * Ties the consent component on its own object to an app-open ad back end. StartAppOpenManager has
 * to run first: until it does, consentManager is null and a show request ends in an error line.
 * After that, requests pass the consent check into ShowPersonalizedAd, which shows the ad and
 * refills the back end.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdSettings.h"
#include "game/Services.h"
#include "game/ads/AdConsentManager.h"

namespace game {

void AppOpenAdManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "appOpenAdUnitIdsAndroid", appOpenAdUnitIdsAndroid);
    engine::Field(v, "appOpenAdUnitIdsiOS", appOpenAdUnitIdsiOS);
}

void AppOpenAdManager::Methods(engine::MethodVisitor& m) {
    m.Method("StartAppOpenManager", [this] { StartAppOpenManager(); });
    m.Method("ShowAppOpenAd", [this] { ShowAppOpenAd(); });
}

void AppOpenAdManager::ReportNoConsentManager() const {
    engine::Log::Error(Describe() + ": the consent manager script (AdConsentManager) was not found on the same object");
}

void AppOpenAdManager::StartAppOpenManager() {
    consentManager = engine::Ref<AdConsentManager>(gameObject().GetComponent<AdConsentManager>());
    if (!consentManager) ReportNoConsentManager();
    appOpenAdManager = std::make_unique<AppOpenAdManagerAndroid>(world());
    // The settings' list replaces the designer's as a whole, even when it is empty, and must be in
    // place before LoadAppOpenAds reads it.
    if (const auto* settings = Find<engine::AdSettings>(world())) appOpenAdUnitIdsAndroid = settings->appOpenAdUnitIds;
    LoadAppOpenAds();
}

void AppOpenAdManager::LoadAppOpenAds() {
    for (const std::string& id : appOpenAdUnitIdsAndroid) {
        appOpenAdManager->InitializeAppOpenAd(id);
        // With ids A, B, C: if B is the first to report loaded straight after its request, C is
        // not requested.
        if (appOpenAdManager->IsAppOpenAdLoaded()) break;
    }
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (!consentManager) {
        ReportNoConsentManager();
        return;
    }
    ShowPersonalizedAd();
}

void AppOpenAdManager::ShowPersonalizedAd() {
    if (!appOpenAdManager) return;
    // Taken before the show, because only a change from loaded to not loaded means an ad was used
    // up; a show with nothing loaded starts no new load.
    const bool held = appOpenAdManager->IsAppOpenAdLoaded();
    appOpenAdManager->ShowAppOpenAd();
    if (held && !appOpenAdManager->IsAppOpenAdLoaded()) LoadAppOpenAds();  // the shown ad is gone
}

void AppOpenAdManager::ShowNonPersonalizedAd() { ShowPersonalizedAd(); }

}  // namespace game
