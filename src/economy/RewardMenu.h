#pragma once
#include <functional>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/RewardMenuItem.h"
#include "economy/StreakMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// The shared screen that shows what the player received; the callers grant, the screen only
// shows. It lives in "Reward Screen", loaded once and kept for the whole run. The order callers
// follow: grant the items, Initialize(), AddItem for each line, then Show.
class RewardMenu : public engine::Component {
public:
    enum class RewardAdditionalOption { DEFAULT = 0, GACHA_STREAK = 1, SOLO = 2 };
    using ConfirmId = engine::Event<>::Id;

    // The first one is kept across scenes; later copies destroy themselves.
    static engine::FirstInstance<RewardMenu> instance;
    // The queue of lines to show, in the order added.
    static std::vector<ItemAmountPair::Ptr> items;
    // Called each time the screen closes; a caller removes its own action (RemoveListener).
    static engine::Event<> onConfirmEvent;

    engine::Ref<RewardMenuItem> menuItemPrefab;  // one line, switched off
    engine::Ref<engine::RectTransform> contentParent;
    int maxDisplayCount = 9;
    engine::Ref<engine::GameObject> moreIndicator;
    std::vector<engine::Ref<RewardMenuItem>> menuItems;  // made so far, reused
    engine::Ref<engine::GameObject> panel;
    engine::Ref<StreakMenu> streakMenu;

    void Awake() override;
    // Shows what was queued before the screen existed (at boot: nothing, so it closes at once).
    void Start() override;

    // Loads "Reward Screen" when no screen exists; always starts a new empty queue.
    static void Initialize();
    // Queues a line (equal items stay separate lines); grants nothing.
    static void AddItem(const ItemAmountPair::Ptr& item);
    // Shows the queue; an empty queue closes at once, so the confirm actions still run. UI input
    // is switched on again on every path. Nothing while the screen does not exist yet.
    static void Show(RewardAdditionalOption option = RewardAdditionalOption::DEFAULT);
    // Adds `confirmAction` to onConfirmEvent, then Show. The id removes it again.
    static ConfirmId Show(std::function<void()> confirmAction,
                          RewardAdditionalOption option = RewardAdditionalOption::DEFAULT);
    static void RemoveListener(ConfirmId id);

    // The confirm button: music fades back in, every confirm action runs, the panel hides.
    void Close();
    void ShowStreak();
    // At least `count` lines exist; those from `count` on are hidden.
    void SetMenuItems(int count);
    bool IsShowing() const;

    KLONDERS_METHODS(RewardMenu, engine::Component, {"Close", &RewardMenu::Close})

private:
    void ShowQueue(RewardAdditionalOption option);
};
