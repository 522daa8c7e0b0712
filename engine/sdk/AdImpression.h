#pragma once
// AdImpression: the ad-mediation SDK's record of one paid ad impression, as its impression event
// delivers it. Revenue is in US dollars and may be missing.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AdImpression {
    // The name analytics reports for the mediation platform that serves the ads.
    static constexpr std::string_view kMediationPlatform = "AdMediation";

    std::string adUnit;        // the ad format ("interstitial", "rewarded_video", "banner")
    std::string country;       // the viewer's country code
    std::string adNetwork;     // the network that filled the impression
    std::string instanceName;  // the network instance that served it
    std::optional<double> revenue;
    std::string precision;     // how exact the revenue is ("BID", "RATE", ...)
};

}  // namespace engine
