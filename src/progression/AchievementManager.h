#pragma once
#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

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

    // Tiers complete and not claimed, over all achievements; the quest button's badge shows
    // while above 0. No tier is claimable until the achievement list comes.
    static int claimableCount;

    // Coins gained or spent by temporary inventory changes, not yet reported.
    static int temporaryEarnedGold;
    static int temporarySpentGold;

    // Adds `value` to (with replacement: sets it as) every tier of every achievement of that event:
    // reported through ProgressEvents, which the kept manager listens to.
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
    // ProgressEvents' listener, joined at load: to the current manager's achievements.
    static void Handle(AchievementEvent achievementEvent, int value, bool replacement);
};
