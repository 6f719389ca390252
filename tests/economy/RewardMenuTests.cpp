/*
 * Follows reward lines from a static queue to the reward screen, and covers the separate preview
 * screen with its confirm and cancel choices. Callers start a queue with Initialize, add lines and
 * call Show, which fills the screen's lines and turns input back on. The queue does not belong to
 * the screen, so lines can be queued before one exists. Confirm actions are also kept between
 * showings and run at each closing, so a caller that wants a single run has to remove its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "economy/RewardMenu.h"
#include "economy/RewardPreviewScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/FoundFixture.h"
#include "ui/screens/EventSystemController.h"
#include "ui/screens/UIManager.h"

namespace {

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(name)->transform());
    if (parent) rect->SetParent(parent, false);
    return rect;
}

// A line: the item, and its amount on a child label.
RewardMenuItem* MakeLine(engine::Transform* parent) {
    engine::RectTransform* rect = MakeRect("Line", parent);
    auto* line = rect->gameObject()->AddComponent<RewardMenuItem>();
    line->amountText = MakeRect("Amount", rect)->gameObject()->AddComponent<engine::Text>();
    return line;
}

// The reward screen as its scene builds it: a panel, a list with a line template, the "more"
// marker and a streak panel of five bars.
class RewardMenuTest : public FoundFixture {
protected:
    // The menu is wired up here but does not start until the next Step, so tests can choose what
    // the queue holds at that moment.
    RewardMenu* Build() {
        engine::RectTransform* root = MakeRect("Reward Screen");
        auto* menu = root->gameObject()->AddComponent<RewardMenu>();
        menu->panel = MakeRect("Panel", root)->gameObject();
        menu->contentParent = MakeRect("Content", menu->panel->transform());
        RewardMenuItem* line = MakeLine(menu->contentParent.get());
        // The template sits in the same parent as the real lines, so it is hidden to keep it out
        // of the visible list.
        line->gameObject()->SetActive(false);
        menu->menuItemPrefab = line;
        menu->moreIndicator = MakeRect("More", root)->gameObject();
        auto* streak = MakeRect("Streak", root)->gameObject()->AddComponent<StreakMenu>();
        streak->panel = streak->gameObject();
        for (int i = 0; i < 5; ++i)
            streak->streakBars.emplace_back(MakeRect("Bar", streak->transform())->gameObject());
        streak->streakTxt = streak->gameObject()->AddComponent<engine::Text>();
        menu->streakMenu = streak;
        // Only the panel is hidden; the object with the menu component stays active, so the menu
        // can still start.
        menu->panel->SetActive(false);
        return menu;
    }
    // The lines shown, as "item xamount".
    static std::vector<std::string> Shown(const RewardMenu& menu) {
        // Lines are kept and reused between showings, so the inactive ones are leftovers and are
        // skipped.
        std::vector<std::string> out;
        for (const auto& line : menu.menuItems)
            if (line && line->gameObject()->activeSelf())
                out.push_back(line->item->name + " x" + line->amountText->text());
        return out;
    }
    // Initialize empties the queue first, so each call replaces the earlier lines and does not add
    // to them.
    void Queue(std::initializer_list<std::pair<InventoryItem*, int>> lines) {
        RewardMenu::Initialize();
        for (const auto& [item, amount] : lines) RewardMenu::AddItem(ItemAmountPair::Make(item, amount));
    }

    FoundCatalogue catalogue;
};

}  // namespace

TEST_F(RewardMenuTest, AnEmptyQueueRunsTheConfirmActionsOnceAndLeavesThePanelHidden) {
    RewardMenu* menu = Build();
    Step();  // its start shows the empty boot queue
    int confirmed = 0;
    Queue({});
    EventSystemController::Disable();  // as a sequence before the screen leaves it
    // With nothing to show there will be no closing, so the actions run inside Show itself. Input
    // must come back here too, or the game would stay unresponsive with no screen to close.
    RewardMenu::Show([&] { ++confirmed; });
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_TRUE(EventSystemController::isEnabled) << "input comes back";
}

TEST_F(RewardMenuTest, EveryQueuedLineIsShownInOrderWithTheMoreMarkerPastNine) {
    RewardMenu* menu = Build();
    Step();
    Queue({{catalogue.gems, 50}, {catalogue.coins, 300}, {catalogue.gems, 5}, {catalogue.token, 0}});
    EventSystemController::Disable();  // the draw's or the ceremony's sequence left it off
    RewardMenu::Show();
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_TRUE(EventSystemController::isEnabled) << "a shown screen takes its button's tap";
    EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"Gems x50", "Coins x300", "Gems x5"}))
        << "equal items stay separate; an amount of 0 is not shown";
    EXPECT_FALSE(menu->moreIndicator->activeSelf());

    // Nine lines are the most that fit without the marker. The tenth turns it on, but all ten
    // lines are still filled in.
    for (int lines : {9, 10}) {
        SCOPED_TRACE(lines);
        RewardMenu::Initialize();
        // Amounts start at 1 because a line with an amount of 0 would not be shown and the count
        // would be one short.
        for (int i = 0; i < lines; ++i) RewardMenu::AddItem(ItemAmountPair::Make(catalogue.coins, i + 1));
        RewardMenu::Show();
        EXPECT_EQ(Shown(*menu).size(), static_cast<std::size_t>(lines));
        EXPECT_EQ(menu->moreIndicator->activeSelf(), lines > 9);
    }
    // One line after ten checks that the nine lines no longer needed are switched off.
    Queue({{catalogue.orb, 1}});
    RewardMenu::Show();
    EXPECT_EQ(Shown(*menu), std::vector<std::string>{"Tavrin Orb x1"}) << "lines from before are hidden";
}

TEST_F(RewardMenuTest, AConfirmActionRunsAtEveryClosingUntilItIsRemoved) {
    RewardMenu* menu = Build();
    Step();
    int kept = 0, once = 0;
    Queue({{catalogue.gems, 1}});
    RewardMenu::Show([&] { ++kept; });
    RewardMenu::ConfirmId own = 0;
    // The action captures its id by reference, because the id is known only once Show returns.
    // This works since the queue is not empty: the action waits for Close, by which time the id is
    // set. It also means that a listener can be removed while the listeners are being run.
    own = RewardMenu::Show([&] {
        ++once;
        RewardMenu::RemoveListener(own);
    });
    menu->Close();
    EXPECT_FALSE(menu->IsShowing());
    Queue({{catalogue.gems, 1}});
    RewardMenu::Show();
    menu->Close();
    // The first closing runs both actions and the second only the one still registered, which
    // gives 2 and 1.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(once, 1);
}

TEST_F(RewardMenuTest, LinesQueuedBeforeTheScreenExistsShowWhenItStarts) {
    Queue({{catalogue.coins, 60}});
    // Show without a screen must leave the queue untouched, since the menu's start reads it later.
    RewardMenu::Show();  // no screen yet: nothing
    RewardMenu* menu = Build();
    Step();
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_EQ(Shown(*menu), std::vector<std::string>{"Coins x60"});
}

TEST_F(RewardMenuTest, TheStreakOptionShowsOneBarPerStreakStep) {
    RewardMenu* menu = Build();
    Step();
    DataManager::SaveGachaStreak(3);
    Queue({{catalogue.gems, 1}});
    // The stored streak of 3 lights the first three of five bars.
    RewardMenu::Show(RewardMenu::RewardAdditionalOption::GACHA_STREAK);
    std::vector<bool> bars;
    for (const auto& bar : menu->streakMenu->streakBars) bars.push_back(bar->activeSelf());
    EXPECT_EQ(bars, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(menu->streakMenu->streakTxt->text(), "Day 3 streak");
    // The option applies to a single showing, so a plain Show hides the streak panel again.
    RewardMenu::Show();
    EXPECT_FALSE(menu->streakMenu->panel->activeSelf());
}

TEST_F(RewardMenuTest, ThePreviewsCancelRunsOnlyTheCancelActionsAndClearsTheScreen) {
    // The template is a function that builds a new screen, which CreateInstance reaches through
    // the UI manager's reference, so both must be in place before the first call.
    engine::Templates::Register("Reward Preview", [] {
        engine::RectTransform* root = MakeRect("Reward Preview");
        auto* screen = root->gameObject()->AddComponent<RewardPreviewScreen>();
        RewardMenuItem* line = MakeLine(MakeRect("Lines", root));
        line->gameObject()->SetActive(false);
        screen->rewardPreviewItem = line;
        return root->gameObject();
    });
    engine::GameObject::Create("UI Manager")->AddComponent<UIManager>()->rewardPreviewScreen =
        engine::Template("Reward Preview");

    RewardPreviewScreen* preview = RewardPreviewScreen::CreateInstance();
    ASSERT_TRUE(preview);
    EXPECT_EQ(RewardPreviewScreen::CreateInstance(), preview) << "one screen";
    preview->AddPreviewItem(*ItemAmountPair::Make(catalogue.token, 1));
    preview->AddPreviewItem(*ItemAmountPair::Make(catalogue.coins, 60));
    int confirmed = 0, cancelled = 0;
    preview->Show([&] { ++confirmed; }, [&] { ++cancelled; });
    ASSERT_EQ(preview->items.size(), 2u);
    // Held separately because cancelling empties the item list. The reference turns false once its
    // object is destroyed, which takes until the end of the frame, so the test steps first.
    engine::Ref<engine::GameObject> firstLine(preview->items[0]->gameObject());

    preview->OnCancel();
    Step();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(preview->items.empty());
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_FALSE(firstLine) << "its lines are gone";
    // Cancelling drops the confirm actions as well, so a late confirm cannot run an action from
    // the cancelled preview.
    preview->OnConfirm();
    EXPECT_EQ(confirmed, 0) << "both lists were cleared";
}
