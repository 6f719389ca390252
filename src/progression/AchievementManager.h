#pragma once
#include <string>
#include <vector>

#include "core/rules/WeaknessTriangle.h"
#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// The achievement triggers (stored values: keep them).
enum class AchievementEvent {
    LIKE_FB = 0,
    SUBREDDIT = 1,
    RATE_STORE = 44,
    DEFEAT_MAYOR_EASY = 2,
    DEFEAT_MAYOR_HARD = 3,
    DEFEAT_CHOWKAT_EASY = 4,
    DEFEAT_CHOWKAT_HARD = 5,
    DEFEAT_CRIZY_EASY = 6,
    DEFEAT_CRIZY_HARD = 7,
    DEFEAT_TAONG_G_EASY = 8,
    DEFEAT_TAONG_G_HARD = 9,
    DEFEAT_GEN_BANTAY_EASY = 10,
    DEFEAT_GEN_BANTAY_HARD = 11,
    DEFEAT_D3000_EASY = 12,
    DEFEAT_D3000_HARD = 13,
    EARN_STAR = 14,
    DEFEAT_PAPER_ENEMY = 15,
    DEFEAT_ROCK_ENEMY = 16,
    DEFEAT_SCISSORS_ENEMY = 17,
    UNLOCK_MAYOR = 18,
    UNLOCK_CHOWKAT = 19,
    UNLOCK_CRIZY = 20,
    UNLOCK_TAONG_G = 21,
    UNLOCK_GEN_BANTAY = 22,
    UNLOCK_D3000 = 23,
    COMPLETE_DQ = 24,
    EARN_GOLD = 25,
    SPEND_GOLD = 26,
    UNLOCK_PET = 27,
    REACH_LEVEL_TAVRIN = 28,
    REACH_LEVEL_MAYOR = 29,
    REACH_LEVEL_CHOWKAT = 30,
    REACH_LEVEL_CRIZY = 31,
    REACH_LEVEL_TAONG_G = 32,
    REACH_LEVEL_GEN_BANTAY = 33,
    REACH_LEVEL_D3000 = 34,
    UNLOCK_AREA_2 = 35,
    UNLOCK_AREA_3 = 36,
    UNLOCK_AREA_4 = 37,
    UNLOCK_AREA_5 = 38,
    UNLOCK_AREA_6 = 39,
    QUICK_LOOT = 40,
    COMPLETE_AREA_QUEST = 41,
    BUY_GEMS = 42,
    OPEN_GATCHA = 43,
};

const char* AchievementEventName(AchievementEvent achievementEvent);

// Tiered achievements fed by events from every subsystem. Static entry points do nothing
// while no manager exists. The tiers' design data and screens come with the achievement menu;
// for now an achievement is its event and the saved progress of each tier.
class AchievementManager : public engine::Component {
public:
    struct Achievement {
        AchievementEvent achievementEvent = AchievementEvent::LIKE_FB;
        std::vector<AchievementProgressData> progressData;  // one per tier, lowest first
    };

    static engine::FirstInstance<AchievementManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;

    std::vector<Achievement> achievements;
    bool screenOutdated = false;  // the achievements screen recomputes its order when shown

    // Coins gained or spent by temporary inventory changes, not yet reported.
    static int temporaryEarnedGold;
    static int temporarySpentGold;

    // Adds `value` to (with replacement: sets it as) every tier of every achievement of that event.
    static void RegisterEvent(AchievementEvent achievementEvent, int value, bool replacement);
    // The magnitude of count: reported at once, or kept for the next inventory save when temporary.
    static void EarnGold(int count, bool isTemporary);
    static void SpendGold(int count, bool isTemporary);
    // Reports the running totals and clears them.
    static void OnInventorySave();
    // DEFEAT_ROCK_ENEMY, DEFEAT_PAPER_ENEMY or DEFEAT_SCISSORS_ENEMY with count 1;
    // nothing for another value.
    static void EnemyTypeDefeated(WeaknessTriangle::Element element);
    // UNLOCK_AREA_2 .. UNLOCK_AREA_6 with count 1 for chapters 2 to 6; nothing for another number.
    static void UnlockArea(int areaNumber);
    // EARN_STAR set to the story stars (ChapterManager::GetStoryStars; 0 without a chapter manager).
    static void UpdateStars();

    // Clears the static running totals (the data wipe; registered with engine::StaticState).
    static void ResetStatics();
};
