#pragma once
// AdsWorld: the game's world with one ads object as the launch scene carries it (the ad
// controller, consent, app-open ads and the facade, consent wired to both start-ups), and the
// stand-ins it talks to. Each part can be left out to show what its absence does.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/sdk/AdStandIns.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdConsentManager.h"
#include "game/ads/AdController.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/QM_AdsManager.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "tests/support/GameWorld.h"

namespace ads_test {

struct AdsParts {
    bool controller = true;
    bool consent = true;
    bool appOpen = true;
    bool facade = true;
    bool sendPaidEvents = true;
    bool analytics = true;  // an analytics manager sending through the analytics SDK
};

// The ads object of the launch scene, put into a world, and what it carries.
struct AdsObject {
    engine::Ref<engine::Object> ads;
    game::AdController* controller = nullptr;
    game::AdConsentManager* consent = nullptr;
    game::AppOpenAdManager* appOpen = nullptr;
    game::QM_AdsManager* facade = nullptr;
};

inline AdsObject AddAdsObject(engine::World& world, const AdsParts& parts = {}) {
    AdsObject made;
    auto staged = world.NewStagedObject("Ads");
    engine::Object* object = staged.get();
    if (parts.controller) {
        made.controller = object->AddComponent<game::AdController>();
        made.controller->isInstanced = true;
        made.controller->sendPaidEvents = parts.sendPaidEvents;
    }
    if (parts.consent) made.consent = object->AddComponent<game::AdConsentManager>();
    if (parts.appOpen) made.appOpen = object->AddComponent<game::AppOpenAdManager>();
    if (parts.facade) made.facade = object->AddComponent<game::QM_AdsManager>();
    if (made.consent) {
        auto& calls = made.consent->onConsentDone.calls();
        if (made.controller) calls.push_back({object->ref(), "AdController", "StartIS", {}});
        if (made.appOpen) calls.push_back({object->ref(), "AppOpenAdManager", "StartAppOpenManager", {}});
    }
    made.ads = object->ref();
    std::vector<std::unique_ptr<engine::Object>> batch;
    batch.push_back(std::move(staged));
    if (parts.analytics) {
        auto manager = world.NewStagedObject("AnalyticsManager");
        manager->AddComponent<game::ZorvAnalysisManager>()->analyticsType =
            game::ZorvAnalysisManager::AnalyticsType::ANALYTICS_SDK;
        batch.push_back(std::move(manager));
    }
    world.Adopt(std::move(batch));
    return made;
}

class AdsWorld {
public:
    explicit AdsWorld(AdsParts parts = {}) {
        const AdsObject made = AddAdsObject(*g.world, parts);
        ads = made.ads;
        controller = made.controller;
        consent = made.consent;
        appOpen = made.appOpen;
        facade = made.facade;
    }

    engine::MediationSdk& sdk() { return g.ads->mediation; }
    engine::AppOpenSdk& appOpenSdk() { return g.ads->appOpen; }
    engine::AdPresenter& presenter() { return g.ads->presenter; }
    engine::KeyValueStore& store() { return g.store; }

    void Run(double seconds) { g.Run(seconds); }
    // How many analytics events of that name were sent.
    int Sent(std::string_view name) const {
        int n = 0;
        for (const auto& e : g.analytics->log.events()) n += e.name == name;
        return n;
    }
    void Frame() { g.Frames(1); }

    testing_support::GameWorld g;
    engine::Ref<engine::Object> ads;
    game::AdController* controller = nullptr;
    game::AdConsentManager* consent = nullptr;
    game::AppOpenAdManager* appOpen = nullptr;
    game::QM_AdsManager* facade = nullptr;
};

// What a rewarded request heard: one letter per callback run ("c" complete, "n" no ad, "s" skip).
struct Answers {
    std::string heard;
    game::QM_AdsManager::Action complete() { return [this] { heard += 'c'; }; }
    game::QM_AdsManager::Action noAd() { return [this] { heard += 'n'; }; }
    game::QM_AdsManager::Action skip() { return [this] { heard += 's'; }; }
};

}  // namespace ads_test
