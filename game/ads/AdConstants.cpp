/*
 * Keeps the ad and rating switches as integers in the store that GameConstants hands out; the
 * public calls go through one reader and one writer.
 */
#include "game/ads/AdConstants.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Services.h"
#include "game/ads/AdController.h"
#include "game/progress/GameConstants.h"

namespace game {
namespace {

// The default of 1 makes a switch that was never stored read as on; a stored 0 or 2 reads as off.
bool SwitchOn(std::string_view key) { return GameConstants::Store().GetInt(key, 1) == 1; }

void StoreSwitch(std::string_view key, int value) {
    auto& store = GameConstants::Store();
    store.SetInt(key, value);
    // A failed save is logged and the caller carries on, so disableAds still hides the banner.
    if (auto r = store.Save(); !r) engine::Log::Error("saving \"" + std::string(key) + "\" failed: " + r.error());
}

void HideBannerOfLiveController() {
    if (AdController* controller = Find<AdController>()) controller->HideBanner();
}

}  // namespace

bool AdConstants::shouldDisplayAds() { return SwitchOn(kAdsKey); }

bool AdConstants::shouldDisplayRateMenu() { return SwitchOn(kRateKey); }

void AdConstants::disableAds() {
    StoreSwitch(kAdsKey, 0);
    HideBannerOfLiveController();
}

void AdConstants::EnableAds() { StoreSwitch(kAdsKey, 1); }

void AdConstants::userHasRatedApp() {
    StoreSwitch(kRateKey, 0);
    HideBannerOfLiveController();
}

}  // namespace game
