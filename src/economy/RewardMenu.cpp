/*
 * Shows a static queue of rewards on a screen that is loaded once and reused. The queue is static
 * so that callers can fill it before the screen exists; Start then shows what is waiting.
 * ShowQueue copies the queue into pooled line objects, and Close runs the confirm actions and
 * hides the panel. Neither showing nor closing empties the queue: Initialize does, so a caller
 * that skips it would see the previous lines again.
 */
#include "economy/RewardMenu.h"

#include <string>

#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/settings/GlobalConstants.h"
#include "economy/GachaStreak.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "flow/SceneLoaderMain.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/screens/BlockingPanels.h"
#include "ui/screens/EventSystemController.h"

engine::FirstInstance<RewardMenu> RewardMenu::instance;
std::vector<ItemAmountPair::Ptr> RewardMenu::items;
engine::Event<> RewardMenu::onConfirmEvent;

namespace {
// The back key waits while the kept reward screen shows.
const bool kBlockingRegistered = BlockingPanels::Set(
    BlockingPanels::Panel::REWARD, [] { return RewardMenu::instance && RewardMenu::instance->IsShowing(); });
// The queue and the confirm actions are static and outlive the scene, so a reset has to empty them
// explicitly.
const bool kResetRegistered = engine::StaticState::Register("RewardMenu", [] {
    RewardMenu::items.clear();
    RewardMenu::onConfirmEvent.Clear();
});
// The inventory's start prepares the reward screen.
const Inventory::Notice::Id kInventoryJoined = Inventory::Started().Add(&RewardMenu::Initialize);
}  // namespace

void RewardMenu::Awake() {
    instance.Keep(this);
}

void RewardMenu::Start() {
    // A later copy must not get here: with an empty queue it would close at once and run the
    // confirm actions a second time.
    if (instance.get() == this) ShowQueue(RewardAdditionalOption::DEFAULT);
}

void RewardMenu::Initialize() {
    if (!instance) {
        const char* scene = GlobalConstants::SCENE_NAME_REWARD_MENU;
        if (!engine::SceneManager::IsRegistered(scene))
            engine::Log::Warning(std::string("RewardMenu: no \"") + scene + "\" scene to load");
        else if (SceneLoaderMain::instance)
            SceneLoaderMain::instance->LoadScene(scene, engine::LoadSceneMode::Additive);
        else
            engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
    }
    // Runs whether or not a scene could be loaded, so old lines do not leak into the next batch.
    items.clear();
}

void RewardMenu::AddItem(const ItemAmountPair::Ptr& item) {
    // A null item is queued too. ShowQueue gives its line an amount of 0, which hides that line.
    items.push_back(item);
    const std::string name = item && item->inventoryItem ? item->inventoryItem->name : std::string("(none)");
    engine::Log::Info("item added to rewards " + name + " x" + std::to_string(item ? item->amount : 0));
}

void RewardMenu::Show(RewardAdditionalOption option) {
    // Without a screen the option is dropped: the queue waits for Start, which shows it with
    // DEFAULT.
    if (instance) instance->ShowQueue(option);
}

RewardMenu::ConfirmId RewardMenu::Show(std::function<void()> confirmAction, RewardAdditionalOption option) {
    // Must be added before Show, since an empty queue closes inside that call and the action would
    // miss it.
    const ConfirmId id = onConfirmEvent.Add(std::move(confirmAction));
    Show(option);
    return id;
}

void RewardMenu::RemoveListener(ConfirmId id) {
    onConfirmEvent.Remove(id);
}

void RewardMenu::ShowQueue(RewardAdditionalOption option) {
    // Hidden first, so the streak of an earlier opening does not stay up when this one has another
    // option.
    if (streakMenu) streakMenu->Hide();
    if (option == RewardAdditionalOption::GACHA_STREAK) ShowStreak();
    if (items.empty()) {
        Close();
        EventSystemController::Enable();
        return;
    }
    const int count = static_cast<int>(items.size());
    // The limit drives just the indicator: with 9, a queue of 10 switches it on and still gets 10
    // lines.
    if (moreIndicator) moreIndicator->SetActive(count > maxDisplayCount);
    SetMenuItems(count);
    // The second bound matters when SetMenuItems had no template and made fewer lines than asked.
    for (int i = 0; i < count && i < static_cast<int>(menuItems.size()); ++i) {
        RewardMenuItem* line = menuItems[static_cast<std::size_t>(i)].get();
        if (!line) continue;
        if (items[static_cast<std::size_t>(i)])
            line->SetItem(*items[static_cast<std::size_t>(i)]);
        else
            line->SetItem(nullptr, 0);
    }
    // Brings the list back to its starting height, as the last opening may have left it scrolled;
    // x is kept.
    if (contentParent) contentParent->SetAnchoredPosition({contentParent->anchoredPosition().x, 0.0f});
    if (panel) panel->SetActive(true);
    EventSystemController::Enable();
}

void RewardMenu::Close() {
    AudioFadeOther::StartFade(false, 0.4f, TaggedAudioSource::AudioType::BGM);
    // On a button press the actions run while the panel is still active, so IsShowing is true
    // inside them. They stay registered afterwards until removed.
    onConfirmEvent.Invoke();
    if (panel) panel->SetActive(false);
}

void RewardMenu::ShowStreak() {
    const int streak = GachaStreak::GetStreak();
    if (streakMenu)
        streakMenu->Show(GachaStreak::instance ? GachaStreak::instance->GetStreakRewards(streak) : nullptr,
                         streak);
}

void RewardMenu::SetMenuItems(int count) {
    while (static_cast<int>(menuItems.size()) < count) {
        RewardMenuItem* line =
            menuItemPrefab ? Instantiate(menuItemPrefab.get(), contentParent.get()) : nullptr;
        if (!line) {
            engine::Log::Error("RewardMenu: no line template to show the rewards with");
            return;
        }
        line->gameObject()->SetName("Reward Line " + std::to_string(menuItems.size() + 1));
        menuItems.emplace_back(line);
    }
    for (std::size_t i = static_cast<std::size_t>(count); i < menuItems.size(); ++i)
        if (menuItems[i]) menuItems[i]->gameObject()->SetActive(false);
}

bool RewardMenu::IsShowing() const {
    return panel && panel->activeInHierarchy();
}
