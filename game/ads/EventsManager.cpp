/*
 * Turns game reports into analytics events and keeps the install date that the day count and the
 * first-open event depend on. Start works out the day count, reports it and stamps the session
 * start; OnDestroy closes the session and reports its length. The sending methods first test
 * isInitialized, then look up the SDK and send inside Guarded. The install date lives in the
 * key-value store, so it outlasts the run, while m_firstLaunch holds for this run only.
 */
#include "game/ads/EventsManager.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/store/KeyValueStore.h"
#include "game/Services.h"
#include "game/progress/GameConstants.h"
#include "game/progress/ServiceRegistration.h"

namespace game {
namespace {

using Days = std::chrono::sys_days;

// Runs send and turns a std::exception into a log line, so failed analytics don't interrupt the
// caller's gameplay code. The SDK lookup belongs inside send too, because it can throw.
template <class Send>
void Guarded(std::string_view event, Send&& send) {
    try {
        send();
    } catch (const std::exception& e) {
        engine::Log::Info("EventsManager: logging the event \"" + std::string(event) + "\" failed: " + e.what());
    }
}

// Throws instead of returning null, so a missing SDK is handled like a failed send and callers
// need no check of their own.
engine::AnalyticsSdk& Sdk(engine::World& world) {
    if (auto* sdk = Find<engine::AnalyticsSdk>(world)) return *sdk;
    throw engine::AnalyticsError("this world has no analytics SDK");
}

struct LocalNow {
    std::chrono::year_month_day date;
    std::int64_t secondsOfDay = 0;
};

// Date and seconds come from a single clock reading, so they cannot disagree around midnight.
// tm_year counts from 1900 and tm_mon from 0, hence the offsets: tm_mon 2 becomes month 3.
LocalNow Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                        std::chrono::day{static_cast<unsigned>(local.tm_mday)}},
            local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

// "yyyy-MM-dd" exactly, and a real date.
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
    // The length test comes first, since it makes the fixed positions read below valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + from;
        const char* last = first + length;
        const auto r = std::from_chars(first, last, value);
        // from_chars may stop early or accept a minus sign, so "1x" is refused by the end-pointer
        // test and "-123" as a year by the sign test.
        if (r.ec != std::errc() || r.ptr != last || *first == '+' || *first == '-') return std::nullopt;
        return value;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                           std::chrono::day{static_cast<unsigned>(*d)}};
    // Catches numbers that parse but name no day, such as month 13 or 30 February.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string FormatDate(const std::chrono::year_month_day& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The shortest text that reads back as the same number, with a dot whatever the locale.
std::string NumberText(float value) {
    // 32 characters hold the shortest form of any float, so the result's error code is not tested.
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

}  // namespace

EventsManager& EventsManager::Instance() { return Placeholders<EventsManager>::InstanceOf(instance); }

void EventsManager::Awake() {
    world().KeepAcrossScenes(&gameObject());
    RegisterOrDestroySelf(*this, instance);
}

// The day count comes first because it also stores the install date and sets m_firstLaunch. The
// day event goes out only if the analytics became ready before this point.
void EventsManager::Start() {
    daysSinceInstallation = CalculateDaysSinceInstallation();
    SendDayAnalysisEvent(daysSinceInstallation);
    StartSession();
}

void EventsManager::OnDestroy() { EndSession(); }

void EventsManager::OnAnalyticsReady() { isInitialized = true; }

void EventsManager::LogLevelEvents(LevelState state) {
    if (!isInitialized) return;
    Guarded("Levels", [&] {
        // The level travels as text: winning level 7 sends "Level_Win" with "7". Upgrade and shop
        // events send their numbers as integers instead.
        Sdk(world()).LogEvent("Levels", engine::EnumToString(state), std::to_string(GameConstants::GetCurrentLevel()));
    });
}

void EventsManager::LogUpgradeEvents(UpgradesType type, int level) {
    if (!isInitialized) return;
    Guarded("Upgrades", [&] { Sdk(world()).LogEvent("Upgrades", engine::EnumToString(type), std::int64_t{level}); });
}

void EventsManager::LogRewardedEvents(RewardTypes type, MenuState state) {
    if (!isInitialized) return;
    Guarded("Rewarded_Items", [&] {
        // The menu state is the parameter name and the reward its value, so a clicked magnet offer
        // sends "Clicked" with "Magnet".
        Sdk(world()).LogEvent("Rewarded_Items", engine::EnumToString(state), engine::EnumToString(type));
    });
}

void EventsManager::LogShopSkinEvents(int skinNumber) {
    if (!isInitialized) return;
    Guarded("Shop", [&] { Sdk(world()).LogEvent("Shop", "Skins", std::int64_t{skinNumber}); });
}

void EventsManager::LogShopWeaponEvents(int weaponNumber) {
    if (!isInitialized) return;
    Guarded("Shop", [&] { Sdk(world()).LogEvent("Shop", "Weapons", std::int64_t{weaponNumber}); });
}

void EventsManager::LogFirstOpenEvent() {
    // The ready test precedes the clearing of the flag, so a call made too early leaves first-open
    // available for a later one.
    if (!isInitialized || !m_firstLaunch) return;
    // Cleared before the send, so a send that fails is not tried again.
    m_firstLaunch = false;
    Guarded("Quagmora_FirstOpen", [&] { Sdk(world()).LogEvent("Quagmora_FirstOpen"); });
}

void EventsManager::LogGameVersionOpenEvent() {
    if (!isInitialized) return;
    Guarded("Quagmora_GameVersion", [&] { Sdk(world()).LogEvent("Quagmora_GameVersion", "Version", gameversion); });
}

int EventsManager::CalculateDaysSinceInstallation() {
    engine::KeyValueStore& store = GameConstants::Store();
    const LocalNow now = Now();
    if (store.Has(kInstallDateKey)) {
        const std::string text = store.GetString(kInstallDateKey);
        if (const auto installed = ParseDate(text)) {
            // The install day counts from its midnight. Installed two days ago and read at 06:00:
            // 2 * 86400 + 21600 = 194400 seconds, which gives 2. A stored date one day ahead, as
            // after the clock is set back, gives -64800 seconds and truncates to 0; two days ahead
            // gives -1.
            const std::int64_t seconds =
                (Days(now.date) - Days(*installed)).count() * std::int64_t{86400} + now.secondsOfDay;
            const int days = static_cast<int>(seconds / 86400);  // truncates toward zero
            engine::Log::Info("Days:" + std::to_string(days));
            return days;
        }
        // m_firstLaunch stays false here: an unreadable date still shows an earlier launch, so it
        // does not bring first-open back.
        engine::Log::Error("EventsManager: the stored \"" + std::string(kInstallDateKey) + "\" \"" + text +
                           "\" is not a yyyy-MM-dd date; it is rewritten as today, " + FormatDate(now.date) +
                           ", and the day count is 0");
    } else {
        // Only a missing key marks the first launch. The flag must be set in this run, since the
        // date stored below makes the next run take the other branch.
        m_firstLaunch = true;
    }
    store.SetString(kInstallDateKey, FormatDate(now.date));
    return 0;
}

void EventsManager::SendDayAnalysisEvent(int dayValue) {
    if (!isInitialized) return;
    Guarded("Day_Analysis", [&] { Sdk(world()).LogEvent("Day_Analysis", kDaysParameter, std::to_string(dayValue)); });
}

// Calling this again moves the start, so the next EndSession measures from the latest call.
void EventsManager::StartSession() { sessionStartTime = static_cast<float>(world().time().time()); }

// The start time is left as it is, so a second call without a new StartSession reports a longer
// span from the same start.
void EventsManager::EndSession() {
    sessionEndTime = static_cast<float>(world().time().time());
    SendUserSessionEvent(sessionEndTime - sessionStartTime);
}

void EventsManager::SendUserSessionEvent(float sessionDuration) {
    if (!isInitialized) return;
    // The length is sent as text in seconds of the scaled game clock: a start at 2 and an end at
    // 14.5 send "12.5".
    Guarded("User_Session",
            [&] { Sdk(world()).LogEvent("User_Session", "SessionPlayed", NumberText(sessionDuration)); });
}

void EventsManager::Fields(engine::FieldVisitor& v) { engine::Field(v, "gameversion", gameversion); }

void EventsManager::Methods(engine::MethodVisitor& m) {
    m.Method("OnAnalyticsReady", [this] { OnAnalyticsReady(); });
    m.Method("LogFirstOpenEvent", [this] { LogFirstOpenEvent(); });
    m.Method("LogGameVersionOpenEvent", [this] { LogGameVersionOpenEvent(); });
    m.Method("LogShopSkinEvents", [this](int skinNumber) { LogShopSkinEvents(skinNumber); });
    m.Method("LogShopWeaponEvents", [this](int weaponNumber) { LogShopWeaponEvents(weaponNumber); });
    m.Method("LogBossKilledEvents", [this] { LogBossKilledEvents(); });
    m.Method("LogClaimSkinRWEvents", [this](int skinNumber) { LogClaimSkinRWEvents(skinNumber); });
    m.Method("StartSession", [this] { StartSession(); });
    m.Method("EndSession", [this] { EndSession(); });
}

}  // namespace game
