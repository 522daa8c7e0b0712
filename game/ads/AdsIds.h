#pragma once
// AdsIds: the ad network's application id and three app-open unit ids, as constants. Nothing
// calls them: the ids the game uses come from settings.json in the data directory,
// so these hold placeholders and no account's real ids.
#include <string_view>

namespace game {

class AdsIds {
public:
    AdsIds() = delete;

    static std::string_view AppId() { return "placeholder-app-id"; }
    static std::string_view AppOpenHighId() { return "placeholder-app-open-high"; }
    static std::string_view AppOpenMediumId() { return "placeholder-app-open-medium"; }
    static std::string_view AppOpenLowId() { return "placeholder-app-open-low"; }
};

}  // namespace game
