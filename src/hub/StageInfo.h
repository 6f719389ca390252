#pragma once
#include <string>
#include <vector>

#include "core/items/InventoryItem.h"
#include "core/items/ItemAmountPair.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/save/SaveRecords.h"
#include "hub/StageLevelInfo.h"
#include "platform/DateTime.h"

class ChapterInfo;

// A stage's design data (data/stages.json), with the flags derived from its saved stars
// (`unlocked`, each record's `completed`, HARD's `isUnlocked`) kept beside it for the run and
// never saved.
class StageInfo {
public:
    enum class Difficulty { EASY = 0, MEDIUM = 1, HARD = 2 };

    // A quick loot, or a victory that paid the quick-loot item, cools the stage down this long.
    static constexpr double QUICK_LOOT_COOLDOWN_SECONDS = 28800.0;
    // What a quick loot costs, in energy or (energy off) skip tickets.
    static constexpr int QUICK_LOOT_COST = 2;
    // Coins of a quick loot for each story star.
    static constexpr int QUICK_LOOT_COINS_PER_STAR = 5;

    int chapterNumber = 0;  // from 1
    int stageNumber = 0;    // from 1: position in its chapter + 1
    bool unlocked = false;  // derived
    bool isEvent = false;
    std::string eventName = "Event";
    bool isTutorial = false;
    bool IsStory() const { return !isTutorial && !isEvent; }  // a stage of the story chapters
    WeaknessTriangle::Element recommendedType = WeaknessTriangle::Element::ROCK;
    StageLevelInfo easyLevel;
    StageLevelInfo mediumLevel;  // never played
    StageLevelInfo hardLevel;
    // The kinds the daily quick-loot item is drawn from.
    std::vector<InventoryItem::CurrencyType> autolootTypes;
    // The current quick-loot item (amount 1); the stage list sets it, quick loot and the victory
    // over a HARD-cleared stage pay it.
    ItemAmountPair::Ptr autoLootReward;

    // A copy: HARD the hard record, EASY the easy record, any other value an all-empty record.
    StageLevelInfo GetLevelInfoOfDifficulty(int difficulty) const;

    // Recomputes the derived flags from the stars (the unlock chain): unlocked when there is no
    // stage before or it has an EASY star; then EASY completed on an EASY star, HARD open when EASY
    // is completed and the hard-mode gate stage's EASY is, HARD completed on a HARD star. A locked
    // stage keeps every flag false whatever it stores.
    void Init();
    // The stars of a saved record (EASY from normalStars, HARD from hardStars); its numbers are
    // ignored. The quick-loot item goes with the old progress.
    void SetData(const StageSavedData& savedData);
    StageSavedData ToStageData() const;
    // 0..6: EASY and HARD stars.
    int CountStars() const;
    // HARD (2) when this stage's EASY and the gate stage's EASY are completed, else EASY (0).
    int GetLastAvailableDifficulty() const;
    // HARD is completed: quick loot's precondition.
    bool AutoLootUnlocked() const;

    // Through ChapterManager::instance; nullptr without one or when nothing matches.
    ChapterInfo* GetChapterInfo() const;
    StageInfo* GetPreviousStageInfo() const;       // story: may cross into the chapter before
    StageInfo* GetPreviousEventStageInfo() const;  // never crosses into another event chapter
    StageInfo* GetNextStageInfo() const;

    // The stored end of the quick-loot cooldown; the zero date when none is stored.
    platform::DateTime GetQuickLootCD() const;
    // Stores now + 8 hours as the end of the cooldown.
    void SaveAutoLootCD() const;
    // Whole seconds from now to a cooldown's end, the fraction dropped (what the tile's clock shows).
    static long long QuickLootSecondsLeft(platform::DateTime end);
    // Off cooldown: no whole second of it is left (never looted: the zero date). The tile's clock
    // and the loot it confirms use this one rule, so a tile shown ready always loots.
    bool IsQuickLootReady() const;

    // Quick loot: spends 2 energy (energy off: 2 tickets), grants `autoLootReward` and
    // GetStoryStars() x 5 coins, shows them on the reward screen, starts the cooldown and reports
    // it. Without the cost (or without an inventory to grant into) a toast or an error line, and
    // false: nothing is spent, granted or stored.
    bool AutoLoot();
    // The same, the cost given back first: the player's balance ends unchanged.
    bool FreeAutoLoot();
    // The coins a quick loot brings beside the item: the inventory's coin item (list position 1),
    // GetStoryStars() x 5. None without an inventory holding it.
    static ItemAmountPair::Ptr QuickLootCoins();

    // The item a won run of `difficulty` pays, decided from the records as they stood before the
    // run's stars were merged. Once HARD was cleared in an earlier run: the quick-loot item, when
    // it is set and the stage is off cooldown (the payer then calls SaveAutoLootCD), else nothing;
    // never the difficulty record's item. Before that: the played record's item, when energy is on
    // or that record was never completed.
    struct ClearItemReward {
        ItemAmountPair::Ptr item;  // none: no item
        bool quickLoot = false;    // the quick-loot item: its cooldown starts when it is paid
    };
    ClearItemReward GetClearItemReward(int difficulty, bool energyOn) const;
};
