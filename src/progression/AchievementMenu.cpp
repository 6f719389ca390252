/*
 * Shows the achievements as a scrolling list with recycled rows, where tiers are claimed and their
 * actions run. Show rebuilds the arrangement, the achievement indexes in display order, when it is
 * out of date, and BindRows then hands each row the index for its scroll position. A row stores
 * only that index and looks the achievement up in the manager at each use. Claims and actions go
 * to AchievementManager, which marks the list outdated, so the order changes at the next Show and
 * not under the player's finger.
 */
#include "progression/AchievementMenu.h"

#include <algorithm>

#include "core/items/Inventory.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "platform/TextFormat.h"
#include "progression/DailyQuestMenu.h"
#include "ui/screens/Back.h"
#include "ui/screens/PanelsManager.h"
#include "ui/widgets/RecyclingScrollView.h"

engine::NewestInstance<AchievementMenu> AchievementMenu::instance;
bool AchievementMenu::isOutdated = false;
bool AchievementMenu::_isLoading = false;

namespace {
using Screen = OverworldMenu::OverworldScreen;

const engine::Sprite* ItemIcon(int itemId) {
    if (!Inventory::instance) return nullptr;
    InventoryItem* item = Inventory::instance->GetItem(itemId);
    return item ? engine::SpriteRegistry::Find(item->icon) : nullptr;
}
}  // namespace

// --- A row ---

AchievementManager::Achievement* AchievementEntryUI::Achievement() const {
    // A row may have no index yet, or one beyond a list that has since shrunk; both give null. The
    // pointer leads into the manager's vector and should not be kept, since TakeSetup rebuilds it.
    if (!AchievementManager::instance || achiementIndex < 0) return nullptr;
    auto& list = AchievementManager::instance->achievements;
    return achiementIndex < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(achiementIndex)]
                                                          : nullptr;
}

void AchievementEntryUI::UpdateDisplay() {
    const AchievementManager::Achievement* achievement = Achievement();
    const AchievementManager::AchievementProgress* tier = achievement ? achievement->ShownTier() : nullptr;
    // Without a tier the row keeps whatever it displayed before.
    if (!tier) return;
    const AchievementData& data = tier->achievement;
    int value = tier->progressData.currentValue;
    // Only the last tier stops at its target: an earlier one shows how far past it the count is.
    if (tier == &achievement->progressData.back()) value = std::clamp(value, 0, data.count);
    // The format may come from a translation. If it cannot be applied, only the description is
    // left as it was and the rest of the row is still filled.
    try {
        SetInfo(platform::Format(data.GetLocalizedInfoFormat(), value, data.count));
    } catch (const std::exception& e) {
        engine::Log::Warning("Achievement " + std::to_string(data.id) + " " + e.what());
    }
    if (!data.rewards.empty()) SetRewards(data.rewards.front().amount, ItemIcon(data.rewards.front().item));
    // The bar is clamped although the text may not be: 60 against an earlier target of 50 reads
    // 60/50 with a full bar, while 130 on a last tier of 100 reads 100/100. A target of 0 counts
    // as full and avoids the division.
    const float fill = data.count > 0 ? std::clamp(static_cast<float>(value) / data.count, 0.0f, 1.0f) : 1.0f;
    SetProgressInfo(fill, platform::Format("{0}/{1}", value, data.count));
    if (!tier->IsComplete())
        SetStatus(data.option == AchievementData::Option::ACTION_BUTTON ? EntryStatus::ACTIONABLE
                                                                        : EntryStatus::INPROGRESS);
    else
        SetStatus(tier->progressData.isClaimed ? EntryStatus::DONE : EntryStatus::CLAIMABLE);
}

void AchievementEntryUI::ActionButtonOnclick() {
    AchievementManager::Achievement* achievement = Achievement();
    if (!achievement) return;
    // Runs the first unfinished action tier, which need not be the tier on display. The action
    // reports its event at once and may complete tiers of this very list, so the loop stops after
    // one; going on could open several pages for one click.
    for (const auto& tier : achievement->progressData) {
        if (tier.IsComplete() || tier.achievement.option != AchievementData::Option::ACTION_BUTTON) continue;
        tier.achievement.OnActionButtonClick();
        break;
    }
    LateUpdateDisplay();
}

void AchievementEntryUI::ClaimButtonClick() {
    // The effect plays only when a tier was really claimed. The row then moves on to its next tier
    // but stays in its place.
    if (!AchievementManager::instance || !AchievementManager::instance->ClaimNext(achiementIndex)) return;
    InstantiateEffect();
    UpdateDisplay();
}

// --- The list ---

void AchievementMenu::Awake() {
    instance.Claim(this);
    PanelsManager::RegisterMenu(PanelsManager::Menu::ACHIEVEMENT, this,
                                {[this] { Show(); }, [] { CloseMenu(); }, [this] { return isVisible(); }});
    // Scrolling shifts which data the rows stand for, so each shift binds them again.
    if (recyclingView) recyclingView->OnItemShift.AddListener([this] { UpdateEntries(); });
}

void AchievementMenu::Start() {
    UpdateNotifs();
}

void AchievementMenu::OnDisable() {
    // Clears the guard so that a menu disabled halfway through loading does not ignore later
    // shifts.
    _isLoading = false;
}

void AchievementMenu::OnDestroy() {
    // The registered callbacks capture this object, so they have to go before it does.
    PanelsManager::UnregisterMenu(PanelsManager::Menu::ACHIEVEMENT, this);
    instance.Release(this);
}

void AchievementMenu::UpdateNotifs() {
    for (auto& notif : notifs) SetActive(notif, AchievementManager::claimableCount > 0);
}

bool AchievementMenu::isVisible() const {
    return panel && panel->activeSelf();
}

void AchievementMenu::Show() {
    if (!AchievementManager::instance) return;
    const int count = static_cast<int>(AchievementManager::instance->achievements.size());
    SetActive(panel, true);
    // The data count is given to the view on the first Show only; later calls reuse its rows. The
    // flag then forces a first arrangement.
    if (!hasCreatedEntries && recyclingView) {
        recyclingView->SetDataCount(count, false);
        hasCreatedEntries = true;
        isOutdated = true;
    }
    // The size test also catches a list replaced without the flag, where old indexes could point
    // past the end or miss new entries.
    if (isOutdated || static_cast<int>(achievementIndexesArrangement.size()) != count) {
        UpdateArrangement();
        isOutdated = false;
    }
    LoadItems();
    UpdateNotifs();
}

void AchievementMenu::CloseMenu() {
    if (instance && instance->isVisible()) SetActive(instance->panel, false);
}

void AchievementMenu::BackToPlayPanel() {
    SetActive(panel, false);
    DisableEntries();
    PlayMenu::Show();
    if (OverworldMenu::instance) OverworldMenu::instance->SelectButton(Screen::PLAY_PANEL);
}

void AchievementMenu::ShowFromDailyQuests() {
    DailyQuestMenu::CloseMenu();
    Show();
}

void AchievementMenu::BackToDailyQuests() {
    SetActive(panel, false);
    DisableEntries();
    DailyQuestMenu::ShowMenu();
}

// Hides the row objects but keeps them; BindRows turns the needed ones on again at the next Show.
void AchievementMenu::DisableEntries() {
    if (!recyclingView) return;
    for (auto& row : recyclingView->scrollItems)
        if (row) row->gameObject()->SetActive(false);
}

// Example with 0 done, 1 untouched, 2 in progress and 3 claimable, both options on: moving done
// last gives 1 2 3 0, in progress first gives 2 1 3 0, claimable first gives 3 2 1 0.
std::vector<int> AchievementMenu::Arrangement(
    const std::vector<AchievementManager::Achievement>& achievements, bool claimableAtTop,
    bool doneAtBottom) {
    const int n = static_cast<int>(achievements.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    auto at = [&](int index) -> const AchievementManager::Achievement& {
        return achievements[static_cast<std::size_t>(index)];
    };
    // Stable moves, as the list reads them: to the end in list order, to the front from the last.
    if (doneAtBottom)
        std::stable_partition(order.begin(), order.end(), [&](int i) { return !at(i).IsDone(); });
    // The later pass wins the top, so the claimable one must come second; swapped, achievements in
    // progress would stand above the claimable ones. The partitions are stable, so list order
    // holds within each group.
    if (claimableAtTop) {
        std::stable_partition(order.begin(), order.end(), [&](int i) {
            return at(i).HasProgress() && !at(i).IsClaimable() && !at(i).IsDone();
        });
        std::stable_partition(order.begin(), order.end(), [&](int i) { return at(i).IsClaimable(); });
    }
    return order;
}

void AchievementMenu::UpdateArrangement() {
    engine::Log::Info("rearranging...");
    achievementIndexesArrangement =
        AchievementManager::instance
            ? Arrangement(AchievementManager::instance->achievements, claimableAtTop, doneAtBottom)
            : std::vector<int>{};
}

void AchievementMenu::LoadItems() {
    // If binding the rows causes an item shift, it arrives in UpdateEntries, which returns while
    // this is set instead of binding the rows a second time from within.
    _isLoading = true;
    BindRows();
    _isLoading = false;
}

void AchievementMenu::UpdateEntries() {
    if (_isLoading) return;
    BindRows();
}

void AchievementMenu::BindRows() {
    if (!recyclingView) return;
    const int count = static_cast<int>(achievementIndexesArrangement.size());
    for (std::size_t i = 0; i < recyclingView->scrollItems.size(); ++i) {
        auto& row = recyclingView->scrollItems[i];
        if (!row) continue;
        // Row i shows the data i places below the top one: with topDataIndex 4, row 2 takes
        // arrangement entry 6. With 8 entries, row 4 would be position 8, past the end, and is
        // hidden.
        const int position = static_cast<int>(i) + recyclingView->topDataIndex;
        auto* entry = row->gameObject()->GetComponent<AchievementEntryUI>();
        if (position >= count || !entry) {
            row->gameObject()->SetActive(false);
            continue;
        }
        // The index has to be set before UpdateDisplay, which finds its achievement through it;
        // the row is switched on last, once its content is in place.
        entry->achiementIndex = achievementIndexesArrangement[static_cast<std::size_t>(position)];
        entry->UpdateDisplay();
        row->gameObject()->SetActive(true);
    }
}

// --- The header ---

void AchievementScreen::OnEnable() {
    if (MainMenuHeader::instance) MainMenuHeader::instance->ShowHeader("QUESTS", true, Screen::DAILY_QUEST);
    back_.Join([this] { OnBack(); }, this);
}

void AchievementScreen::OnDisable() {
    // Matches the Join in OnEnable through the same owner, so a hidden screen does not answer the
    // back action.
    back_.Leave(this);
}

void AchievementScreen::OnBack() {
    if (AchievementMenu::instance) AchievementMenu::instance->BackToPlayPanel();
}
