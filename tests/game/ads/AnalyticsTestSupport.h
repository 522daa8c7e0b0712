#pragma once
// Small helpers shared by the analytics scene tests: today's date as the game stores it, and the
// events the world's analytics log holds.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsSdk.h"
#include "tests/support/GameWorld.h"

namespace analytics_test {

inline std::chrono::year_month_day Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

inline std::string DateText(std::chrono::year_month_day d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return text;
}

inline std::string DaysAgo(int days) {
    return DateText(std::chrono::year_month_day{std::chrono::sys_days(Today()) - std::chrono::days{days}});
}

inline const std::vector<engine::AnalyticsEvent>& Events(testing_support::GameWorld& g) { return g.analytics->log.events(); }

}  // namespace analytics_test
