/*
 * Keeps the player's current daily quests: loads or draws a set at start-up, counts reported
 * events towards it and pays out claims. An event passes from RegisterEvent through ProgressEvents
 * to Handle, which sends it over OnEvent to one listener per filled daily slot, then recomputes
 * the bonus slot and the notification marker. Start either reuses the stored set through
 * LoadStoredSet and LoadSlotRecords or draws a new one in ResetDailyQuests; both paths go through
 * InstallIndexes, which rebuilds records and listeners. TakeSetup has to run before Start, because
 * Start appends unlocked roster quests to the list that TakeSetup assigns.
 */
#include "progression/DailyQuestManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/items/Inventory.h"
#include "core/rules/Misc.h"
#include "core/save/DataManager.h"
#include "core/save/LogManager.h"
#include "engine/core/StaticState.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/PlayerPackage.h"
#include "progression/AchievementManager.h"
#include "progression/DailyQuestMenu.h"
#include "services/Analytics.h"
#include "services/NotificationManager.h"
#include "tutorial/VariableManager.h"

engine::FirstInstance<DailyQuestManager> DailyQuestManager::instance;
// SpendGold adds to this and OnInventorySave empties it; being static, the amount outlives the
// manager that was there when the gold was spent.
int DailyQuestManager::temporarySpentGold = 0;

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("DailyQuestManager", [] { DailyQuestManager::ResetStatics(); });
// The quests hear every rank's reports for the whole process; the manager of the moment takes them.
const ProgressEvents::QuestReport::Id kJoined = ProgressEvents::Quests().Add(&DailyQuestManager::Handle);

// The bonus slot follows the drawn ones, so its index 3 is also their count: slots 0 to 2.
constexpr int kDailySlots = DailyQuestManager::BONUS_SLOT;
}  // namespace

// Sums in 64 bits so a huge report cannot overflow before the clamp. With a target of 10, a value
// of 8 plus 5 gives 10, not 13.
void DailyQuestProgress::Increment(int value) {
    if (!quest) return;
    const long long sum = static_cast<long long>(currentValue) + value;
    currentValue = static_cast<int>(std::clamp<long long>(sum, INT_MIN, quest->requiredValue));
}

// For reports that carry a total instead of a step, so a lower one changes nothing. With a target
// of 10 and a value of 4, reports of 7, 5 and 15 give 7, 7 and 10.
void DailyQuestProgress::Replace(int value) {
    if (!quest || currentValue >= value) return;
    currentValue = std::min(value, quest->requiredValue);
}

void DailyQuestManager::TakeSetup(const DailyQuestSetup& setup, const engine::DataRegistry& registry) {
    availableQuests = DailyQuestSetup::Quests(registry, setup.availableQuests);
    questRosters = DailyQuestSetup::Quests(registry, setup.questRosters);
    bonusQuest = registry.Find<DailyQuest>(DailyQuest::kType, setup.bonusQuest);
    dailyResetHour = setup.dailyResetHour;
    canResetVariable = setup.canResetVariable;
    tutorialQuestIndexes = setup.tutorialQuestIndexes;
}

void DailyQuestManager::Awake() {
    kept_ = instance.Keep(this);
}

// A manager that was not kept as the instance has nothing to release. The flush comes first
// because the held log lines are otherwise written by Update, which stops with this object.
void DailyQuestManager::OnDestroy() {
    if (!kept_) return;
    LogManager::Flush();
    instance.Release(this);
}

void DailyQuestManager::Update() {
    LogManager::FlushIfDue();
}

bool DailyQuestManager::isUnlocked() const {
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

// --- Start-up ---

void DailyQuestManager::Start() {
    if (!kept_) return;
    // The roster quests the tutorial unlocked join the list, in stored order.
    for (int index : DataManager::GetUnlockedDQIndexes())
        if (index >= 0 && index < static_cast<int>(questRosters.size()))
            availableQuests.push_back(questRosters[static_cast<std::size_t>(index)]);

    if (isUnlocked()) NotificationManager::CreateDailyQuestRepeat(dailyResetHour);
    // Listeners of others stay: only the slots' own are replaced when a set is installed.
    dailyQuestStart = DataManager::GetDailyQuestStart();
    const bool allowed = ResetsAllowed();
    engine::Log::Info(std::string("Dq manager ") + (allowed ? "True" : "False"));
    // While resets are suspended the stored set is kept however old it is; a set that cannot be
    // loaded is replaced in either case.
    if (PeriodRuns(dailyQuestStart, platform::Clock::Now(), dailyResetHour) || !allowed) {
        // Needs the unlocked quests already appended: with ten design quests the first unlocked
        // one is index 10, and without it a stored 10 would fail validation and cost the player
        // the set.
        const bool loaded = LoadStoredSet();
        engine::Log::Info(std::string("dq loaded ") + (loaded ? "True" : "False"));
        if (loaded) {
            // Runs after the install, which blanks the records, and needs their quests in place to
            // check the claims.
            LoadSlotRecords();
            return;
        }
    }
    ResetDailyQuests();
}

// A start of MinValue counts as no set at all, and a clock set back to before the start ends the
// set too. With a reset hour of 24, a set started Monday 10:00 runs up to and including Tuesday
// 00:00.
bool DailyQuestManager::PeriodRuns(platform::DateTime start, platform::DateTime now, double resetHour) {
    if (start == platform::DateTime::MinValue()) return false;
    // A set ends at the first reset after it started.
    return start <= now && now <= NextReset(start, resetHour);
}

// For hours from 0 to 24 the result is strictly later than `now`. With hour 4, Monday 02:00 gives
// Monday 04:00, while Monday 04:00 or 10:00 gives Tuesday 04:00.
platform::DateTime DailyQuestManager::NextReset(platform::DateTime now, double resetHour) {
    platform::DateTime next = now.Date().AddHours(resetHour);
    if (next <= now) next = next.AddDays(1);
    return next;
}

// A variable that does not exist counts as "not allowed", so Start then tries to keep the stored
// set.
bool DailyQuestManager::ResetsAllowed() const {
    if (Tutorial::VariableManager::GetVariableIndex(canResetVariable.name) < 0) return false;
    return Tutorial::ValuesEqual(Tutorial::VariableManager::GetVariable(canResetVariable.name),
                                 canResetVariable);
}

bool DailyQuestManager::LoadStoredSet() {
    const std::vector<int> stored = DataManager::GetDailyQuestIndexes();
    if (static_cast<int>(stored.size()) < kDailySlots) return false;
    bool changed = false;
    std::vector<int> valid =
        ValidateIndexes(std::vector<int>(stored.begin(), stored.begin() + kDailySlots), changed);
    // The moved indexes are dropped, not installed: the saved progress belongs to the quests first
    // stored, and would otherwise count for a different one.
    if (changed) return false;
    InstallIndexes(valid);
    return true;
}

// Walks each index forward to an active quest that no earlier slot holds. With eight active
// quests, {7, 7, 3} becomes {7, 3, 4}: the second 7 steps to 8, wraps to 3, and the last 3 then
// has to move to 4.
std::vector<int> DailyQuestManager::ValidateIndexes(const std::vector<int>& indexes, bool& changed) const {
    const int count = static_cast<int>(availableQuests.size());
    // The -1 of slots not settled yet never equals an index in range, so the duplicate search
    // below sees earlier slots only.
    std::vector<int> out(indexes.size(), -1);
    changed = false;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        int index = indexes[i];
        engine::Log::Info("dq validating quest index " + std::to_string(index) +
                          ", available quests: " + std::to_string(count) + ", retry 0");
        // At most one step a quest: past the end wraps to the first quest after the tutorial's.
        for (int step = 0; step < std::max(count, 1); ++step) {
            if (index < 0 || index >= count) {
                index = DailyQuestSetup::TUTORIAL_QUEST_COUNT;
                changed = true;
                continue;
            }
            if (std::find(out.begin(), out.end(), index) != out.end()) {
                engine::Log::Info("dq index " + std::to_string(index) + " is in array");
                ++index;
                changed = true;
                continue;
            }
            const DailyQuest* quest = availableQuests[static_cast<std::size_t>(index)];
            if (quest && quest->active) break;
            ++index;
            changed = true;
        }
        out[i] = index;
    }
    return out;
}

void DailyQuestManager::ResetDailyQuests() {
    // The records are stored by slot, not by quest; left in place, an old value or claim would be
    // loaded for the new quest at the next start-up.
    DeleteSlotRecords();
    dailyQuestStart = platform::Clock::Now();
    DataManager::SaveDailyQuestStart(dailyQuestStart);
    // The draw runs over the quests after the tutorial's and is then shifted past them: with ten
    // available quests it covers seven positions, and a drawn 0 becomes index 3.
    const int regular = static_cast<int>(availableQuests.size()) - DailyQuestSetup::TUTORIAL_QUEST_COUNT;
    std::vector<int> drawn = Misc::GetRandomIndexesNoRepeat(std::max(regular, 0), kDailySlots);
    for (int& index : drawn) index += DailyQuestSetup::TUTORIAL_QUEST_COUNT;
    // Too few quests (the design data's check forbids it): the empty slots stay empty.
    while (static_cast<int>(drawn.size()) < kDailySlots) drawn.push_back(-1);
    bool changed = false;
    std::vector<int> valid = regular > 0 ? ValidateIndexes(drawn, changed) : drawn;
    // Saved after validation, so the next load finds nothing to move and keeps this set, as long
    // as the quest list stays the same.
    DataManager::SaveDailyQuestIndexes(valid);
    InstallIndexes(valid);
    RecomputeScreenReset();
}

void DailyQuestManager::SetTutorialQuests() {
    DeleteSlotRecords();
    dailyQuestStart = platform::Clock::Now();
    DataManager::SaveDailyQuestStart(dailyQuestStart);
    DataManager::SaveDailyQuestIndexes(tutorialQuestIndexes);
    InstallIndexes(tutorialQuestIndexes);
    // Any value other than the one in canResetVariable makes ResetsAllowed false; Claim writes
    // that value back when the last slot is claimed.
    Tutorial::VariableManager::ApplyVariableChange(
        {canResetVariable.name, "0", Tutorial::VariableChange::ChangeType::OVERRIDE, true});
    RecomputeScreenReset();
}

// The list is saved and installed without validation; an index out of range leaves its slot empty.
void DailyQuestManager::SetQuests(const std::vector<int>& indexes) {
    DataManager::SaveDailyQuestIndexes(indexes);
    InstallIndexes(indexes);
}

void DailyQuestManager::InstallIndexes(const std::vector<int>& indexes) {
    // Without this each new set would add a second listener per slot, and one event would count
    // twice.
    for (auto id : listening_) OnEvent.Remove(id);
    listening_.clear();
    // Clears values and claims of all four slots, so stored progress must be loaded after this
    // call, never before it.
    currentQuests = {};
    currentIndexes.assign(kDailySlots, -1);
    const int count = static_cast<int>(availableQuests.size());
    for (int slot = 0; slot < kDailySlots && slot < static_cast<int>(indexes.size()); ++slot) {
        const int index = indexes[static_cast<std::size_t>(slot)];
        if (index < 0 || index >= count) {
            // Never reached through a draw or a load, which validate first.
            engine::Log::Warning("DailyQuestManager: quest index " + std::to_string(index) + " of slot " +
                                 std::to_string(slot) + " is not in the list; the slot stays empty");
            continue;
        }
        currentIndexes[static_cast<std::size_t>(slot)] = index;
        currentQuests[static_cast<std::size_t>(slot)].quest =
            availableQuests[static_cast<std::size_t>(index)];
        listening_.push_back(OnEvent.Add([this, slot](QuestEvent e, int value, bool replacement) {
            OnSlotEvent(slot, e, value, replacement);
        }));
    }
    // The bonus gets no listener: UpdateBonusQuestProgress sets its value from the other slots.
    currentQuests[BONUS_SLOT].quest = bonusQuest;
}

void DailyQuestManager::LoadSlotRecords() {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        DailyQuestProgress& record = currentQuests[static_cast<std::size_t>(slot)];
        const DailyQuestProgressData data = DataManager::GetDailyQuestProgress(slot);
        record.currentValue = data.currentValue;
        // A claim counts only if the stored value reached the target.
        record.claimed = data.claimed && record.quest && data.currentValue >= record.quest->requiredValue;
    }
    // Removing the tagged listener first leaves exactly one, even if the records are loaded again.
    OnQuestComplete.RemoveTag(this);
    OnQuestComplete.Add([this] { UpdateBonusQuestProgress(); }, this);
    // Comes after the loop because it counts the loaded slots; the count replaces the bonus's
    // stored value, while its claimed flag stays.
    UpdateBonusQuestProgress();
}

void DailyQuestManager::DeleteSlotRecords() const {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) DataManager::DeleteDailyQuestProgress(slot);
}

void DailyQuestManager::SaveSlot(int slot) const {
    DataManager::SaveDailyQuestProgress(slot, currentQuests[static_cast<std::size_t>(slot)].ToData());
}

void DailyQuestManager::RecomputeScreenReset() const {
    if (DailyQuestMenu::instance) DailyQuestMenu::instance->SetResetDateTime();
}

// --- Events ---

void DailyQuestManager::RegisterEvent(QuestEvent questEvent, int value, bool replacement) {
    // The report comes back to Handle through the listener joined at load, so calling Handle here
    // as well would count it twice.
    ProgressEvents::ReportQuest(questEvent, value, replacement);
}

void DailyQuestManager::Handle(QuestEvent questEvent, int value, bool replacement) {
    (void)kJoined;
    // Events reported while the quests are locked are dropped, not kept for later.
    if (!instance || !instance->isUnlocked()) return;
    instance->OnEvent.Invoke(questEvent, value, replacement);
    // The order matters: the slots take the event first, the bonus counts the slots, and the
    // marker then looks for anything claimable, the bonus included.
    instance->UpdateBonusQuestProgress();
    instance->CheckDailyQuestButtonNotif();
}

void DailyQuestManager::OnSlotEvent(int slot, QuestEvent questEvent, int value, bool replacement) {
    DailyQuestProgress& record = currentQuests[static_cast<std::size_t>(slot)];
    if (!record.quest || record.IsComplete() || record.quest->questEvent != questEvent) return;
    // Every hit reports: the lines are held and written together.
    LogManager::Buffered(std::string("DQ REGISTER: ") + QuestEventName(questEvent) + " " +
                         std::to_string(value) + " " + (replacement ? "True" : "False"));
    if (replacement)
        record.Replace(value);
    else
        record.Increment(value);
    // Saved at each counted report, so progress does not depend on an orderly shutdown.
    SaveSlot(slot);
    // Complete records return at the top, so this fires only for the report that reaches the
    // target.
    if (record.IsComplete()) OnQuestComplete.Invoke();
}

int DailyQuestManager::GetCompletedDailyQuestCount() const {
    int n = 0;
    for (int slot = 0; slot < kDailySlots; ++slot)
        n += currentQuests[static_cast<std::size_t>(slot)].IsComplete();
    return n;
}

// Assigns the count instead of adding to it, so repeated calls are harmless. With two of three
// quests complete the value is 2, and a bonus target of 3 is met by the third.
void DailyQuestManager::UpdateBonusQuestProgress() {
    currentQuests[BONUS_SLOT].currentValue = GetCompletedDailyQuestCount();
}

// An empty slot can't be claimed and therefore keeps this false.
bool DailyQuestManager::IsAllClaimed() const {
    return std::all_of(currentQuests.begin(), currentQuests.end(),
                       [](const DailyQuestProgress& r) { return r.claimed; });
}

// A null quest matches the first empty slot, if there is one.
DailyQuestProgress* DailyQuestManager::GetQuestProgress(const DailyQuest* quest) {
    for (auto& record : currentQuests)
        if (record.quest == quest) return &record;
    return nullptr;
}

void DailyQuestManager::CheckDailyQuestButtonNotif() {
    if (!OverworldMenu::instance) return;
    bool claimable = false;
    for (const auto& record : currentQuests)
        claimable = claimable || (record.IsComplete() && !record.claimed);
    const bool unlocked = isUnlocked();
    // The hub button's marker also covers claimable achievements, while the quest screen's own
    // marker shows daily quests only.
    OverworldMenu::instance->ShowDailyQuestNotif((claimable && unlocked) ||
                                                 AchievementManager::claimableCount > 0);
    if (DailyQuestMenu::instance) DailyQuestMenu::instance->UpdateNotif(claimable && unlocked);
}

void DailyQuestManager::StartAnalytics() {
    for (const auto& record : currentQuests)
        if (record.quest) Analytics::DailyQuestStart(record.quest->questEvent, record.quest->requiredValue);
}

bool DailyQuestManager::Claim(int slot) {
    if (slot < 0 || slot >= SLOT_COUNT) return false;
    DailyQuestProgress& record = currentQuests[static_cast<std::size_t>(slot)];
    if (!record.IsComplete() || record.claimed) return false;
    // Marked and saved before the reports below: the quest event can reach Handle during this
    // call, and the marker must no longer see this slot as claimable.
    record.claimed = true;
    SaveSlot(slot);
    Analytics::DailyQuestComplete(record.quest->questEvent, record.quest->requiredValue);
    AchievementManager::RegisterEvent(AchievementEvent::COMPLETE_DQ, 1, false);
    RegisterEvent(QuestEvent::COMPLETE_DAILY_QUEST, 1, false);
    if (Inventory::instance) {
        if (InventoryItem* item = Inventory::instance->GetItem(record.quest->reward.item))
            Inventory::instance->AddItem(item, record.quest->reward.quantity, false, true);
        else
            engine::Log::Warning("DailyQuestManager: no item " + std::to_string(record.quest->reward.item) +
                                 " to reward");
    }
    if (IsAllClaimed())
        Tutorial::VariableManager::ApplyVariableChange({canResetVariable.name, canResetVariable.value,
                                                        Tutorial::VariableChange::ChangeType::OVERRIDE,
                                                        true});
    CheckDailyQuestButtonNotif();
    return true;
}

// Stores the quest's position in questRosters, not in availableQuests; the running list stays as
// it is, and Start appends the quest next time.
void DailyQuestManager::TryUnlockDQ(const DailyQuest* dailyQuest) {
    if (!dailyQuest) return;
    if (std::find(availableQuests.begin(), availableQuests.end(), dailyQuest) != availableQuests.end())
        return;
    auto it = std::find(questRosters.begin(), questRosters.end(), dailyQuest);
    if (it == questRosters.end()) return;
    std::vector<int> unlocked = DataManager::GetUnlockedDQIndexes();
    unlocked.push_back(static_cast<int>(it - questRosters.begin()));
    DataManager::SaveUnlockedDQIndexes(unlocked);
}

// --- Gold and the run's klonder ---

void DailyQuestManager::SpendGold(int count, bool isTemporary) {
    // The sign is ignored: -250 counts as 250 spent. INT_MIN has no positive int, so it becomes
    // INT_MAX.
    int magnitude = count == INT_MIN ? INT_MAX : std::abs(count);
    if (isTemporary)
        temporarySpentGold += magnitude;
    else
        RegisterEvent(QuestEvent::SPEND_GOLD, magnitude, false);
}

void DailyQuestManager::OnInventorySave() {
    // Nothing held: nothing to report (a second save reports no second time).
    if (temporarySpentGold == 0) return;
    const int spent = temporarySpentGold;
    // Emptied before the report, so a save set off by the report finds nothing left to count.
    temporarySpentGold = 0;
    RegisterEvent(QuestEvent::SPEND_GOLD, spent, false);
}

void DailyQuestManager::ResetStatics() {
    temporarySpentGold = 0;
}

// Only the first team member counts: a team led by a PAPER character reports USE_SPEED_CHARACTER
// once, whatever the others are.
void DailyQuestManager::RegisterUsedCharacterType() {
    const PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    if (!team || team->playerPackageInstances.empty()) return;
    const PlayerPackage* first = team->playerPackageInstances.front().get();
    const Player* player = first ? first->player.get() : nullptr;
    if (!player) return;
    switch (player->element) {
        case WeaknessTriangle::Element::ROCK:
            RegisterEvent(QuestEvent::USE_POWER_CHARACTER, 1, false);
            break;
        case WeaknessTriangle::Element::PAPER:
            RegisterEvent(QuestEvent::USE_SPEED_CHARACTER, 1, false);
            break;
        case WeaknessTriangle::Element::SCISSORS:
            RegisterEvent(QuestEvent::USE_TECH_CHARACTER, 1, false);
            break;
    }
}
