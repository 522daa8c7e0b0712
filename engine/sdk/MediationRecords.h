#pragma once
// MediationRecords: the records the ad-mediation SDK stand-in hands the game with its events (ad
// info, placement, error, impression data, offerwall credits) and the banner sizes and positions
// its calls take. The game's handlers log them through their ToString() text forms and read
// their fields; tests build them to drive a handler.
#include <map>
#include <optional>
#include <string>

#include "engine/sdk/AdImpression.h"

namespace engine {

// The ad an event is about.
struct AdInfo {
    std::string auctionId;
    std::string adUnit;        // "rewarded_video", "interstitial", "banner"
    std::string adNetwork;
    std::string instanceName;
    std::string country;
    std::optional<double> revenue;
    std::string precision;
    std::string ToString() const;
};

// Where a rewarded ad was shown and what it pays.
struct AdPlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
    std::string ToString() const;
};

// Why a load or show failed.
struct AdError {
    int code = 0;
    std::string description;
    std::string ToString() const;
};

// One paid impression, passed on to analytics as the AdImpression it is. allData() is the raw
// record text the SDK received.
struct ImpressionData : AdImpression {
    std::string allData() const;
    std::string ToString() const;
};

// Offerwall credits by key ("credits", "totalCredits", "totalCreditsFlag"); a value may be null.
using OfferwallCredits = std::map<std::string, std::optional<std::string>>;

// Banner sizes the SDK knows, or a custom width x height (dp) with an adaptive flag.
struct BannerSize {
    enum class Kind { Banner, RectangleBanner, Custom };
    Kind kind = Kind::Banner;
    int width = 320;
    int height = 50;
    bool adaptive = false;

    static BannerSize Standard() { return {Kind::Banner, 320, 50, false}; }
    static BannerSize MediumRectangle() { return {Kind::RectangleBanner, 300, 250, false}; }
    static BannerSize Custom(int width, int height, bool adaptive) { return {Kind::Custom, width, height, adaptive}; }
    friend bool operator==(const BannerSize&, const BannerSize&) = default;
};

// The banner's place on screen: top 1, bottom 2.
enum class BannerPosition { TOP = 1, BOTTOM = 2 };

}  // namespace engine
