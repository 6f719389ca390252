/*
 * Holds the rules of a single stage: what is unlocked, which stage comes before and after it, and
 * what its quick loot pays. Saved stars come in through SetData, and Init then derives the
 * unlocked and completed flags from them and from the previous stage. Quick loot spends energy or
 * skip tickets, pays the stage's item and coins, and starts a cooldown kept in DataManager.
 * FreeAutoLoot wraps the same path and cancels its cost.
 */
#include "hub/StageInfo.h"

#include <cmath>
#include <string>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/EnergyManager.h"
#include "economy/RewardMenu.h"
#include "economy/SkipTicketSystem.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "progression/AchievementManager.h"
#include "services/Analytics.h"
#include "ui/overlays/Notif.h"

namespace {

constexpr float kToastSeconds = 1.0f;

// The fighters ask the flow, which cannot read a stage record.
const bool kTutorialTestSet =
    (GameManager::SetTutorialStageTest([](const StageInfo& stage) { return stage.isTutorial; }), true);

// The play counters a quick loot costs: energy while energy is on, skip tickets otherwise. Their
// managers hold the live counts and clocks when they exist; without them only the store changes.
int Balance(bool energyOn) {
    if (!energyOn)
        return SkipTicketSystem::instance ? SkipTicketSystem::instance->ticket : DataManager::GetTicket();
    return EnergyManager::instance ? EnergyManager::instance->energy : DataManager::GetEnergy();
}

// The sign picks the direction, and the managers get a positive amount either way: -3 becomes a
// consume of 3, and 3 a recover of 3. The order of fallback matches Balance, so the count that was
// checked is the count that changes.
void Change(bool energyOn, int amount) {
    if (!energyOn) {
        if (!SkipTicketSystem::instance)
            DataManager::SaveTicket(DataManager::GetTicket() + amount);
        else if (amount < 0)
            SkipTicketSystem::instance->ConsumeTicket(-amount);
        else
            SkipTicketSystem::instance->RecoverTicket(amount, false);
    } else if (!EnergyManager::instance) {
        DataManager::SaveEnergy(DataManager::GetEnergy() + amount);
    } else if (amount < 0) {
        EnergyManager::instance->ConsumeEnergy(-amount);
    } else {
        EnergyManager::instance->RecoverEnergy(amount, false);
    }
}

StageInfo* StageAt(const ChapterInfo* chapter, int position) {
    // Positions count from 0 while stage numbers count from 1, so callers subtract. An
    // out-of-range position gives null, which GetPreviousStageInfo relies on.
    if (!chapter || position < 0 || position >= static_cast<int>(chapter->stages.size())) return nullptr;
    return chapter->stages[position];
}

template <class List>
ChapterInfo* ChapterAt(const List& chapters, int position) {
    if (position < 0 || position >= static_cast<int>(chapters.size())) return nullptr;
    return chapters[position];
}

// No gate stage (a campaign made in code) holds nothing back.
bool HardGatePassed() {
    const StageInfo* gate =
        ChapterManager::instance ? ChapterManager::instance->hardModeRequiredStage : nullptr;
    return !gate || gate->easyLevel.completed;
}

}  // namespace

StageLevelInfo StageInfo::GetLevelInfoOfDifficulty(int difficulty) const {
    if (difficulty == static_cast<int>(Difficulty::HARD)) return hardLevel;
    if (difficulty == static_cast<int>(Difficulty::EASY)) return easyLevel;
    // MEDIUM and unknown values get a blank record. The result is a copy, so writing to it does
    // not change the stage.
    return StageLevelInfo{};
}

void StageInfo::Init() {
    // The stars must be loaded before this runs, for this stage and the previous one. The previous
    // stage is judged by its stars and not its flags, so it need not have been through Init yet.
    const StageInfo* prev = isEvent ? GetPreviousEventStageInfo() : GetPreviousStageInfo();
    unlocked = false;
    easyLevel.completed = false;
    hardLevel.isUnlocked = false;
    hardLevel.completed = false;
    // A stage with no predecessor passes and opens. Behind an uncleared one, the stage stays
    // locked with all flags false, even if it has stars of its own.
    if (prev && prev->easyLevel.completionData.CountStar() == 0) return;
    unlocked = true;
    if (easyLevel.completionData.CountStar() > 0) {
        easyLevel.completed = true;
        // Unlike the previous stage, the gate is judged by its completed flag, which its own Init
        // sets. The gate stage therefore has to be initialised before the stages that depend on
        // it.
        hardLevel.isUnlocked = HardGatePassed();
    }
    if (hardLevel.completionData.CountStar() > 0) hardLevel.completed = true;
}

void StageInfo::SetData(const StageSavedData& savedData) {
    // Only the stars change here; the unlocked and completed flags stay as they were until Init
    // runs again.
    easyLevel.completionData.InitData(savedData.normalStars);
    hardLevel.completionData.InitData(savedData.hardStars);
    // The stage list draws the quick-loot item again for the progress just read.
    autoLootReward = nullptr;
}

StageSavedData StageInfo::ToStageData() const {
    return StageSavedData{chapterNumber, stageNumber, easyLevel.completionData.ToIntArray(),
                          hardLevel.completionData.ToIntArray()};
}

int StageInfo::CountStars() const {
    return easyLevel.completionData.CountStar() + hardLevel.completionData.CountStar();
}

int StageInfo::GetLastAvailableDifficulty() const {
    // Asks the gate afresh instead of reading hardLevel.isUnlocked, so a gate cleared since Init
    // already counts.
    const bool hard = easyLevel.completed && HardGatePassed();
    return static_cast<int>(hard ? Difficulty::HARD : Difficulty::EASY);
}

bool StageInfo::AutoLootUnlocked() const {
    return hardLevel.completed;
}

ChapterInfo* StageInfo::GetChapterInfo() const {
    return ChapterManager::instance ? ChapterManager::instance->GetChapterInfo(chapterNumber, isEvent)
                                    : nullptr;
}

StageInfo* StageInfo::GetPreviousStageInfo() const {
    if (!ChapterManager::instance) return nullptr;
    const auto& chapters = ChapterManager::instance->storyChapters;
    const ChapterInfo* chapter = ChapterAt(chapters, chapterNumber - 1);
    if (!chapter) return nullptr;
    // Chapter 1, stage 4 looks at position 2, the third stage. For stage 1 the position is -1,
    // which gives null and leads on to the chapter before.
    if (StageInfo* before = StageAt(chapter, stageNumber - 2)) return before;
    // The first stage of a chapter follows the last stage of the chapter before.
    if (chapterNumber == 1) return nullptr;
    // For chapter 3 this is position 1, chapter 2. If that chapter is empty, the last position is
    // -1 and the result is null.
    const ChapterInfo* previous = ChapterAt(chapters, chapterNumber - 2);
    return previous ? StageAt(previous, static_cast<int>(previous->stages.size()) - 1) : nullptr;
}

StageInfo* StageInfo::GetPreviousEventStageInfo() const {
    // Event chapters don't chain: the first stage of each has no predecessor, so Init opens it at
    // once.
    if (!ChapterManager::instance || stageNumber == 1) return nullptr;
    return StageAt(ChapterAt(ChapterManager::instance->availableEventChapters, chapterNumber - 1),
                   stageNumber - 2);
}

StageInfo* StageInfo::GetNextStageInfo() const {
    if (!ChapterManager::instance) return nullptr;
    const ChapterManager& manager = *ChapterManager::instance;
    const ChapterInfo* chapter = manager.GetChapterInfo(chapterNumber, isEvent);
    if (!chapter) return nullptr;
    int wanted = stageNumber + 1;
    // In a chapter of 10 stages, stage 10 wants 11, which is past the end, so the search moves to
    // stage 1 of the next chapter.
    if (wanted > static_cast<int>(chapter->stages.size())) {
        chapter = manager.GetChapterInfo(chapterNumber + 1, isEvent);
        wanted = 1;
    }
    return chapter ? chapter->GetStageInfo(wanted) : nullptr;
}

platform::DateTime StageInfo::GetQuickLootCD() const {
    return DataManager::GetQuicklootEndCooldown(chapterNumber, stageNumber);
}

void StageInfo::SaveAutoLootCD() const {
    const platform::DateTime end =
        platform::Clock::Now() + platform::TimeSpan::FromSeconds(QUICK_LOOT_COOLDOWN_SECONDS);
    DataManager::SaveQuicklootEndCooldown(end, chapterNumber, stageNumber);
}

long long StageInfo::QuickLootSecondsLeft(platform::DateTime end) {
    // Truncation drops the fraction: 0.9 s left gives 0, which IsQuickLootReady already accepts. A
    // cooldown that has passed gives zero or a negative number.
    return static_cast<long long>(std::trunc((end - platform::Clock::Now()).TotalSeconds()));
}

bool StageInfo::IsQuickLootReady() const {
    return QuickLootSecondsLeft(GetQuickLootCD()) <= 0;
}

ItemAmountPair::Ptr StageInfo::QuickLootCoins() {
    const Inventory* inventory = Inventory::instance.get();
    // The coin is taken by its place in the list, the second item, so reordering itemsList would
    // change what is paid. A list of fewer than two items gives null.
    InventoryItem* coin = inventory && inventory->itemsList.size() > 1 ? inventory->itemsList[1] : nullptr;
    if (!coin) return nullptr;
    const int stars = ChapterManager::instance ? ChapterManager::instance->GetStoryStars() : 0;
    return ItemAmountPair::Make(coin, stars * QUICK_LOOT_COINS_PER_STAR);
}

bool StageInfo::AutoLoot() {
    Inventory* inventory = Inventory::instance.get();
    // Worked out before anything is spent, so that a failure costs nothing. A non-null result also
    // proves that inventory is set, as QuickLootCoins returns null without one. The cooldown is
    // not tested here; a caller that cares has to ask IsQuickLootReady first.
    const ItemAmountPair::Ptr coins = QuickLootCoins();
    if (!coins) {
        engine::Log::Error("StageInfo.AutoLoot: no inventory with a coin item to loot into; nothing spent");
        return false;
    }
    const bool energyOn = GlobalSettings::energyOn();
    if (Balance(energyOn) < QUICK_LOOT_COST) {
        Notif::Show(
            energyOn ? LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_ENERGY)
                     : std::string("Not enough ticket."),
            kToastSeconds);
        return false;
    }
    Change(energyOn, -QUICK_LOOT_COST);

    RewardMenu::Initialize();
    // The stage's item is optional, while the coins are paid either way.
    if (autoLootReward && autoLootReward->inventoryItem) {
        inventory->AddItem(autoLootReward->inventoryItem, autoLootReward->amount, false, true);
        RewardMenu::AddItem(autoLootReward);
    }
    inventory->AddItem(coins->inventoryItem, coins->amount, false, true);
    RewardMenu::AddItem(coins);
    RewardMenu::Show();

    // Reached only after the cost is spent and the loot paid; the refusals above return without
    // starting the cooldown.
    SaveAutoLootCD();
    if (autoLootReward && autoLootReward->inventoryItem) Analytics::QuickLoot(*autoLootReward->inventoryItem);
    AchievementManager::RegisterEvent(AchievementEvent::QUICK_LOOT, 1, false);
    return true;
}

bool StageInfo::FreeAutoLoot() {
    const bool energyOn = GlobalSettings::energyOn();
    // The give-back and the spend cancel out, and so must leave the regeneration clock alone: at
    // 18 or 19 the give-back fills the counter, and the spend from full would restart the clock.
    RegenCounter* counter = energyOn ? static_cast<RegenCounter*>(EnergyManager::instance.get())
                                     : static_cast<RegenCounter*>(SkipTicketSystem::instance.get());
    const RegenCounter::ClockState clock = counter ? counter->SaveClock() : RegenCounter::ClockState{};
    // Paid in first so that AutoLoot's own balance check passes: a counter at 0 rises to the cost
    // and the spend brings it back to 0.
    Change(energyOn, QUICK_LOOT_COST);
    const bool looted = AutoLoot();
    if (!looted) Change(energyOn, -QUICK_LOOT_COST);  // a loot that did not happen gives nothing away either
    if (counter) counter->RestoreClock(clock);
    return looted;
}

StageInfo::ClearItemReward StageInfo::GetClearItemReward(int difficulty, bool energyOn) const {
    // Once HARD is cleared only the quick loot item is offered, and only while it is ready. Before
    // that the chosen difficulty's reward is offered: on every clear with energy on, but only
    // until the first clear with energy off. The flag in the result is true for quick loot.
    if (hardLevel.completed) {
        if (autoLootReward && autoLootReward->inventoryItem && IsQuickLootReady())
            return {autoLootReward, true};
        return {};
    }
    const StageLevelInfo record = GetLevelInfoOfDifficulty(difficulty);
    if (record.reward && record.reward->inventoryItem && (energyOn || !record.completed))
        return {record.reward, false};
    return {};
}
