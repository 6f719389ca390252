#pragma once
#include <optional>
#include <string>

#include "platform/DateTime.h"

namespace app {

// The device's wall clock as the game reads it (platform::Clock::Now): the real clock, until a
// run sets it with --now or moves it with an input script's `clock` line. From then on it is
// the clock's override, and it runs on with the frames (headless: the fixed frame time, so a
// run's clock agrees with its game time; the window: the real time that passed, background
// included), so energy, daily quests and cooldowns see time pass as on a phone.
class DeviceClock {
public:
    // Starts the run's clock: at `now` when given; else the real clock stays (no override).
    explicit DeviceClock(std::optional<platform::DateTime> now = std::nullopt);
    ~DeviceClock();  // the real clock again
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    // Time passed: moves a set clock on; the real clock needs nothing.
    void Pass(double seconds);
    // Moves the clock by `by` (a set clock from where it is, the real one from the real now).
    void Move(platform::TimeSpan by);
    bool IsSet() const;
    platform::DateTime Now() const;

    // "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" (a 'T' may stand for the blank) or "yyyy-MM-dd"
    // (midnight): the --now value. False for any other text or a date that does not exist.
    static bool ParseDateTime(const std::string& text, platform::DateTime& out);
    // A signed span: "+8h", "+30m", "+90s", "-2d", "+1h30m", "+1.5h"; one or more whole or
    // decimal numbers each followed by d, h, m or s, after a sign that must be there. False
    // for anything else, and for spans beyond 10000 days.
    static bool ParseShift(const std::string& text, platform::TimeSpan& out);
};

}  // namespace app
