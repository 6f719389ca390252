#pragma once
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"

// The login streak of the free daily draw: one more for each calendar day the player comes back
// (up to 20), one less for each day missed. Stored as "STREAKCOUNT" and "STREAKLAST"; it changes
// at most once a day, when its scene starts.
class GachaStreak : public engine::Component {
public:
    static constexpr int MAX_STORED_STREAK = 20;

    static engine::NewestInstance<GachaStreak> instance;

    int maxStreak = MAX_STORED_STREAK;               // not read
    std::vector<ItemAmountPair::Ptr> streakRewards;  // one per streak day

    void Awake() override;
    // The day's step: missed days taken off, then one added.
    void Start() override;

    static int GetStreak();
    // -1: the current streak. Day n's reward is entry n - 1; beyond the table, its last entry;
    // a streak of 0 or less (or no entries) has none.
    ItemAmountPair::Ptr GetStreakRewards(int streak) const;
    static void IncreamentStreak();
    static void DecrementStreak(int decrease);
    static void Reset();
    // The step Start takes, on the clock's today.
    static void UpdateStreak();
};
