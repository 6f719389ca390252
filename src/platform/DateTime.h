#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace platform {

// A span of time in 100-ns ticks.
struct TimeSpan {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    std::int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t t) : ticks(t) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan(t); }
    static TimeSpan FromMilliseconds(double ms) { return FromSeconds(ms / 1000.0); }
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / 10'000.0; }
    // Parts, truncated toward zero (a negative span has negative parts).
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks / 10'000) % 1000); }
    TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }
    // The invariant text form: "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    TimeSpan operator-() const { return TimeSpan(-ticks); }
    auto operator<=>(const TimeSpan&) const = default;
};

// A local date and time: 100-ns ticks since 0001-01-01 00:00, proleptic Gregorian.
// Saved as the tick count in decimal text.
struct DateTime {
    std::int64_t ticks = 0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t t) : ticks(t) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return DateTime(0); }
    bool IsZero() const { return ticks == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / 10'000) % 1000); }
    int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7); }  // 0 = Sunday
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(std::int64_t t) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }
    // Calendar months and years: the day is kept, or the month's last day when it is shorter;
    // the time of day is kept. Results beyond year 1..9999 saturate.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Decimal tick text, as records store dates.
    std::string ToTickText() const { return std::to_string(ticks); }
    // Garbage, empty or out-of-range text gives the zero date (never throws).
    static DateTime FromTickText(const std::string& text);
    static bool TryParseTickText(const std::string& text, DateTime& out);
    // "yyyy-MM-dd HH:mm:ss", for logs.
    std::string ToString() const;
    // The platform's default text of a date (English): "M/d/yyyy h:mm:ss AM".
    std::string ToDefaultString() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    TimeSpan operator-(DateTime o) const { return TimeSpan(ticks - o.ticks); }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.ticks); }
    auto operator<=>(const DateTime&) const = default;

    static constexpr std::int64_t MaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
};

// The device's local wall clock, with an override that tests set and move.
class Clock {
public:
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }
    static void SetOverride(DateTime now);
    static void Advance(TimeSpan by);  // moves the override (starting it at the real now if unset)
    static void ClearOverride();
    static bool HasOverride();
    // The real local time, ignoring any override.
    static DateTime RealNow();
};

}  // namespace platform
