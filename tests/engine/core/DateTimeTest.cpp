/*
 * Pins down calendar arithmetic, the clamping of out-of-range values to the years 1 to 9999, and
 * the exact match that parsing demands between text and pattern.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    EXPECT_EQ(DateTime(1, 1, 1).ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime(2001, 9, 9, 1, 46, 40).unixSeconds(), 1'000'000'000);

    const DateTime leapDay(2024, 2, 29, 23, 59, 58);
    // 29 February is day 31 + 29 = 60, and in 2024 a Thursday, numbered 4.
    EXPECT_EQ(leapDay.dayOfYear(), 60);
    EXPECT_EQ(leapDay.dayOfWeek(), 4);
    EXPECT_EQ(leapDay.plusSeconds(2), DateTime(2024, 3, 1));
    // 2025 has no 29 February, so the day falls back to the 28th and the time of day stays.
    EXPECT_EQ(leapDay.plusYears(1), DateTime(2025, 2, 28, 23, 59, 58));
    EXPECT_EQ(leapDay.plusMonths(-3).date(), DateTime(2023, 11, 29));
    EXPECT_EQ((DateTime(2024, 3, 2) - leapDay.date()).inHours(), 48);
}

TEST(DateTime, DamagedStoredValuesClampInsteadOfOverflowing) {
    EXPECT_EQ(DateTime::fromTicks(-5).ticks(), 0);
    EXPECT_EQ(DateTime::fromUnixSeconds(INT64_MAX).year(), 9999);
    EXPECT_EQ(DateTime(2024, 1, 1).plusDays(1e300).format("yyyy-MM-dd HH:mm:ss"), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime(2024, 1, 1).plusDays(-1e300).ticks(), 0);
}

TEST(DateTime, FormatsAndParsesExactly) {
    const DateTime time = DateTime(2025, 3, 7, 4, 5, 6) + Duration::fromMilliseconds(89);
    EXPECT_EQ(time.format("yyyyMMdd_HHmmss_fff"), "20250307_040506_089");
    // Quoted text is copied as it stands; unquoted, the d of dom would be read as a day.
    EXPECT_EQ(time.format("d/M/yy 'dom' HH:mm"), "7/3/25 dom 04:05");
    EXPECT_EQ(DateTime::parse("20250307_040506_089", "yyyyMMdd_HHmmss_fff"), time);
    // 2025 is no leap year, so its 29 February is refused and not rolled into March. A missing
    // zero, a trailing space or another separator fails too.
    for (const char* bad : {"", "2025-02-29", "2025-13-01", "2025-3-07", "2025-03-07 ", "0000-01-01", "2025/03/07"})
        EXPECT_FALSE(DateTime::parse(bad, "yyyy-MM-dd")) << bad;
}

} // namespace
} // namespace engine
