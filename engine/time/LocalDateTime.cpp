/*
 * Converts between calendar fields, pattern text and a count of seconds on a clock without a time
 * zone. Parsing collects six fields and passes them to MakeLocalDateTime, the one place their
 * ranges are checked; formatting splits the seconds back into the same six fields. Both walk the
 * pattern with one token table, whose order ties each token to its field.
 */
#include "engine/time/LocalDateTime.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the year's end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives era -1
    // and yoe 399, not era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 + 0 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month, day, hour, minute, second;
};

Civil CivilFromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Keeps the time of day non-negative before the epoch: -1 second becomes day -1, 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the era's final
    // day: 146096 yields year 399 instead of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

struct Token {
    std::string_view text;
    int width;
};
// Order must match fields, values and MakeLocalDateTime's parameters. Matching is case-sensitive,
// which separates MM (month) from mm (minute).
constexpr std::array<Token, 6> kTokens = {{{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}}};

}  // namespace

std::int64_t LocalDateTime::Day() const {
    // Rounds down, not toward zero: -1 and -86400 both give day -1, and -86401 gives -2.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

std::optional<LocalDateTime> MakeLocalDateTime(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth uses it as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return LocalDateTime{DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second};
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text, std::string_view pattern) {
    // Fields the pattern omits keep these values, so "HH:mm" yields a time on 1970-01-01.
    int fields[6] = {1970, 1, 1, 0, 0, 0};
    std::size_t at = 0;
    for (std::size_t p = 0; p < pattern.size();) {
        bool matched = false;
        for (std::size_t t = 0; t < kTokens.size(); ++t) {
            const Token& token = kTokens[t];
            if (pattern.substr(p, token.text.size()) != token.text) continue;
            if (at + static_cast<std::size_t>(token.width) > text.size()) return std::nullopt;
            int value = 0;
            for (int i = 0; i < token.width; ++i) {
                const char c = text[at + static_cast<std::size_t>(i)];
                if (c < '0' || c > '9') return std::nullopt;
                value = value * 10 + (c - '0');
            }
            fields[t] = value;
            at += static_cast<std::size_t>(token.width);
            p += token.text.size();
            matched = true;
            break;
        }
        if (matched) continue;
        if (at >= text.size() || text[at] != pattern[p]) return std::nullopt;
        ++at;
        ++p;
    }
    // Leftover text after the pattern ends is a failure.
    if (at != text.size()) return std::nullopt;
    return MakeLocalDateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

std::string FormatLocalDateTime(LocalDateTime time, std::string_view pattern) {
    const Civil c = CivilFromSeconds(time.seconds);
    const long long values[6] = {c.year, c.month, c.day, c.hour, c.minute, c.second};
    std::string out;
    for (std::size_t p = 0; p < pattern.size();) {
        bool matched = false;
        for (std::size_t t = 0; t < kTokens.size(); ++t) {
            const Token& token = kTokens[t];
            if (pattern.substr(p, token.text.size()) != token.text) continue;
            char digits[24];
            // The width is a minimum: year 7 prints as 0007, while 12345 keeps all five digits.
            std::snprintf(digits, sizeof digits, "%0*lld", token.width, values[t]);
            out += digits;
            p += token.text.size();
            matched = true;
            break;
        }
        if (!matched) out += pattern[p++];
    }
    return out;
}

LocalDateTime MachineLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second (60) is held at 59, since MakeLocalDateTime would reject it.
    return MakeLocalDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec > 59 ? 59 : local.tm_sec)
        .value_or(LocalDateTime{});
}

}  // namespace engine
