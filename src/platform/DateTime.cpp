/*
 * Does calendar arithmetic on a single 64-bit tick count and supplies the process-wide clock.
 * Year, month and day are not stored: Split works them out from the ticks on each call, and the
 * date constructor does the reverse through the same month tables. Adding ticks, seconds or months
 * saturates at the ends of years 1 to 9999 instead of wrapping. The clock functions share one
 * mutex-guarded optional override, which replaces the system time while it is set.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

namespace platform {
namespace {

// Entry m - 1 holds the days before month m, and entry 12 the whole year, so December's length
// needs no special case.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Days from 0001-01-01 to January 1 of the given year, counting leap days in the completed years
// only; year 1 gives 0.
std::int64_t DaysFromYearStart(int year) {
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

std::int64_t ClampTicks(std::int64_t t) {
    if (t < 0) return 0;
    if (t > DateTime::MaxTicks) return DateTime::MaxTicks;
    return t;
}

// Splits a tick count into year, month (1..12), day (1..31) and day of year (1..366).
void Split(std::int64_t ticks, int& year, int& month, int& day, int& dayOfYear) {
    std::int64_t n = ticks / TimeSpan::TicksPerDay;
    std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 is 4, so without the cap
    // December 31 of year 400 would land in a fifth century.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    // Same correction for the last day of a leap year: day 1460 of a 4-year block divides to 4 but
    // still belongs to its fourth year.
    if (y1 == 4) y1 = 3;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    n -= y1 * 365;
    dayOfYear = static_cast<int>(n + 1);
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 never guesses too late a month, since no month is longer than 31 days, so the
    // loop only has to step forward. February 29 has n = 59: the guess is month 2, 59 < 60 stops
    // the loop, and the day is 59 - 31 + 1 = 29.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m]) ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

// The mutex guards every access to the override; an empty override means real time.
struct ClockState {
    std::mutex mutex;
    std::optional<DateTime> override;
};
ClockState& State() {
    static ClockState s;
    return s;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(s * static_cast<double>(TicksPerSecond))));
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// An impossible date gives the zero date. The time parts are not range-checked but simply added,
// so a second of 60 runs into the next minute.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        ticks = 0;
        return;
    }
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    std::int64_t n = DaysFromYearStart(year) + days[month - 1] + day - 1;
    ticks = n * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond;
}

int DateTime::Year() const {
    int y, m, d, doy;
    Split(ticks, y, m, d, doy);
    return y;
}
int DateTime::Month() const {
    int y, m, d, doy;
    Split(ticks, y, m, d, doy);
    return m;
}
int DateTime::Day() const {
    int y, m, d, doy;
    Split(ticks, y, m, d, doy);
    return d;
}
int DateTime::DayOfYear() const {
    int y, m, d, doy;
    Split(ticks, y, m, d, doy);
    return doy;
}

DateTime DateTime::AddTicks(std::int64_t t) const {
    // Saturate instead of overflowing.
    if (t > 0 && ticks > MaxTicks - t) return DateTime(MaxTicks);
    if (t < 0 && ticks < -t) return DateTime(0);
    return DateTime(ClampTicks(ticks + t));
}

DateTime DateTime::AddSeconds(double s) const {
    double t = s * static_cast<double>(TimeSpan::TicksPerSecond);
    // Compared as doubles first, because llround has no defined result for a value that does not
    // fit its return type.
    if (t >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
    if (t <= -static_cast<double>(MaxTicks)) return DateTime(0);
    return AddTicks(static_cast<std::int64_t>(std::llround(t)));
}

// Accepts digits only, so a sign fails, as does blank text. On failure out is left untouched.
bool DateTime::TryParseTickText(const std::string& text, DateTime& out) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t end = text.size();
    while (end > i &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    if (i == end) return false;
    std::int64_t v = 0;
    for (size_t k = i; k < end; ++k) {
        char c = text[k];
        if (c < '0' || c > '9') return false;
        // Tests the limit before multiplying, so v never exceeds MaxTicks or overflows.
        if (v > (MaxTicks - (c - '0')) / 10) return false;
        v = v * 10 + (c - '0');
    }
    out = DateTime(v);
    return true;
}

// A failed parse looks the same as the text "0"; TryParseTickText tells them apart.
DateTime DateTime::FromTickText(const std::string& text) {
    DateTime d;
    if (!TryParseTickText(text, d)) return DateTime();
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d, doy;
    Split(ticks, y, m, d, doy);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d, doy;
    Split(ticks, y, m, d, doy);
    // Months are counted from zero so division splits them cleanly. January 31, 2024 plus one
    // month is 24289: year 2024, remainder 1, so February, with the day cut to 29.
    std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    std::int64_t ny = total / 12, nm = total % 12 + 1;
    if (total < 12) return DateTime(0);  // before year 1
    if (ny > 9999) return DateTime(MaxTicks);
    int year = static_cast<int>(ny), month = static_cast<int>(nm);
    int day = std::min(d, DaysInMonth(year, month));
    DateTime date(year, month, day);
    // The constructed date is midnight, so the original time of day is added back, fractions of a
    // second included.
    return DateTime(date.ticks + ticks % TimeSpan::TicksPerDay);
}

std::string DateTime::ToDefaultString() const {
    int y, m, d, doy;
    Split(ticks, y, m, d, doy);
    int h = Hour() % 12;
    // Hours 0 and 12 both show as 12 on a 12-hour clock.
    if (h == 0) h = 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", m, d, y, h, Minute(), Second(),
                  Hour() < 12 ? "AM" : "PM");
    return buf;
}

std::string TimeSpan::ToString() const {
    // Negating as unsigned keeps the magnitude right even for the smallest 64-bit value.
    std::uint64_t t = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    std::uint64_t days = t / TicksPerDay;
    unsigned h = static_cast<unsigned>(t / TicksPerHour % 24),
             mi = static_cast<unsigned>(t / TicksPerMinute % 60),
             se = static_cast<unsigned>(t / TicksPerSecond % 60),
             frac = static_cast<unsigned>(t % TicksPerSecond);
    char buf[64];
    int n = 0;
    if (ticks < 0) buf[n++] = '-';
    if (days > 0) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", h, mi, se);
    if (frac > 0) std::snprintf(buf + n, sizeof buf - n, ".%07u", frac);
    return buf;
}

DateTime Clock::RealNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    // The broken-down local time stops at whole seconds, so the microseconds come from the same
    // reading and become ticks at ten each.
    auto sub = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    DateTime d(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec);
    return d.AddTicks(sub * 10);
}

// RealNow takes no lock, so it can be called while this non-recursive mutex is held.
DateTime Clock::Now() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.override) return *s.override;
    return RealNow();
}

void Clock::SetOverride(DateTime now) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.override = now;
}

// Once started, the override stands still between calls, and moves saturate as in AddTicks.
void Clock::Advance(TimeSpan by) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.override) s.override = RealNow();
    s.override = s.override->Add(by);
}

void Clock::ClearOverride() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.override.reset();
}

bool Clock::HasOverride() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.override.has_value();
}

}  // namespace platform
