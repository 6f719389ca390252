#pragma once
#include <cstdint>

#include "platform/DateTime.h"

// The rules the two play counters share (energy and skip tickets): up to 20 points, one more
// every 900 s of wall-clock time counted from a stored last-regeneration time, also while the
// game is closed, and a notification planned for the moment the counter is full again.
//
// The clock restarts at now whenever a spend takes the count from 20 or more to below 20, so the
// next point is always 900 s away and a counter that sat full never refills at once. A device
// clock set back before the last regeneration grants nothing and restarts the clock at the new
// now, so the countdown never shows more than 15 minutes.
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

protected:
    // The counter's own count and stored keys.
    virtual int& Count() = 0;
    virtual int StoredCount() const = 0;
    virtual void StoreCount(int count) = 0;
    virtual platform::DateTime StoredLastRegen() const = 0;  // stores now when missing
    virtual void StoreLastRegen(platform::DateTime time) = 0;
    virtual void DeleteLastRegen() = 0;
    virtual void PlanFullNotif(double seconds) = 0;
    virtual void CancelFullNotif() = 0;
    // The counter's widget, after every change of the count.
    virtual void RefreshWidget() = 0;
    virtual void Log(const std::string& /*line*/) {}

    // The start: the stored count, then the clock and the offline catch-up unless full.
    void StartCounter();
    // Each frame: the point that has fallen due.
    void UpdateCounter();
    // Back from the background: the clock reloaded; the next frame catches up.
    void ReloadClock();
    // count + regen, clamped to 0..20 when hasLimit; stored, widget refreshed, notification re-planned.
    void Recover(int regen, bool hasLimit);
    // count - spent (no floor); stored; the clock restarts when the count leaves full.
    void Spend(int spent);
    // Re-plans (or withdraws) the full notification from the stored count.
    void TryStartNotif();

private:
    void RestartClock();
    void Regenerate(std::int64_t elapsed);
    // A clock set back before the last regeneration.
    bool ClockWentBack() const;
};
