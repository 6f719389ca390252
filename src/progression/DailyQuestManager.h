#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "platform/DateTime.h"
#include "progression/DailyQuest.h"

class StageInfo;

// The runtime record of one quest slot.
struct DailyQuestProgress {
    const DailyQuest* quest = nullptr;
    int currentValue = 0;
    bool claimed = false;

    // A record without a quest is never complete.
    bool IsComplete() const { return quest && currentValue >= quest->requiredValue; }
    // Adds, capped at the target.
    void Increment(int value);
    // Takes a larger value, capped at the target.
    void Replace(int value);
    DailyQuestProgressData ToData() const { return {currentValue, claimed}; }
};

// Three quests a day drawn from the design data's list, plus the bonus quest of slot 3 that
// completes when the three are. Every rank reports its events through RegisterEvent; they count
// only once the gate stage is cleared on EASY. A set lasts until `dailyResetHour` after the
// midnight of its start day; the tutorial can install its three quests and suspend resets until
// they are all claimed.
//
// The stored indexes are positions in `availableQuests` (design data, in file order). A stored
// list that is short, repeats an index, names an inactive quest or points past the list is not
// used: a new set is drawn. Drawing and installing never call each other: a draw validates its
// indexes once, in a bounded walk, and installing only installs.
class DailyQuestManager : public engine::Component {
public:
    using QuestEvent = ::QuestEvent;
    static const char* QuestEventName(QuestEvent questEvent) { return ::QuestEventName(questEvent); }
    static constexpr int SLOT_COUNT = 4;
    static constexpr int BONUS_SLOT = 3;

    static engine::FirstInstance<DailyQuestManager> instance;

    // --- Design data (set by the scene) ---
    StageInfo* requiredCompleteStage = nullptr;  // its EASY completed unlocks the quests
    Variable canResetVariable;                   // resets are allowed while this variable holds this value
    std::vector<const DailyQuest*> questRosters;
    std::vector<const DailyQuest*> availableQuests;  // the first three are the tutorial's
    const DailyQuest* bonusQuest = nullptr;
    double dailyResetHour = 24.0;
    std::vector<int> tutorialQuestIndexes{0, 1, 2};
    // Takes the design data's lists (the quests by id).
    void TakeSetup(const DailyQuestSetup& setup, const engine::DataRegistry& registry);

    // --- State ---
    platform::DateTime dailyQuestStart;
    std::array<DailyQuestProgress, SLOT_COUNT> currentQuests;
    std::vector<int> currentIndexes;  // slots 0..2, as stored
    // The listening slots 0..2 hear (event, value, replacement) here.
    engine::Event<QuestEvent, int, bool> OnEvent;
    engine::Event<> OnQuestComplete;
    // Coins spent by temporary inventory changes, not yet reported.
    static int temporarySpentGold;

    void Awake() override;
    // Completes the available list, then loads or draws the set.
    void Start() override;
    // Writes the held quest log lines once a second is over.
    void Update() override;
    void OnDestroy() override;

    bool isUnlocked() const;

    static void RegisterEvent(QuestEvent questEvent, int value, bool replacement);
    // ProgressEvents' listener, joined at load: to the current quests while unlocked.
    static void Handle(QuestEvent questEvent, int value, bool replacement);
    static void RegisterUsedCharacterType();
    static void SpendGold(int count, bool isTemporary);
    static void OnInventorySave();
    static void ResetStatics();

    // The tutorial unlocks a roster quest for the next start-up.
    void TryUnlockDQ(const DailyQuest* dailyQuest);
    void SetTutorialQuests();
    void SetQuests(const std::vector<int>& indexes);
    void ResetDailyQuests();
    DailyQuestProgress* GetQuestProgress(const DailyQuest* quest);
    int GetCompletedDailyQuestCount() const;
    void UpdateBonusQuestProgress();
    bool IsAllClaimed() const;
    void CheckDailyQuestButtonNotif();
    void StartAnalytics();
    // The claim of a slot's record (the quest row's claim button): claimed, saved, reported,
    // rewarded, and resets allowed again once all four are claimed. False when there is nothing
    // to claim.
    bool Claim(int slot);

    // Whether the set started at `start` still runs at `now` (both ends inclusive).
    static bool PeriodRuns(platform::DateTime start, platform::DateTime now, double resetHour);
    // The next reset after `now`: the end of a set started at `now`, and the screen's countdown
    // target.
    static platform::DateTime NextReset(platform::DateTime now, double resetHour);
    bool ResetsAllowed() const;
    // A list of indexes made valid: each in range, distinct and active; `changed` says whether
    // any had to move.
    std::vector<int> ValidateIndexes(const std::vector<int>& indexes, bool& changed) const;

private:
    bool LoadStoredSet();
    void InstallIndexes(const std::vector<int>& indexes);
    void LoadSlotRecords();
    void SaveSlot(int slot) const;
    void DeleteSlotRecords() const;
    void OnSlotEvent(int slot, QuestEvent questEvent, int value, bool replacement);
    void RecomputeScreenReset() const;

    bool kept_ = false;
    std::vector<engine::Event<QuestEvent, int, bool>::Id> listening_;
};
