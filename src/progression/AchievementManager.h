#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/fighter/Character.h"
#include "core/events/ProgressEvents.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "progression/AchievementData.h"

// Tiered achievements fed by events from every subsystem, counted from the first start. Each
// achievement counts one event over its tiers; a complete tier is claimed once for its rewards.
// Static entry points do nothing while no manager exists.
class AchievementManager : public engine::Component {
public:
    // One tier at run time: its design data and its saved progress.
    struct AchievementProgress {
        AchievementData achievement;
        AchievementProgressData progressData;

        bool IsComplete() const { return progressData.currentValue >= achievement.count; }
        bool IsClaimable() const { return IsComplete() && !progressData.isClaimed; }
        // Adds (saturating at the largest int) or sets the value; saved in every case.
        void Increment(int increment);
        void Replace(int newValue);
        // Marks the tier claimed and saves it.
        void Claim();
    };

    struct Achievement {
        AchievementEvent achievementEvent = AchievementEvent::LIKE_FB;
        std::vector<AchievementProgress> progressData;  // one per tier, lowest target first

        Achievement() = default;
        // The tiers at value 0, not claimed (nothing read yet: LoadProgress reads the store).
        Achievement(AchievementEvent event, const std::vector<AchievementData>& tiers);

        // The last tier complete and claimed.
        bool IsDone() const;
        bool IsClaimable() const;
        bool HasProgress() const;
        // The first tier not both complete and claimed; the last when all are. None without tiers.
        const AchievementProgress* ShownTier() const;
        // The first claimable tier, in tier order; none when none is.
        AchievementProgress* FirstClaimable();
    };

    // The action names a tier's button may run, in a fixed table.
    static constexpr std::string_view kActions[] = {"ActionRedirectFB", "ActionRedirectReddit",
                                                    "ActionRedirectRateStore"};

    static engine::FirstInstance<AchievementManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    // LoadProgress.
    void Start() override;

    std::vector<Achievement> achievements;
    bool screenOutdated = false;  // the achievement list recomputes its order when shown

    // Tiers complete and not claimed, over all achievements; the quest button's badge shows
    // while above 0. Follows the tiers: recounted after every change.
    static int claimableCount;

    // Coins gained or spent by temporary inventory changes, not yet reported.
    static int temporaryEarnedGold;
    static int temporarySpentGold;

    // The achievements of the design data, tiers at 0 (LoadProgress reads the store).
    void TakeSetup(const AchievementSetup& setup);
    // Reads each achievement's tiers up to its first unfinished one; the later tiers take that
    // tier's value, unclaimed, unread. Then recounts claimableCount.
    void LoadProgress();
    // Counts the claimable tiers into claimableCount and refreshes the badges.
    void RecountClaimable();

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
    // UNLOCK_<klonder> with 1 (none for TAVRIN and GIRLY).
    static void CharacterUnlock(Character::CharacterName characterName);
    // REACH_LEVEL_<klonder> set to the level (none for GIRLY).
    static void LevelUp(Character::CharacterName characterName, int currentLevel);

    // Claims the first claimable tier of the achievement at that position and grants its
    // rewards; false when none is claimable. One tier a call.
    bool ClaimNext(int achievementIndex);

    // Runs one of kActions; false (with a log line) for any other name.
    static bool CallActionButtonFunction(std::string_view functionName);
    static bool IsAction(std::string_view functionName);
    // The three actions: open the page of data/links.json and report the visit.
    static void ActionRedirectFB();
    static void ActionRedirectReddit();
    static void ActionRedirectRateStore();

    // Clears the static running totals (the data wipe; registered with engine::StaticState).
    static void ResetStatics();
    // ProgressEvents' listener, joined at load: to the current manager's achievements.
    static void Handle(AchievementEvent achievementEvent, int value, bool replacement);

private:
    static void SetClaimableCount(int count);
};
