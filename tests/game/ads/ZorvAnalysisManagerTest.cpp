/*
 * Checks how an analytics manager starts up and turns ad kinds, paid impressions and the device
 * model into events on two recording back ends, labelled "sdk" and "engine". Start-up runs a
 * scripted dependency check and then raises the initialized events and turns sendAnalytics on.
 * After that, analyticsType chooses the back end for ad events, and sendAnalytics can silence
 * them. Most tests call the send methods without running a frame, so start-up never gets to change
 * the switch they set. Events(g) gives both back ends' events in one list, which lets a single
 * comparison prove order, content and the absence of extras.
 */
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/sdk/AdImpression.h"
#include "game/ads/ZorvAnalysisManager.h"
#include "tests/game/ads/AnalyticsTestSupport.h"

using analytics_test::Events;
using engine::AnalyticsEvent;
using game::ZorvAnalysisManager;
using testing_support::GameWorld;
using Type = ZorvAnalysisManager::AnalyticsType;

// Kinds shaped like the ad controller's: the manager maps them by value name.
enum class AdKind { STATIC, INTERSTITIAL, REWARDED, REWARDED_INTERSTITIAL, OFFER_WALL, NO_AD, APP_OPEN };
// A second enum whose values overlap with AdKind: BANNER and STATIC are both 0. Only the value
// names tell them apart, so a mapping by number would send the wrong event.
enum class BannerKind { BANNER, ADAPTIVE, NATIVE };

// The name table that AdAnalysis relies on for this enum. Names and numbers must match the
// enumerators above, and a value without an entry, such as 42, has no name and so no event.
template <>
struct engine::EnumTraits<AdKind> {
    static constexpr engine::EnumName names[] = {{"STATIC", 0},     {"INTERSTITIAL", 1}, {"REWARDED", 2},
                                                 {"REWARDED_INTERSTITIAL", 3}, {"OFFER_WALL", 4}, {"NO_AD", 5},
                                                 {"APP_OPEN", 6}};
};
template <>
struct engine::EnumTraits<BannerKind> {
    static constexpr engine::EnumName names[] = {{"BANNER", 0}, {"ADAPTIVE", 1}, {"NATIVE", 2}};
};

namespace {

// Keeps expected log lines off stderr for the length of a scope while still capturing them. The
// destructor turns stderr on whatever its state was before, so an inner instance would end the
// silence of an outer one.
struct QuietLog {
    QuietLog() { engine::Log::SetStderr(false); }
    ~QuietLog() { engine::Log::SetStderr(true); }
    engine::LogCapture capture;
};

// The type is set after the component is created, which works because the manager reads it on each
// send. Sending is on by default: tests get events without touching sendAnalytics.
ZorvAnalysisManager* AddManager(GameWorld& g, Type type, const char* name = "Analytics") {
    auto* m = g.world->CreateObject(name)->AddComponent<ZorvAnalysisManager>();
    m->analyticsType = type;
    return m;
}

// Sample data with a different text in each field, so a swapped field shows up in the comparison.
// The revenue of 0.0125 equals 12500 micros.
engine::AdImpression Impression() {
    engine::AdImpression i;
    i.adUnit = "rewarded_video";
    i.country = "NZ";
    i.adNetwork = "NetA";
    i.instanceName = "Bidding";
    i.revenue = 0.0125;
    i.precision = "BID";
    return i;
}

}  // namespace

TEST(ZorvAnalysisManager, StartUpWaitsForTheDependencyCheckOnALaterFrame) {
    const struct {
        const char* label;
        // The script holds the status the check returns, an error text and a latency in seconds. A
        // non-empty text makes the check itself fail, whatever the status says.
        engine::AnalyticsSdk::DependencyScript script;
        bool initialized, successfully;
    } cases[] = {
        {"all available", {engine::DependencyStatus::Available, "", 0}, true, true},
        {"a problem status", {engine::DependencyStatus::UpdateRequired, "", 0}, true, false},
        {"the check fails", {engine::DependencyStatus::Available, "store unreachable", 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameWorld g;
        QuietLog quiet;
        g.analytics->sdk.ScriptDependencyCheck(c.script);
        ZorvAnalysisManager* m = AddManager(g, Type::ANALYTICS_SDK);
        // Switched off beforehand, so that finding it on later can only be the work of start-up.
        m->sendAnalytics = false;
        // Frame numbers are stored rather than a count: comparing with {2} proves in one step that
        // the event was raised once and on frame 2.
        std::vector<std::int64_t> initializedAt, successfullyAt;
        m->OnAnalyticsInitialized.AddListener([&] { initializedAt.push_back(g.world->time().frameCount()); });
        m->OnAnalyticsInitializedSuccessfully.AddListener([&] { successfullyAt.push_back(g.world->time().frameCount()); });

        // After one frame the check has been started but its result hasn't been handled, even with
        // a latency of 0.
        g.Frames(1);  // start-up begins before the first frame
        EXPECT_TRUE(quiet.capture.Contains("Checking Dependencies"));
        EXPECT_EQ(g.analytics->sdk.dependencyChecks(), 1);
        EXPECT_TRUE(initializedAt.empty());
        EXPECT_FALSE(m->sendAnalytics);
        g.Frames(5);

        EXPECT_EQ(initializedAt, c.initialized ? std::vector<std::int64_t>{2} : std::vector<std::int64_t>{});
        EXPECT_EQ(successfullyAt, c.successfully ? std::vector<std::int64_t>{2} : std::vector<std::int64_t>{});
        // The switch follows the initialized event, not the successful one. A problem status such
        // as UpdateRequired still turns sending on, and only a failed check leaves it off.
        EXPECT_EQ(m->sendAnalytics, c.initialized);
        EXPECT_EQ(g.analytics->sdk.defaultInstanceFetches(), c.initialized ? 1 : 0);
        if (!c.initialized) {
            EXPECT_TRUE(quiet.capture.ContainsError("store unreachable"));
        }
    }
}

TEST(ZorvAnalysisManager, StartUpWaitsOutTheChecksLatency) {
    GameWorld g;
    QuietLog quiet;
    g.analytics->sdk.ScriptDependencyCheck({engine::DependencyStatus::Available, "", 0.5});
    ZorvAnalysisManager* m = AddManager(g, Type::ANALYTICS_SDK);
    int raised = 0;
    m->OnAnalyticsInitialized.AddListener([&] { ++raised; });
    // 0.45 seconds is just short of the scripted 0.5. The next run brings the total to 0.65, which
    // leaves a few steps for the result to be handled.
    g.Run(0.45, 0.05);
    EXPECT_EQ(raised, 0);
    g.Run(0.2, 0.05);
    EXPECT_EQ(raised, 1);
}

TEST(ZorvAnalysisManager, AdKindsBecomeNamedEventsThroughTheChosenBackEnd) {
    const struct {
        const char* label;
        std::function<void(ZorvAnalysisManager&)> send;
        const char* event;  // nullptr: the kind has no event
    } kinds[] = {
        {"static", [](auto& m) { m.AdAnalysis(AdKind::STATIC); }, "ad_static"},
        {"interstitial", [](auto& m) { m.AdAnalysis(AdKind::INTERSTITIAL); }, "ad_interstitial"},
        {"rewarded", [](auto& m) { m.AdAnalysis(AdKind::REWARDED); }, "ad_rewarded"},
        {"rewarded interstitial", [](auto& m) { m.AdAnalysis(AdKind::REWARDED_INTERSTITIAL); }, "ad_rewarded_interstitial"},
        {"offer wall", [](auto& m) { m.AdAnalysis(AdKind::OFFER_WALL); }, "offer_wall"},
        {"no ad", [](auto& m) { m.AdAnalysis(AdKind::NO_AD); }, "ad_no_reward"},
        {"app open", [](auto& m) { m.AdAnalysis(AdKind::APP_OPEN); }, "ad_app_open"},
        {"banner", [](auto& m) { m.AdAnalysis(BannerKind::BANNER); }, "ad_banner"},
        {"adaptive banner", [](auto& m) { m.AdAnalysis(BannerKind::ADAPTIVE); }, "ad_adaptive_banner"},
        {"native", [](auto& m) { m.AdAnalysis(BannerKind::NATIVE); }, "ad_native"},
        {"a kind outside the list", [](auto& m) { m.AdAnalysis(static_cast<AdKind>(42)); }, nullptr},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.label);
        GameWorld g;
        g.platform.appVersion = "3.1.4";
        ZorvAnalysisManager* m = AddManager(g, Type::ANALYTICS_SDK);
        QuietLog quiet;

        // The same kind is sent five times under different settings on one manager. Just the first
        // two sends, SDK and then engine, may leave an event.
        k.send(*m);
        m->analyticsType = Type::ENGINE_ANALYTICS;
        k.send(*m);
        m->analyticsType = Type::NONE;
        k.send(*m);
        m->analyticsType = Type::SOCIAL_SDK;
        k.send(*m);
        m->analyticsType = Type::ANALYTICS_SDK;
        // The type is back on a back end that worked a moment ago, so the switch alone must stop
        // this last send.
        m->sendAnalytics = false;
        k.send(*m);

        // An unknown kind is dropped before the back end matters: even the send under NONE, which
        // otherwise logs a line, stays silent.
        if (!k.event) {
            EXPECT_TRUE(Events(g).empty());
            EXPECT_TRUE(quiet.capture.Lines().empty());
            continue;
        }
        // The SDK gets the kind as the event's own name with no parameters. The engine gets one
        // shared event name, with the app version as the key and the kind's name as the value.
        const std::vector<AnalyticsEvent> expected = {
            {"sdk", k.event, {}},
            {"engine", "Ads_Analysis", {{"3.1.4", k.event}}},
        };
        EXPECT_EQ(Events(g), expected);
        ASSERT_EQ(quiet.capture.Lines().size(), 1u);  // NONE only; SOCIAL_SDK and the switch are silent
        EXPECT_EQ(quiet.capture.Lines()[0].text, "No analytics sent");
    }
}

// The SDK event carries the revenue as text, the engine event as whole micros: 0.0125 becomes
// "0.0125" and 12500. For 0.00000126 the product is 1.26, which is stored as 1. Missing revenue
// and NaN both give an empty text in either event, so no invalid number is sent.
TEST(ZorvAnalysisManager, APaidImpressionBecomesARevenueEvent) {
    const struct {
        const char* label;
        std::optional<double> revenue;
        engine::AnalyticsValue micros;
        const char* value;
    } cases[] = {
        {"with revenue", 0.0125, std::int64_t{12500}, "0.0125"},
        {"rounded to whole micros", 0.00000126, std::int64_t{1}, "1.26e-06"},
        {"without revenue", std::nullopt, std::string(), ""},
        {"revenue that is not a number", std::numeric_limits<double>::quiet_NaN(), std::string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameWorld g;
        ZorvAnalysisManager* m = AddManager(g, Type::ANALYTICS_SDK);
        engine::AdImpression impression = Impression();
        impression.revenue = c.revenue;
        m->PaidAdAnalytics(&impression);
        m->analyticsType = Type::ENGINE_ANALYTICS;
        m->PaidAdAnalytics(&impression);

        // The instance name goes out as ad_unit_name and the ad unit as ad_format. The country
        // appears in neither event.
        const std::vector<AnalyticsEvent> expected = {
            {"sdk",
             "paid_ad_impressions_new",
             {{"ad_platform", std::string(engine::AdImpression::kMediationPlatform)},
              {"ad_source", "NetA"},
              {"ad_unit_name", "Bidding"},
              {"ad_format", "rewarded_video"},
              {"currency", "USD"},
              {"value", c.value}}},
            {"engine",
             "paid_ad_impressions",
             {engine::AnalyticsParam("valueMicros", std::string()), {"currency", "USD"}, {"precision", "BID"}, {"network", "NetA"}}},
        };
        // The engine event is the second in the list and valueMicros its first parameter. That
        // entry is filled in here because its type changes between cases, a 64-bit integer or an
        // empty string.
        auto withMicros = expected;
        withMicros[1].params[0].value = c.micros;
        EXPECT_EQ(Events(g), withMicros);
    }
}

TEST(ZorvAnalysisManager, PaidImpressionsOutsideTheTwoBackEnds) {
    GameWorld g;
    QuietLog quiet;
    ZorvAnalysisManager* m = AddManager(g, Type::NONE);
    const engine::AdImpression impression = Impression();
    m->PaidAdAnalytics(&impression);
    // The one line that NONE logs. The total is still 1 further down, so the other type, the
    // switch and the null impression all stay silent.
    EXPECT_EQ(quiet.capture.Count("No analytics sent"), 1);
    m->analyticsType = Type::SOCIAL_SDK;
    m->PaidAdAnalytics(&impression);
    m->analyticsType = Type::ANALYTICS_SDK;
    m->sendAnalytics = false;
    m->PaidAdAnalytics(&impression);
    // Turned on again so that the missing impression, not the switch, is what holds back the next
    // event.
    m->sendAnalytics = true;
    m->PaidAdAnalytics(nullptr);  // no data: nothing for the SDK
    EXPECT_TRUE(Events(g).empty());
    EXPECT_EQ(quiet.capture.Lines().size(), 1u);

    m->analyticsType = Type::ENGINE_ANALYTICS;
    // A null impression must not reach the caller as a crash or an exception here either. Unlike
    // the SDK branch, this one reports the failure under the event's name.
    m->PaidAdAnalytics(nullptr);  // the engine branch can't build its entries: logged, dropped
    EXPECT_TRUE(Events(g).empty());
    EXPECT_TRUE(quiet.capture.ContainsError("\"paid_ad_impressions\""));
}

// The device model ignores analyticsType but still obeys sendAnalytics. Each round calls it twice,
// the second time with the switch off, and expects one event. The low-end flag travels as the text
// "False", not as a boolean.
TEST(ZorvAnalysisManager, TheDeviceModelGoesToTheSdkWhateverTheBackEnd) {
    for (const Type type : {Type::ENGINE_ANALYTICS, Type::ANALYTICS_SDK, Type::SOCIAL_SDK, Type::NONE}) {
        SCOPED_TRACE(engine::EnumToString(type));
        GameWorld g;
        g.platform.deviceModel = "Pixelphone 9";
        ZorvAnalysisManager* m = AddManager(g, type);
        m->SendDevicModel();
        m->sendAnalytics = false;
        m->SendDevicModel();
        const std::vector<AnalyticsEvent> expected = {
            {"sdk", "DeviceModel", {{"Name", "Pixelphone 9"}, {"isLowEnd", "False"}}},
        };
        EXPECT_EQ(Events(g), expected);
    }
}

// A back end that throws must not break the caller: the failure becomes an error line and no event
// is recorded. The device model logs its failure in a different form from the ad events, hence the
// separate text in the last case.
TEST(ZorvAnalysisManager, EverySendIsGuarded) {
    const struct {
        const char* label;
        Type type;
        std::function<void(ZorvAnalysisManager&)> send;
        const char* errorLine;
    } cases[] = {
        {"ad kind, SDK", Type::ANALYTICS_SDK, [](auto& m) { m.AdAnalysis(AdKind::REWARDED); },
         "analytics: sending the event \"ad_rewarded\" failed: offline"},
        {"ad kind, engine", Type::ENGINE_ANALYTICS, [](auto& m) { m.AdAnalysis(BannerKind::BANNER); },
         "analytics: sending the event \"Ads_Analysis\" failed: quota"},
        {"paid impression, SDK", Type::ANALYTICS_SDK, [](auto& m) { const auto i = Impression(); m.PaidAdAnalytics(&i); },
         "analytics: sending the event \"paid_ad_impressions_new\" failed: offline"},
        {"paid impression, engine", Type::ENGINE_ANALYTICS, [](auto& m) { const auto i = Impression(); m.PaidAdAnalytics(&i); },
         "analytics: sending the event \"paid_ad_impressions\" failed: quota"},
        {"device model", Type::NONE, [](auto& m) { m.SendDevicModel(); }, "Exception: offline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameWorld g;
        // Each back end fails with its own text, so the logged line also shows which of them was
        // tried: "offline" for the SDK, "quota" for the engine.
        g.analytics->sdk.SetSendFailure("offline");
        g.analytics->engineAnalytics.SetSendFailure("quota");
        ZorvAnalysisManager* m = AddManager(g, c.type);
        QuietLog quiet;
        EXPECT_NO_THROW(c.send(*m));
        EXPECT_TRUE(quiet.capture.ContainsError(c.errorLine));
        EXPECT_TRUE(Events(g).empty());
    }
}

// Creating a second manager replaces the instance without destroying the first. Once the second is
// destroyed the instance is empty and doesn't fall back to the first, which still exists, so
// callers must be ready for an empty one.
TEST(ZorvAnalysisManager, TheLastManagerCreatedIsTheInstance) {
    GameWorld g;
    ZorvAnalysisManager* first = AddManager(g, Type::ANALYTICS_SDK, "First");
    ZorvAnalysisManager* second = AddManager(g, Type::ANALYTICS_SDK, "Second");
    EXPECT_NE(first, second);
    EXPECT_EQ(ZorvAnalysisManager::Instance.Get(), second);
    g.world->Destroy(&second->gameObject());
    EXPECT_FALSE(ZorvAnalysisManager::Instance.Get());
}

// A value that was never stored reads as "0". Setting writes the text unchanged under the key made
// of "tROAS" and the given name, and it works with type NONE, as the store is independent of the
// back end.
TEST(ZorvAnalysisManager, AdValuesAreStoredTextsUnderTroasKeys) {
    GameWorld g;
    ZorvAnalysisManager* m = AddManager(g, Type::NONE);
    EXPECT_EQ(m->getAdValue("Interstitial"), "0");
    m->setAdValue("Interstitial", "0.42");
    EXPECT_EQ(g.store.GetString("tROASInterstitial"), "0.42");
    EXPECT_EQ(m->getAdValue("Interstitial"), "0.42");
}
