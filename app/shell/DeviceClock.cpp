/*
 * Wraps the process-wide platform clock and reads the two text forms that set or shift it. The
 * object holds no time itself: its constructor, Pass and Move all act on the static Clock, so a
 * second instance would share the same override. Both parsers write their result only after the
 * whole text has passed, so a refused text leaves the caller's value as it was.
 */
#include "shell/DeviceClock.h"

#include <cctype>
#include <cmath>

#include "shell/NumberText.h"

namespace app {

using platform::Clock;
using platform::DateTime;
using platform::TimeSpan;

DeviceClock::DeviceClock(std::optional<DateTime> now) {
    // The clock is the process's: a run starts from the real one or from its own start.
    Clock::ClearOverride();
    if (now) Clock::SetOverride(*now);
}

DeviceClock::~DeviceClock() {
    Clock::ClearOverride();
}

void DeviceClock::Pass(double seconds) {
    if (seconds > 0 && Clock::HasOverride()) Clock::Advance(TimeSpan::FromSeconds(seconds));
}

void DeviceClock::Move(TimeSpan by) {
    Clock::Advance(by);
}

bool DeviceClock::IsSet() const {
    return Clock::HasOverride();
}

DateTime DeviceClock::Now() const {
    return Clock::Now();
}

namespace {

// Exactly `digits` decimal digits at text[at].
bool Digits(const std::string& text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool DeviceClock::ParseDateTime(const std::string& text, DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Digits checks its own bounds, but the size test must stand before the direct reads of
    // text[4] and text[7].
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return false;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || text.size() < 16 || !Digits(text, 11, 2, h) ||
            text[13] != ':' || !Digits(text, 14, 2, mi))
            return false;
        // Lengths 17, 18 and above 19 are refused, so seconds are either absent or two full
        // digits.
        if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !Digits(text, 17, 2, s)))
            return false;
    }
    // The month is tested before DaysInMonth is asked about it. 2023-02-29 ends here, as day 29 of
    // 28.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59)
        return false;
    out = DateTime(y, mo, d, h, mi, s);
    return true;
}

bool DeviceClock::ParseShift(const std::string& text, TimeSpan& out) {
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return false;
    const double sign = text[0] == '-' ? -1.0 : 1.0;
    double seconds = 0;
    std::size_t i = 1;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
            ++end;
        double n = 0;
        // "+1h30" fails in its second round: the digits run to the end of the text and no unit
        // follows.
        if (end == i || end >= text.size() || !ParseFiniteDouble(text.substr(i, end - i), n)) return false;
        switch (text[end]) {
            case 'd':
                seconds += n * 86400.0;
                break;
            case 'h':
                seconds += n * 3600.0;
                break;
            case 'm':
                seconds += n * 60.0;
                break;
            case 's':
                seconds += n;
                break;
            default:
                return false;
        }
        i = end + 1;
    }
    // Units add up, so "+1h30m" is 3600 + 1800 = 5400 s. The negated test also refuses a NaN.
    if (!(seconds <= 10000.0 * 86400.0)) return false;
    out = TimeSpan::FromSeconds(sign * seconds);
    return true;
}

}  // namespace app
