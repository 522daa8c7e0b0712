#include <gtest/gtest.h>

#include "engine/time/LocalDateTime.h"
#include "engine/time/Time.h"

namespace {

using engine::LocalDateTime;

TEST(LocalDateTime, ReadsBackWhatItWrites) {
    const char* texts[] = {"2000-01-01 00:00:00", "2024-02-29 23:59:59", "1969-12-31 12:00:00", "2027-03-28 02:30:00"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto t = engine::ParseLocalDateTime(text, engine::kDateTimePattern);
        ASSERT_TRUE(t);
        EXPECT_EQ(engine::FormatLocalDateTime(*t, engine::kDateTimePattern), text);
    }
    const auto t = engine::ParseLocalDateTime("2026/12/30 05:04:03", "yyyy/MM/dd HH:mm:ss");
    ASSERT_TRUE(t);
    EXPECT_EQ(engine::FormatLocalDateTime(*t, engine::kDatePattern), "2026-12-30");
}

TEST(LocalDateTime, RefusesTextThatIsNotADateInThePattern) {
    const char* texts[] = {"", "30/12/2026", "2026-13-01", "2023-02-29", "2026-12-30 24:00:00", "2026-12-30 10:00",
                           "2026-12-30 10:00:00x", "2026-1-05 10:00:00", "abcd-ef-gh 10:00:00"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::ParseLocalDateTime(text, engine::kDateTimePattern));
    }
}

TEST(LocalDateTime, DayDifferencesCountMidnightsNotWholeDays) {
    const struct {
        const char* from;
        const char* to;
        std::int64_t days;
    } cases[] = {
        {"2026-12-30 23:59:59", "2026-12-31 00:00:01", 1},  // two seconds, one calendar day
        {"2026-12-30 00:00:00", "2026-12-30 23:59:59", 0},
        {"2026-12-31 12:00:00", "2027-01-02 01:00:00", 2},
        {"2024-02-28 08:00:00", "2024-03-01 08:00:00", 2},
        {"1969-12-31 23:00:00", "1970-01-01 01:00:00", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const auto a = engine::ParseLocalDateTime(c.from, engine::kDateTimePattern);
        const auto b = engine::ParseLocalDateTime(c.to, engine::kDateTimePattern);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->Day() - a->Day(), c.days);
    }
}

TEST(LocalDateTime, TheLocalClockAdvancesWithRealTimeWhateverTheTimeScale) {
    engine::Time time;
    time.SetLocalStart(*engine::ParseLocalDateTime("2026-12-30 23:59:58", engine::kDateTimePattern));
    time.SetTimeScale(0);
    for (int i = 0; i < 150; ++i) time.BeginFrame(1.0 / 60);
    EXPECT_EQ(engine::FormatLocalDateTime(time.localNow(), engine::kDateTimePattern), "2026-12-31 00:00:00");
}

}  // namespace
