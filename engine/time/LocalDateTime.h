#pragma once
// LocalDateTime: a date and time as the player's clock shows it, to the second, with no time zone
// (seconds counted from 1970-01-01 00:00:00 on that clock). Stored and read as invariant text
// through a pattern of yyyy, MM, dd, HH, mm, ss and literal characters, whatever the machine's
// region says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    std::int64_t seconds = 0;

    // Calendar days since 1970-01-01: the difference of two is a count of midnights crossed.
    std::int64_t Day() const;
    friend auto operator<=>(LocalDateTime, LocalDateTime) = default;
};

// The date and time given by its fields; nullopt when one is out of range (month 13, 30 February).
std::optional<LocalDateTime> MakeLocalDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                                               int second = 0);
// Reads text written exactly in pattern (two-digit fields zero-padded); nullopt for anything else.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text, std::string_view pattern);
std::string FormatLocalDateTime(LocalDateTime time, std::string_view pattern);
// The machine's local clock now.
LocalDateTime MachineLocalNow();

inline constexpr std::string_view kDatePattern = "yyyy-MM-dd";
inline constexpr std::string_view kDateTimePattern = "yyyy-MM-dd HH:mm:ss";

}  // namespace engine
