/*
 * Describes the component to the engine's visitors: one named field, and a table that lets data
 * call its hooks by name.
 */
#include "game/ads/AnalyticsManager.h"

namespace game {

// The quoted name is what the visitor sees; renaming the member alone leaves it unchanged, and
// changing the text breaks data that uses the old name.
void AnalyticsManager::Fields(engine::FieldVisitor& v) { engine::Field(v, "TimeSpentAnalytics", TimeSpentAnalytics); }

void AnalyticsManager::Methods(engine::MethodVisitor& m) {
    // The hooks a button or event can name: those with no argument or one.
    m.Method("MoreGamesQuit", [this] { MoreGamesQuit(); });
    // The lambdas here hold a bare this pointer, so a copy kept after this call must not be run
    // once the component is gone.
    m.Method("MoreGamesCancel", [this] { MoreGamesCancel(); });
    m.Method("MoreGamesMore", [this] { MoreGamesMore(); });
    m.Method("PrivacyPolicyConsentYes", [this] { PrivacyPolicyConsentYes(); });
    m.Method("PrivacyPolicyConsentNo", [this] { PrivacyPolicyConsentNo(); });
    m.Method("PrivacyPolicyDocumentReading", [this] { PrivacyPolicyDocumentReading(); });
    // The lambda's parameter type fixes what argument the hook takes: text here, an int for
    // otherads and characterUnlock, a bool for InternetConnection. It has to agree with the method
    // it forwards to.
    m.Method("HouseAdsNameEvent", [this](const std::string& name) { HouseAdsNameEvent(name); });
    m.Method("otherads", [this](int adcompany) { otherads(adcompany); });
    m.Method("adsServed", [this](const std::string& type) { adsServed(type); });
    m.Method("currentVersion", [this] { currentVersion(); });
    m.Method("GameStartStatus", [this] { GameStartStatus(); });
    m.Method("userTimeSpent", [this] { userTimeSpent(); });
    m.Method("rateus", [this] { rateus(); });
    m.Method("moregames", [this] { moregames(); });
    m.Method("MatchesWon", [this] { MatchesWon(); });
    m.Method("MatchesLoss", [this] { MatchesLoss(); });
    m.Method("InternetConnection", [this](bool check) { InternetConnection(check); });
    m.Method("characterUnlock", [this](int characterId) { characterUnlock(characterId); });
    m.Method("AdsLoadStatus", [this](const std::string& loc) { AdsLoadStatus(loc); });
    m.Method("InHouseLoadStatus", [this](const std::string& loc) { InHouseLoadStatus(loc); });
    m.Method("languageSelect", [this](const std::string& lang) { languageSelect(lang); });
    m.Method("crossPromotionAnalysis", [this](const std::string& status) { crossPromotionAnalysis(status); });
}

}  // namespace game
