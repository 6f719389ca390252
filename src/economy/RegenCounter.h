#pragma once
#include <cstdint>
#include <string>

#include "platform/DateTime.h"

// The rules the two play counters share (energy and skip tickets): up to 20 points, one more
// every 900 s of wall-clock time counted from a stored last-regeneration time, also while the
// game is closed, and a notification planned for the moment the counter is full again.
//
// The clock restarts at now whenever a spend takes the count from 20 or more to below 20, so the
// next point is always 900 s away and a counter that sat full never refills at once. A device
// clock set back before the last regeneration grants nothing, and the countdown shows more than a
// point until the clock passes the stored time again: setting the clock back and then forward
// gains nothing.
class RegenCounter {
public:
    static constexpr int MAX = 20;
    static constexpr float regenTime = 900.0f;

    virtual ~RegenCounter() = default;

    platform::DateTime _nextRegenTime;
    platform::DateTime _lastRegenTime;  // the moment from which the next point is counted

    // Seconds from now to the next point (negative when it is due).
    float timerSec() const;
    // Whole seconds from the last regeneration to now, held within the int32 range.
    std::int64_t ElapsedSeconds() const;

    // Where a counter keeps its count and clock, and how it announces being full again.
    struct Storage {
        int (*storedCount)();
        void (*storeCount)(int count);
        platform::DateTime (*storedLastRegen)();  // stores now when missing
        void (*storeLastRegen)(platform::DateTime time);
        void (*deleteLastRegen)();
        void (*planFullNotif)(double seconds);
        void (*cancelFullNotif)();
        bool logs;  // energy tells its steps in log lines, tickets do not
    };

    // Re-plans (or withdraws) the full notification from the stored count.
    void TryStartNotif();

    // The clock as it stands, for a give-back and a spend that cancel out (a free quick loot): the
    // grant may fill the counter, and the spend from full would restart the clock.
    struct ClockState {
        platform::DateTime last, next;
        bool running = false;  // below full: the clock counts
    };
    ClockState SaveClock();
    // Puts the clock back as it was when the count is below full again (stored, plan re-made).
    void RestoreClock(const ClockState& state);

protected:
    virtual const Storage& Stored() const = 0;
    virtual int& Count() = 0;
    // The counter's widget, after every change of the count.
    virtual void RefreshWidget() = 0;

    // The start: the stored count, then the clock and the offline catch-up unless full.
    void StartCounter();
    // Each frame: the point that has fallen due.
    void UpdateCounter();
    // Back from the background: the clock reloaded; the next frame catches up.
    void ReloadClock();
    // The device's resume reloads the clock while watched (from OnEnable to OnDisable).
    void WatchResume();
    void UnwatchResume();
    // count + regen, held within 0..max(count, 20) when hasLimit (a grant stops at 20 but never
    // lowers a count above it); stored, widget refreshed, notification re-planned.
    void Recover(int regen, bool hasLimit);
    // count - spent (no floor); stored; the clock restarts when the count leaves full.
    void Spend(int spent);

private:
    void Log(const std::string& line) const;
    void RestartClock();
    void Regenerate(std::int64_t elapsed);
};
