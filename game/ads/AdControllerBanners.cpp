// AdController's banners: the SDK keeps one banner, of whichever kind was last loaded.
#include "engine/log/Log.h"
#include "engine/sdk/MediationSdk.h"
#include "game/ads/AdConstants.h"
#include "game/ads/AdController.h"

namespace game {

// Switches banners of three kinds on and off through one SDK banner. Each show operation records
// its kind in bannerShowing, then displays a banner already flagged as loaded or asks the SDK to
// load one. The SDK's load events arrive later and read bannerShowing to learn which kind was
// wanted. With no SDK, the fields still change and just the SDK call is dropped.
void AdController::ShowBannerAd(BannerAdTypes type, bool /*IsFirstCall*/) {
    if (!AdConstants::shouldDisplayAds()) return;
    switch (type) {
        case BannerAdTypes::BANNER: ShowBanner(); break;
        case BannerAdTypes::ADAPTIVE: ShowAdaptiveBanner(); break;
        case BannerAdTypes::NATIVE: ShowMRec(); break;
    }
}

void AdController::HideBannerAd(BannerAdTypes type) {
    switch (type) {
        case BannerAdTypes::BANNER: HideBanner(); break;
        case BannerAdTypes::ADAPTIVE: HideAdaptiveBanner(); break;
        case BannerAdTypes::NATIVE: HideMRec(); break;
    }
}

void AdController::ShowBanner() {
    engine::Log::Info("-------- Requesting Banner ad --------");
    bannerShowing = BannerShowing::Banner;
    engine::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // LoadBanner is only a request: isBannerLoaded stays false until BannerAdLoadedEvent, so a
    // second ShowBanner before that event requests again.
    if (isBannerLoaded) sdk->DisplayBanner();
    else sdk->LoadBanner(engine::BannerSize::Standard(), bannerPosition);
}

void AdController::ShowAdaptiveBanner() {
    bannerShowing = BannerShowing::Adaptive;
    engine::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    if (isAdaptiveBannerLoaded) sdk->DisplayBanner();
    else sdk->LoadBanner(engine::BannerSize::Custom(320, 90, true), adaptiveBannerPosition);
}

void AdController::ShowMRec() {
    // Must be set before LoadBanner: BannerAdLoadedEvent marks isMRecLoaded only when it finds
    // Native here.
    bannerShowing = BannerShowing::Native;
    engine::MediationSdk* sdk = Sdk();
    if (!sdk) return;
    if (isMRecLoaded) sdk->DisplayBanner();
    else sdk->LoadBanner(engine::BannerSize::MediumRectangle(), NativeBannerPos);
}

void AdController::HideBanner() {
    engine::Log::Info("-------- Hiding Banner ad --------");
    // The loaded flag is kept, so the next ShowBanner goes straight to DisplayBanner instead of
    // loading.
    bannerShowing = BannerShowing::None;
    if (engine::MediationSdk* sdk = Sdk()) sdk->HideBanner();
}

void AdController::HideAdaptiveBanner() {
    bannerShowing = BannerShowing::None;
    if (engine::MediationSdk* sdk = Sdk()) sdk->HideBanner();
}

void AdController::HideMRec() {
    bannerShowing = BannerShowing::None;
    if (engine::MediationSdk* sdk = Sdk()) sdk->HideBanner();
}

void AdController::DestroyBanner() {
    engine::Log::Info("-------- Destroying Banner ad --------");
    // Unlike hiding, this clears the flag, so the next ShowBanner has to load afresh.
    isBannerLoaded = false;
    bannerShowing = BannerShowing::None;
    if (engine::MediationSdk* sdk = Sdk()) sdk->DestroyBanner();
}

void AdController::DestroyAdaptiveBanner() {
    bannerShowing = BannerShowing::None;
    isAdaptiveBannerLoaded = false;
    if (engine::MediationSdk* sdk = Sdk()) sdk->DestroyBanner();
}

void AdController::DestroyMRec() {
    bannerShowing = BannerShowing::None;
    isMRecLoaded = false;
    if (engine::MediationSdk* sdk = Sdk()) sdk->DestroyBanner();
}

}  // namespace game
