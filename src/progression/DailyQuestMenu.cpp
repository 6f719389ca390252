/*
 * Shows the daily quests as rows with progress, reward and claim state, and runs the countdown to
 * the next reset. Initialize creates one row per slot, and a row looks its record up in
 * DailyQuestManager by slot at each refresh, so it holds no progress of its own. Update compares
 * the clock with nextReset and at zero invokes OnTimerZero, whose listener Reset draws a new set,
 * moves the target on and refills the rows. An accepted claim goes from the row to
 * DailyQuestManager::Claim and then refreshes all rows.
 */
#include "progression/DailyQuestMenu.h"

#include <algorithm>

#include "core/items/Inventory.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "platform/TextFormat.h"
#include "progression/DailyQuestManager.h"
#include "tutorial/VariableManager.h"
#include "ui/screens/Back.h"
#include "ui/screens/PanelsManager.h"
#include "ui/widgets/Scroller.h"

engine::NewestInstance<DailyQuestMenu> DailyQuestMenu::instance;

namespace {
using Screen = OverworldMenu::OverworldScreen;

void QuestButtonLook(Screen selected) {
    if (OverworldMenu::instance) OverworldMenu::instance->SetDailyQuestButton(selected);
}
}  // namespace

// --- A daily row ---

void QuestUI::Awake() {
    if (scroller) scroller->onEndReached.AddListener([this] { PlayAnimation(); });
}

// Null without a manager, for a slot out of range and for an empty slot, so callers that get a
// record can use its quest unchecked. The pointer leads into the manager's own array and shows
// later changes.
DailyQuestProgress* QuestUI::GetProgress() const {
    if (!DailyQuestManager::instance || slot < 0 || slot >= DailyQuestManager::SLOT_COUNT) return nullptr;
    DailyQuestProgress& record = DailyQuestManager::instance->currentQuests[static_cast<std::size_t>(slot)];
    return record.quest ? &record : nullptr;
}

void QuestUI::UpdateDisplay() {
    const DailyQuestProgress* record = GetProgress();
    if (!record) return;
    const DailyQuest& q = *record->quest;
    SetInfo(q.GetLocalizedInfoFormat());
    const InventoryItem* item = Inventory::instance ? Inventory::instance->GetItem(q.reward.item) : nullptr;
    SetRewards(q.reward.quantity, item ? engine::SpriteRegistry::Find(item->icon) : nullptr);
    // The bar gets a fraction and the label both numbers: 3 of 10 gives 0.3 and "3 / 10".
    SetProgressInfo(static_cast<float>(record->currentValue) / static_cast<float>(q.requiredValue),
                    platform::Format("{0} / {1}", record->currentValue, q.requiredValue));
    // The claimed flag is only looked at once the target is reached.
    if (record->currentValue < q.requiredValue)
        SetStatus(EntryStatus::INPROGRESS);
    else
        SetStatus(record->claimed ? EntryStatus::DONE : EntryStatus::CLAIMABLE);
}

void QuestUI::ClaimButtonClick() {
    if (!GetProgress()) return;
    ReceiveRewards();
}

void QuestUI::ReceiveRewards() {
    // Claim decides whether there is anything to pay, so a second click on a claimed row ends here
    // without an effect or a refresh.
    if (!DailyQuestManager::instance || !DailyQuestManager::instance->Claim(slot)) return;
    InstantiateEffect();
    // One claim can change other rows, since it reports COMPLETE_DAILY_QUEST, which another quest
    // may count.
    if (DailyQuestMenu::instance)
        DailyQuestMenu::instance->UpdateEntriesDisplay();
    else
        UpdateDisplay();
}

void QuestUI::InstantiateEffect() {
    const DailyQuestProgress* record = GetProgress();
    const InventoryItem* item =
        record && Inventory::instance ? Inventory::instance->GetItem(record->quest->reward.item) : nullptr;
    // Everything but gems, an unknown item included, gets the coin effect.
    if (item && item->currencyType == InventoryItem::CurrencyType::GEM)
        InstantiateGemsPop();
    else
        InstantiateCoinsPop();
}

// --- The screen ---

void DailyQuestMenu::Awake() {
    instance.Claim(this);
    // Show and close go through the static instance, but the shown check captures this object,
    // which is why OnDestroy has to unregister it.
    PanelsManager::RegisterMenu(PanelsManager::Menu::DAILY_QUEST, this,
                                {[] { ShowMenu(); }, [] { CloseMenu(); }, [this] { return IsShown(); }});
}

void DailyQuestMenu::OnDestroy() {
    PanelsManager::UnregisterMenu(PanelsManager::Menu::DAILY_QUEST, this);
    instance.Release(this);
}

bool DailyQuestMenu::IsShown() const {
    return panel && panel->activeSelf();
}

void DailyQuestMenu::Start() {
    if (hideOnStart)
        CloseMenu();
    else
        ShowMenu();
    OnTimerZero.Add([this] { Reset(); }, this);
    const bool unlocked = DailyQuestManager::instance && DailyQuestManager::instance->isUnlocked();
    SetActive(questButton, unlocked);
    // Installs the tutorial's set once: the variable must exist and not yet hold its "done" value,
    // which is written right after, so later starts skip this.
    if (unlocked && !tutorialIntroDone.name.empty() &&
        Tutorial::VariableManager::GetVariableIndex(tutorialIntroDone.name) >= 0 &&
        !Tutorial::ValuesEqual(Tutorial::VariableManager::GetVariable(tutorialIntroDone.name),
                               tutorialIntroDone)) {
        SetTutorialQuests();
        Tutorial::VariableManager::ApplyVariableChange({tutorialIntroDone.name, tutorialIntroDone.value,
                                                        Tutorial::VariableChange::ChangeType::OVERRIDE,
                                                        true});
    }
    QuestButtonLook(Screen::NONE);
    if (DailyQuestManager::instance) DailyQuestManager::instance->CheckDailyQuestButtonNotif();
}

void DailyQuestMenu::ShowMenu() {
    DailyQuestMenu* menu = instance.get();
    // While the quests are locked the call does nothing, and the panel stays as it was.
    if (!menu || !DailyQuestManager::instance || !DailyQuestManager::instance->isUnlocked()) return;
    // The spinner stays on until AnimateRows has placed the last row.
    SetActive(menu->spinner, true);
    SetActive(menu->panel, true);
    menu->SetResetDateTime();
    if (menu->scrollerParent) menu->scrollerParent->ScrollToTarget();
    QuestButtonLook(Screen::DAILY_QUEST);
}

void DailyQuestMenu::CloseMenu() {
    DailyQuestMenu* menu = instance.get();
    if (!menu) return;
    SetActive(menu->panel, false);
    menu->DisableEntries();
    QuestButtonLook(Screen::NONE);
}

void DailyQuestMenu::BackToPlayPanel() {
    SetActive(panel, false);
    DisableEntries();
    QuestButtonLook(Screen::NONE);
    PlayMenu::Show();
    if (OverworldMenu::instance) OverworldMenu::instance->SelectButton(Screen::PLAY_PANEL);
}

void DailyQuestMenu::Initialize() {
    if (!rowTemplate || !contentParent) return;
    // Tops the list up to one row per slot, so a repeated call adds none. The slot is the row's
    // position at creation; later code uses row->slot, because SortEntries can change the order.
    while (static_cast<int>(questEntries.size()) < DailyQuestManager::SLOT_COUNT) {
        QuestUI* row = rowTemplate(contentParent.get());
        if (!row) break;
        row->slot = static_cast<int>(questEntries.size());
        row->gameObject()->SetActive(false);
        questEntries.push_back(row);
    }
    StartRowAnimation();
    if (DailyQuestManager::instance) DailyQuestManager::instance->CheckDailyQuestButtonNotif();
    _initialized = true;
}

void DailyQuestMenu::Reset() {
    if (DailyQuestManager::instance) DailyQuestManager::instance->ResetDailyQuests();
    // Also needed without a manager: the target would otherwise stay in the past and Update would
    // fire again every frame.
    SetResetDateTime();
    StartRowAnimation();
    if (DailyQuestManager::instance) DailyQuestManager::instance->CheckDailyQuestButtonNotif();
}

void DailyQuestMenu::SetTutorialQuests() {
    if (DailyQuestManager::instance) DailyQuestManager::instance->SetTutorialQuests();
}

void DailyQuestMenu::SetResetDateTime() {
    const double hour = DailyQuestManager::instance ? DailyQuestManager::instance->dailyResetHour : 24.0;
    nextReset = DailyQuestManager::NextReset(platform::Clock::Now(), hour);
}

// Hours are not wrapped into days and part seconds are cut off: 3725 seconds give 1:02:05 and
// 90000 give 25:00:00.
std::string DailyQuestMenu::CountdownText(platform::TimeSpan left) {
    if (left <= platform::TimeSpan::Zero()) return "0:00:00";
    const long long seconds = left.ticks / platform::TimeSpan::TicksPerSecond;
    return platform::Format("{0}:{1:00}:{2:00}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void DailyQuestMenu::Update() {
    if (!_initialized) return;
    const platform::TimeSpan left = nextReset - platform::Clock::Now();
    if (resetTimer) resetTimer->SetText(CountdownText(left));
    // Reset moves nextReset past the current time, so the event fires once per reset.
    if (left <= platform::TimeSpan::Zero()) OnTimerZero.Invoke();
}

void DailyQuestMenu::StartRowAnimation() {
    // A run still in progress is stopped first, or two routines would move the same rows.
    StopRoutine(animation_);
    if (!isActiveAndEnabled()) {
        // Off screen: the rows are filled now and slide in when the screen is next shown.
        UpdateEntriesDisplay();
        return;
    }
    animation_ = StartRoutine(AnimateRows());
}

engine::Routine DailyQuestMenu::AnimateRows() {
    engine::Vector2 target =
        firstContentPosition ? firstContentPosition->anchoredPosition() : engine::Vector2{};
    for (auto& entry : questEntries) {
        QuestUI* row = entry.get();
        if (!row) continue;
        // The quest is taken afresh for each row, because a reset may have installed another set
        // since the row was last filled.
        if (DailyQuestManager::instance)
            row->quest =
                DailyQuestManager::instance->currentQuests[static_cast<std::size_t>(row->slot)].quest;
        row->UpdateDisplay();
        // The two positions lie one spacing apart: with a first target y of 0 and a spacing of
        // 100, the first row gets 100 and 0, the second 0 and -100.
        if (row->scroller) row->scroller->SetTargetPositions({target.x, target.y + contentSpacing}, target);
        // Each row goes before the earlier ones, so the last row placed ends up as first sibling.
        row->transform()->SetAsFirstSibling();
        row->gameObject()->SetActive(true);
        target.y -= contentSpacing;
        if (row->scroller) row->scroller->ScrollToTarget();
        co_await engine::WaitForSeconds(spawnInterval);
    }
    SetActive(spinner, false);
}

void DailyQuestMenu::UpdateEntriesDisplay() {
    for (auto& row : questEntries)
        if (row) row->UpdateDisplay();
}

void DailyQuestMenu::UpdateNotif(bool hasNotif) {
    for (auto& notif : notifs) SetActive(notif, hasNotif);
}

void DailyQuestMenu::DisableEntries() {
    for (auto& row : questEntries)
        if (row) row->gameObject()->SetActive(false);
}

void DailyQuestMenu::SetEntriesData() {
    if (!DailyQuestManager::instance) return;
    for (auto& row : questEntries)
        if (row && row->slot >= 0 && row->slot < DailyQuestManager::SLOT_COUNT)
            row->quest =
                DailyQuestManager::instance->currentQuests[static_cast<std::size_t>(row->slot)].quest;
}

// Moves claimed rows to the end and keeps the order within both groups: with slots 0 and 2
// claimed, the list becomes 1, 3, 0, 2. A row without a record counts as unclaimed.
void DailyQuestMenu::SortEntries() {
    auto claimed = [](const engine::Ref<QuestUI>& row) {
        const DailyQuestProgress* p = row ? row->GetProgress() : nullptr;
        return p && p->claimed;
    };
    std::stable_partition(questEntries.begin(), questEntries.end(),
                          [&](const auto& row) { return !claimed(row); });
}

// Counts unfinished quests as well as claimable ones; rows without a record are left out.
int DailyQuestMenu::CountUnclaimed() const {
    int n = 0;
    for (const auto& row : questEntries) {
        const DailyQuestProgress* p = row ? row->GetProgress() : nullptr;
        n += p && !p->claimed;
    }
    return n;
}

void DailyQuestMenu::DeleteCreatedEntries() {
    for (auto& row : questEntries)
        if (row) engine::Object::Destroy(row->gameObject());
    // Dropping the references lets Initialize build a full set of rows again, numbered from slot
    // 0.
    questEntries.clear();
}

// --- Header and back key ---

void DailyQuestScreen::OnEnable() {
    if (MainMenuHeader::instance) MainMenuHeader::instance->ShowHeader("QUESTS", true, Screen::DAILY_QUEST);
    // Joined only while the screen is enabled; OnDisable leaves again, so a hidden screen does not
    // react to the back key.
    back_.Join([this] { OnBack(); }, this);
}

void DailyQuestScreen::OnDisable() {
    back_.Leave(this);
}

void DailyQuestScreen::OnBack() {
    if (DailyQuestMenu::instance) DailyQuestMenu::instance->BackToPlayPanel();
}
