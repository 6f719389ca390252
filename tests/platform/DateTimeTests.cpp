/*
 * Checks calendar dates, time spans and the clock against fixed values: tick counts, month
 * arithmetic at its limits and the printed texts. Values are built, moved and compared in place;
 * the clock test alone touches shared state, an override that it sets first and clears last.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"

using namespace platform;

TEST(DateTime, TicksMatchTheStoredFormat) {
    // A tick is 100 nanoseconds: 730,119 days from 1 January of year 1, times 864,000,000,000
    // ticks a day, give this number.
    EXPECT_EQ(DateTime(2000, 1, 1).ticks, 630822816000000000LL);
    DateTime d(2024, 2, 29, 23, 59, 1);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 23);
    EXPECT_EQ(d.Second(), 1);
    EXPECT_EQ(d.AddMinutes(2).Day(), 1);
    EXPECT_EQ(d.AddMinutes(2).Month(), 3);
    EXPECT_EQ(DateTime(2026, 12, 26).DayOfWeek(), 6);  // a Saturday
}

TEST(DateTime, GarbageTickTextIsTheZeroDate) {
    for (const char* text : {"", "abc", "12x", "-5", "99999999999999999999999", " "}) {
        EXPECT_TRUE(DateTime::FromTickText(text).IsZero()) << text;
    }
    EXPECT_EQ(DateTime::FromTickText("630822816000000000").Year(), 2000);
}

TEST(Clock, OverrideMovesBothWays) {
    Clock::SetOverride(DateTime(2026, 1, 1, 23, 59, 0));
    Clock::Advance(TimeSpan(0, 2, 0));
    EXPECT_EQ(Clock::Now().Day(), 2);
    // 2 January 00:01 less 24 hours is 1 January 00:01.
    Clock::Advance(-TimeSpan(24, 0, 0));
    EXPECT_EQ(Clock::Now().Day(), 1);
    EXPECT_EQ(Clock::Now().Month(), 1);
    Clock::ClearOverride();
    EXPECT_FALSE(Clock::HasOverride());
}

TEST(DateTime, CalendarMonthsAndTexts) {
    DateTime jan31(2025, 1, 31, 7, 5, 9);
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2025, 2, 28, 7, 5, 9));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(jan31.AddMonths(-2), DateTime(2024, 11, 30, 7, 5, 9));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Leaving the range does not wrap: before year 1 gives the zero date, past year 9999 the
    // largest tick.
    EXPECT_TRUE(DateTime(1, 1, 1).AddMonths(-1).IsZero());
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1).ticks, DateTime::MaxTicks);

    EXPECT_EQ(jan31.ToDefaultString(), "1/31/2025 7:05:09 AM");
    EXPECT_EQ(DateTime(2025, 6, 1, 0, 30, 0).ToDefaultString(), "6/1/2025 12:30:00 AM");
    EXPECT_EQ(DateTime(2025, 6, 1, 13, 0, 0).ToDefaultString(), "6/1/2025 1:00:00 PM");
    EXPECT_EQ(TimeSpan(1, 2, 3).ToString(), "01:02:03");
    // 1.5 ms is 15,000 ticks, so the fraction needs seven digits.
    EXPECT_EQ((TimeSpan::FromDays(2) + TimeSpan::FromMilliseconds(1.5)).ToString(), "2.00:00:00.0015000");
    EXPECT_EQ((-TimeSpan(0, 0, 5)).ToString(), "-00:00:05");
}
