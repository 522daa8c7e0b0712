/*
 * Brings up the analytics SDK in a coroutine and sends ad events to the back end that
 * analyticsType selects. Start launches the coroutine, which polls the dependency check, switches
 * sending on and raises the start-up events. Each report first tests sendAnalytics, then looks up
 * its service and sends inside a try block, so an exception there is logged and doesn't reach the
 * ad code that called.
 */
#include "game/ads/ZorvAnalysisManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Routine.h"
#include "game/Services.h"
#include "game/progress/GameConstants.h"

namespace game {
namespace {

// The ad layer's low-end-device flag; nothing in the game sets it, so it reads false.
constexpr bool kIsLowEndDevice = false;

// Only exceptions derived from std::exception are caught. Look up the back end inside send, not
// before the call, so that a throw from the look-up is caught too.
template <class Send>
void Guarded(std::string_view event, Send&& send) {
    try {
        send();
    } catch (const std::exception& e) {
        engine::Log::Error("analytics: sending the event \"" + std::string(event) + "\" failed: " + e.what());
    }
}

// Throws instead of returning null, so callers can chain a call directly. Outside a guard, as in
// initAnalyticsSdk, the exception leaves the caller.
engine::AnalyticsSdk& Sdk(engine::World& world) {
    if (auto* sdk = Find<engine::AnalyticsSdk>(world)) return *sdk;
    throw engine::AnalyticsError("this world has no analytics SDK");
}

engine::EngineAnalytics& EngineBackend(engine::World& world) {
    if (auto* analytics = Find<engine::EngineAnalytics>(world)) return *analytics;
    throw engine::AnalyticsError("this world has no engine analytics");
}

// Without a platform service the default values are used, so an event still goes out.
engine::Platform PlatformOf(engine::World& world) {
    if (const auto* p = Find<engine::Platform>(world)) return *p;
    return {};
}

// The revenue as the impression gives it, in the shortest text that reads back the same; empty
// when there is none (or it is not a number).
std::string RevenueText(const std::optional<double>& revenue) {
    if (!revenue || !std::isfinite(*revenue)) return {};
    // The shortest form of a double takes at most 24 characters, so 64 always suffice and the
    // error code needs no test.
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, *revenue);
    // to_chars writes no terminating zero; the length comes from the end pointer.
    return std::string(text, r.ptr);
}

// The revenue in millionths of a dollar, a whole number; empty text when there is none or it
// doesn't fit.
engine::AnalyticsParam MicrosParam(const std::optional<double>& revenue) {
    // The limit keeps the product inside 64 bits: 9e12 times a million is 9e18, just under the
    // largest std::int64_t of about 9.22e18. A revenue of 0.0123 becomes 12300.
    if (!revenue || !std::isfinite(*revenue) || std::fabs(*revenue) >= 9e12) return {"valueMicros", std::string()};
    return {"valueMicros", static_cast<std::int64_t>(std::llround(*revenue * 1e6))};
}

}  // namespace

void ZorvAnalysisManager::Awake() { Instance = engine::Ref<ZorvAnalysisManager>(this); }

void ZorvAnalysisManager::Start() { StartCoroutine(initAnalyticsSdk()); }

engine::Routine ZorvAnalysisManager::initAnalyticsSdk() {
    engine::Log::Info("Checking Dependencies");
    // The check is polled once per frame, so start-up takes as many frames as the check needs and
    // doesn't block the game.
    auto check = Sdk(world()).CheckAndFixDependenciesAsync();
    while (!check->done()) co_await engine::NextFrame{};
    // A check that went wrong ends start-up here: neither event is raised.
    if (check->failed()) throw engine::AnalyticsError("analytics dependency check failed: " + check->failure());
    // This event comes before sending is switched on below, so a listener that reports something
    // here still depends on the earlier value of sendAnalytics.
    if (check->status() == engine::DependencyStatus::Available) OnAnalyticsInitializedSuccessfully.Invoke();
    Sdk(world()).DefaultInstance();
    // Overrides a value of false set in the data. It must precede OnAnalyticsInitialized so that
    // listeners can send at once. If the check fails, this line isn't reached and the earlier
    // value stays.
    sendAnalytics = true;
    engine::Log::Info("Analytics SDK initialized");
    OnAnalyticsInitialized.Invoke();
}

std::optional<std::string> ZorvAnalysisManager::AdKindEventName(std::string_view kindName) {
    // The table is needed because the names don't follow one pattern: NO_AD gives "ad_no_reward"
    // and ADAPTIVE gives "ad_adaptive_banner".
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"STATIC", "ad_static"},
        {"INTERSTITIAL", "ad_interstitial"},
        {"REWARDED", "ad_rewarded"},
        {"REWARDED_INTERSTITIAL", "ad_rewarded_interstitial"},
        {"OFFER_WALL", "offer_wall"},
        {"NO_AD", "ad_no_reward"},
        {"APP_OPEN", "ad_app_open"},
        {"BANNER", "ad_banner"},
        {"ADAPTIVE", "ad_adaptive_banner"},
        {"NATIVE", "ad_native"},
    };
    // The match is exact and case-sensitive. A kind not listed gives nullopt, and the enum
    // overload of AdAnalysis then sends nothing.
    for (const auto& [kind, event] : kNames)
        if (kind == kindName) return std::string(event);
    return std::nullopt;
}

// Takes a finished event name, not a kind name; the enum overload does the mapping before it calls
// this.
void ZorvAnalysisManager::AdAnalysis(const std::string& adType) {
    if (!sendAnalytics) return;
    switch (analyticsType) {
        case AnalyticsType::ENGINE_ANALYTICS:
            Guarded("Ads_Analysis", [&] {
                // The single parameter has the app version as its key and the ad event as its
                // value, so counts are split by version.
                EngineBackend(world()).CustomEvent("Ads_Analysis", {{PlatformOf(world()).appVersion, adType}});
            });
            break;
        case AnalyticsType::NONE:
            engine::Log::Info("No analytics sent");
            break;
        case AnalyticsType::ANALYTICS_SDK:
            // Here the ad event is itself the event name and carries no parameters.
            Guarded(adType, [&] { Sdk(world()).LogEvent(adType); });
            break;
        case AnalyticsType::SOCIAL_SDK:
            break;
    }
}

void ZorvAnalysisManager::PaidAdAnalytics(const engine::AdImpression* impressionData) {
    if (!sendAnalytics) return;
    switch (analyticsType) {
        case AnalyticsType::ENGINE_ANALYTICS:
            Guarded("paid_ad_impressions", [&] {
                // Thrown inside the guard, so missing data leaves an error in the log. The
                // analytics SDK branch below returns silently in the same case.
                if (!impressionData) throw engine::AnalyticsError("the impression came without its data");
                const engine::AdImpression& impression = *impressionData;
                EngineBackend(world()).CustomEvent("paid_ad_impressions", {
                                                                              MicrosParam(impression.revenue),
                                                                              {"currency", "USD"},
                                                                              {"precision", impression.precision},
                                                                              {"network", impression.adNetwork},
                                                                          });
            });
            break;
        case AnalyticsType::NONE:
            engine::Log::Info("No analytics sent");
            break;
        case AnalyticsType::ANALYTICS_SDK:
            if (!impressionData) return;
            Guarded("paid_ad_impressions_new", [&] {
                const engine::AdImpression& impression = *impressionData;
                // The revenue travels as text in whole currency units here, so 0.0123 is sent as
                // "0.0123", while the engine branch sends 12300 millionths. Missing revenue
                // becomes an empty string and the event still goes out.
                Sdk(world()).LogEvent("paid_ad_impressions_new",
                                      {
                                          {"ad_platform", std::string(engine::AdImpression::kMediationPlatform)},
                                          {"ad_source", impression.adNetwork},
                                          {"ad_unit_name", impression.instanceName},
                                          {"ad_format", impression.adUnit},
                                          {"currency", "USD"},
                                          {"value", RevenueText(impression.revenue)},
                                      });
            });
            break;
        case AnalyticsType::SOCIAL_SDK:
            break;
    }
}

// Goes to the analytics SDK whatever analyticsType says; only sendAnalytics can hold it back.
void ZorvAnalysisManager::SendDevicModel() {
    if (!sendAnalytics) return;
    try {
        Sdk(world()).LogEvent("DeviceModel", {
                                                 {"Name", PlatformOf(world()).deviceModel},
                                                 {"isLowEnd", kIsLowEndDevice ? "True" : "False"},
                                             });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception: ") + e.what());
    }
}

// The name is appended to a fixed prefix, so "Day" is stored under "tROASDay". getAdValue must
// build the same key.
void ZorvAnalysisManager::setAdValue(const std::string& str, const std::string& val) {
    GameConstants::Store().SetString("tROAS" + str, val);
}

// A name that was never stored reads as the text "0", so a caller that parses the value gets a
// number.
std::string ZorvAnalysisManager::getAdValue(const std::string& str) const {
    return GameConstants::Store().GetString("tROAS" + str, "0");
}

void ZorvAnalysisManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "analyticsType", analyticsType);
    engine::Field(v, "OnAnalyticsInitialized", OnAnalyticsInitialized);
    engine::Field(v, "OnAnalyticsInitializedSuccessfully", OnAnalyticsInitializedSuccessfully);
    // The loaded value counts only until start-up finishes, which sets the switch to true.
    engine::Field(v, "sendAnalytics", sendAnalytics);
}

void ZorvAnalysisManager::Methods(engine::MethodVisitor& m) {
    m.Method("SendDevicModel", [this] { SendDevicModel(); });
    // Binds the text overload, so wired data must give the event name, such as "ad_static"; the
    // kind name "STATIC" would be sent unchanged.
    m.Method("AdAnalysis", [this](const std::string& adType) { AdAnalysis(adType); });
    m.Method("initSocialSdk", [this] { initSocialSdk(); });
    m.Method("InitCallback", [this] { InitCallback(); });
}

}  // namespace game
