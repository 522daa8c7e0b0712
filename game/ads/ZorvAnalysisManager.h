#pragma once
// ZorvAnalysisManager: starts the analytics SDK and reports the ad layer's events (the kind of ad
// shown or loaded, the revenue of each paid impression, the device model) through one of two back
// ends, the analytics SDK or the engine's custom-event analytics. Start-up checks the SDK's
// dependencies asynchronously and raises OnAnalyticsInitialized when it has finished, which is what
// makes the game's event manager ready. The last manager created is Instance; it does not survive
// scene loads by itself. Every send is guarded: a failure is logged and dropped.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdImpression.h"

namespace game {

class ZorvAnalysisManager : public engine::Component {
    QM_COMPONENT(ZorvAnalysisManager)
public:
    enum class AnalyticsType { ENGINE_ANALYTICS = 0, ANALYTICS_SDK = 1, SOCIAL_SDK = 2, NONE = 3 };

    static inline engine::Ref<ZorvAnalysisManager> Instance;

    // Designer-set.
    AnalyticsType analyticsType = AnalyticsType::ENGINE_ANALYTICS;
    engine::Event OnAnalyticsInitialized;               // start-up finished, whatever the status
    engine::Event OnAnalyticsInitializedSuccessfully;  // the dependencies are all available
    bool sendAnalytics = true;                          // master switch; true again after start-up

    // The asynchronous start-up; runs before the first frame.
    engine::Routine initAnalyticsSdk();

    // Ad-kind events for the ad controller's kinds (AdController::AdType, ::BannerAdTypes), mapped
    // by the kind's value name; a kind without an event sends nothing.
    template <engine::NamedEnum AdKind>
    void AdAnalysis(AdKind kind) {
        if (!sendAnalytics) return;
        if (const auto name = AdKindEventName(engine::EnumToString(kind))) AdAnalysis(*name);
    }
    // One named ad event through the chosen back end.
    void AdAnalysis(const std::string& adType);
    // The event name of an ad kind's value name ("INTERSTITIAL" gives "ad_interstitial").
    static std::optional<std::string> AdKindEventName(std::string_view kindName);

    // The revenue of one paid impression; nullptr: no impression data.
    void PaidAdAnalytics(const engine::AdImpression* impressionData);
    void SendDevicModel();  // spelled so on purpose; bound to a designer-wired event

    void setAdValue(const std::string& str, const std::string& val);
    std::string getAdValue(const std::string& str) const;
    void initSocialSdk() {}
    void InitCallback() {}

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::ZorvAnalysisManager::AnalyticsType> {
    static constexpr engine::EnumName names[] = {
        {"ENGINE_ANALYTICS", 0}, {"ANALYTICS_SDK", 1}, {"SOCIAL_SDK", 2}, {"NONE", 3}};
};
