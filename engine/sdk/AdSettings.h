#pragma once
// AdSettings: what the ads need that belongs to the account, not the code: the mediation app key,
// the app-open ad unit ids to load (in order) and the player's consent answer. Read once at start
// from the optional settings.json in the data directory; each missing field keeps its default, and
// a bad file or field is named in one error line and its default used. The key is never logged.
// A world service (AdStandIns sets it); the ad controller passes the key and consent to the SDK,
// the app-open manager loads the ids.
//
// settings.json: {"mediationAppKey": "...", "appOpenAdUnitIds": ["..."], "consentGiven": true}
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AdSettings {
    static constexpr std::string_view kFileName = "settings.json";
    static constexpr std::string_view kPlaceholderAppKey = "YOUR_MEDIATION_APP_KEY";
    static constexpr std::string_view kTestAppOpenUnitId = "test-app-open-unit";

    std::string mediationAppKey = std::string(kPlaceholderAppKey);
    std::vector<std::string> appOpenAdUnitIds = {std::string(kTestAppOpenUnitId)};
    bool consentGiven = true;
};

// Reads dataDir/settings.json; no file: the defaults, silently.
AdSettings LoadAdSettings(std::string_view dataDir);
// The same from a text already read; source names it in error lines.
AdSettings ParseAdSettings(std::string_view text, std::string_view source);

}  // namespace engine
