/*
 * Turns elapsed wall-clock time into points while keeping the count, the stored base time and the
 * planned notification in step. The start and the frame update both measure the seconds since the
 * base and hand them to Regenerate, which grants whole points and moves the base by the same
 * number of intervals. Recover and Spend change the count directly. Each of these paths stores the
 * count before TryStartNotif, because the plan is computed from the stored count and not from the
 * one in memory.
 */
#include "economy/RegenCounter.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/util/Log.h"
#include "platform/Platform.h"

namespace {
using platform::Clock;
using platform::TimeSpan;

const TimeSpan kRegen = TimeSpan::FromSeconds(RegenCounter::regenTime);
}  // namespace

float RegenCounter::timerSec() const {
    return static_cast<float>((_nextRegenTime - Clock::Now()).TotalSeconds());
}

std::int64_t RegenCounter::ElapsedSeconds() const {
    // Integer division drops the fraction: 899.9 s counts as 899, which is still short of a point.
    // The result is negative when the clock stands before the base.
    const std::int64_t seconds = (Clock::Now() - _lastRegenTime).ticks / TimeSpan::TicksPerSecond;
    return std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

void RegenCounter::Log(const std::string& line) const {
    if (Stored().logs) engine::Log::Info(line);
}

void RegenCounter::RestartClock() {
    _lastRegenTime = Clock::Now();
    _nextRegenTime = _lastRegenTime + kRegen;
    Stored().storeLastRegen(_lastRegenTime);
}

void RegenCounter::ReloadClock() {
    _lastRegenTime = Stored().storedLastRegen();
    _nextRegenTime = _lastRegenTime + kRegen;
}

void RegenCounter::WatchResume() {
    // The callback holds this object's pointer, and the same pointer is its tag, so UnwatchResume
    // must run before the object goes away.
    platform::Platform::Device().ApplicationPause.Add(
        [this](bool paused) {
            if (paused) return;
            ReloadClock();
            Log("Elapsed sec: " + std::to_string(ElapsedSeconds()) +
                ", since time: " + _lastRegenTime.ToString());
        },
        this);
}

void RegenCounter::UnwatchResume() {
    platform::Platform::Device().ApplicationPause.RemoveTag(this);
}

void RegenCounter::StartCounter() {
    Count() = Stored().storedCount();
    Stored().storeCount(Count());
    RefreshWidget();
    Log("Starting Energy: " + std::to_string(Count()));
    // Leaves before ReloadClock: reading a missing base time stores now, and a full counter has
    // had its base deleted.
    if (Count() >= MAX) return;
    ReloadClock();
    Log("Last Regen " + _lastRegenTime.ToString());
    const std::int64_t elapsed = ElapsedSeconds();
    Log("Elapsed sec: " + std::to_string(elapsed) + ", since time: " + _lastRegenTime.ToString());
    // Also keeps a negative value out of Regenerate, where -1800 s would become -2 points.
    if (elapsed >= static_cast<std::int64_t>(regenTime)) Regenerate(elapsed);
}

void RegenCounter::UpdateCounter() {
    // A clock set back makes timerSec exceed a point: nothing is due until it passes the base.
    if (Count() >= MAX || timerSec() > 0) return;
    const std::int64_t elapsed = ElapsedSeconds();
    if (elapsed >= static_cast<std::int64_t>(regenTime)) Regenerate(elapsed);
}

// With 5 points and 2000 s elapsed, 2 points are granted and the base moves 1800 s. The other 200
// s stay counted, so the next point is 700 s away.
void RegenCounter::Regenerate(std::int64_t elapsed) {
    const std::int64_t points = elapsed / static_cast<std::int64_t>(regenTime);
    const int granted = static_cast<int>(std::min<std::int64_t>(points, MAX));
    // Without the re-plan: it follows the moved clock below.
    long long next = std::clamp<long long>(static_cast<long long>(Count()) + granted, 0, MAX);
    Count() = static_cast<int>(next);
    Log("Recovered Energy: " + std::to_string(granted) + " current Energy: " + std::to_string(Count()));
    RefreshWidget();
    Stored().storeCount(Count());
    if (Count() >= MAX) {
        Stored().deleteLastRegen();
    } else {
        _lastRegenTime = _lastRegenTime + TimeSpan(points * kRegen.ticks);
        _nextRegenTime = _lastRegenTime + kRegen;
        Stored().storeLastRegen(_lastRegenTime);
    }
    // Comes last because the plan reads both the stored count and the moved base.
    TryStartNotif();
}

// With the limit, 18 + 5 gives 20, while 25 + 5 stays 25. The clock is left alone, so a countdown
// already under way goes on.
void RegenCounter::Recover(int regen, bool hasLimit) {
    long long next = static_cast<long long>(Count()) + regen;
    // The cap stops a grant at 20; it never takes away what is held above it.
    if (hasLimit) next = std::clamp<long long>(next, 0, std::max<long long>(Count(), MAX));
    Count() = static_cast<int>(
        std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Log("Recovered Energy: " + std::to_string(regen) + " current Energy: " + std::to_string(Count()));
    RefreshWidget();
    Stored().storeCount(Count());
    TryStartNotif();
}

void RegenCounter::Spend(int spent) {
    const int old = Count();
    Count() = static_cast<int>(std::clamp<long long>(static_cast<long long>(old) - spent,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
    Stored().storeCount(Count());
    RefreshWidget();
    // Going from 20 to 19 restarts the clock, from 12 to 10 does not. It must precede the plan,
    // which counts from the new base.
    if (old >= MAX && Count() < MAX) RestartClock();
    TryStartNotif();
}

RegenCounter::ClockState RegenCounter::SaveClock() {
    return {_lastRegenTime, _nextRegenTime, Count() < MAX};
}

// Call it after both changes. At 18 points with 600 s left, an unlimited +5 and then -5 passes
// through full and restarts the clock; this brings the 600 s back.
void RegenCounter::RestoreClock(const ClockState& state) {
    if (!state.running || Count() >= MAX) return;
    _lastRegenTime = state.last;
    _nextRegenTime = state.next;
    Stored().storeLastRegen(_lastRegenTime);
    TryStartNotif();
}

void RegenCounter::TryStartNotif() {
    const int count = Stored().storedCount();
    if (count >= MAX) {
        Stored().cancelFullNotif();
        return;
    }
    Stored().storedLastRegen();
    // A stored count of 17 with a base of 10:00 is full after 3 x 900 s, at 10:45.
    const platform::DateTime full =
        _lastRegenTime + TimeSpan(static_cast<std::int64_t>(MAX - count) * kRegen.ticks);
    const platform::DateTime now = Clock::Now();
    if (full > now) Stored().planFullNotif((full - now).TotalSeconds());
}
