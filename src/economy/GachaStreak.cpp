/*
 * Keeps the daily streak in the save data, so the methods that change it are static and work
 * without an object, while the component supplies the reward table. Start compares the saved date
 * with today's. Each write stores the count together with a new date, which makes a second start
 * on the same day do nothing.
 */
#include "economy/GachaStreak.h"

#include <algorithm>

#include "core/save/DataManager.h"
#include "platform/DateTime.h"

engine::NewestInstance<GachaStreak> GachaStreak::instance;

void GachaStreak::Awake() {
    instance.Claim(this);
}

void GachaStreak::Start() {
    UpdateStreak();
}

// With the last date on day 10 and today on day 13, yesterday is day 12: two days come off and one
// is added, so a streak of 5 becomes 4.
void GachaStreak::UpdateStreak() {
    const platform::DateTime last = DataManager::GetLastGachaStreakDate().Date();
    const platform::DateTime today = platform::Clock::Today();
    if (last == today) return;
    const platform::DateTime yesterday = today.AddDays(-1);
    if (last < yesterday) DecrementStreak((yesterday - last).Days());
    IncreamentStreak();
}

int GachaStreak::GetStreak() {
    return DataManager::GetGachaStreak();
}

ItemAmountPair::Ptr GachaStreak::GetStreakRewards(int streak) const {
    if (streak == -1) streak = GetStreak();
    const int index = std::min(streak, static_cast<int>(streakRewards.size())) - 1;
    if (index < 0) return nullptr;
    return streakRewards[static_cast<std::size_t>(index)];
}

void GachaStreak::IncreamentStreak() {
    DataManager::SaveGachaStreak(std::clamp(GetStreak() + 1, 1, MAX_STORED_STREAK));
    DataManager::SaveLastGachaStreakDate(platform::Clock::Now());
}

void GachaStreak::DecrementStreak(int decrease) {
    DataManager::SaveGachaStreak(std::clamp(GetStreak() - decrease, 0, MAX_STORED_STREAK));
    DataManager::SaveLastGachaStreakDate(platform::Clock::Now());
}

void GachaStreak::Reset() {
    DataManager::SaveGachaStreak(1);
    DataManager::SaveLastGachaStreakDate(platform::Clock::Now());
}
