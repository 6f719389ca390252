// The quest screen: its countdown and the new set it draws at zero, a row's looks by status
// with its claim, and staying shut while the quests are locked.
#include <gtest/gtest.h>

#include "ProgressionKit.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/DailyQuestMenu.h"
#include "support/FoundFixture.h"
#include "ui/screens/PanelsManager.h"

namespace {

using progression_test::QuestWorld;

// Builds a quest panel by hand, puts a quest manager behind it and moves the clock to see what the
// screen shows. Quests are registered first, then the manager and the menu are made, and a frame
// is stepped before the menu is shown and initialized. Progress and claims then go through
// DailyQuestManager or a row's click, and the tests read the result from the row's widgets, the
// inventory and the saved state.
class DailyQuestMenuTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        for (int i = 0; i < 3; ++i) world.Quest(QuestEvent::ACCESS_DAILY_QUEST, 1);
        // All four regular quests share one event and one target, so whichever three are drawn,
        // the rows read the same and one event completes them all.
        for (int i = 0; i < 4; ++i) world.Quest(QuestEvent::COMPLETE_STAGE, 10);
    }
    void TearDown() override {
        PanelsManager::ResetStatics();
        FoundFixture::TearDown();
    }
    // A screen of rows that carry every widget a row shows.
    DailyQuestMenu* Screen() {
        auto* root = engine::GameObject::Create("Quest Panel");
        root->AddComponent<engine::RectTransform>();
        auto* menu = root->AddComponent<DailyQuestMenu>();
        menu->panel = root;
        auto* list = engine::GameObject::Create("List")->AddComponent<engine::RectTransform>();
        menu->contentParent = list;
        menu->resetTimer = engine::GameObject::Create("Timer")->AddComponent<engine::Text>();
        // Rows come without a wait between them, so a few frames are enough for the whole list to
        // appear.
        menu->spawnInterval = 0;
        // The menu calls this for each row it needs and hands over the list as parent. The widgets
        // are children of the row, so they move and hide with it.
        menu->rowTemplate = [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Row");
            go->AddComponent<engine::RectTransform>();
            go->transform()->SetParent(parent);
            auto* row = go->AddComponent<QuestUI>();
            auto part = [&](const char* name) {
                auto* p = engine::GameObject::Create(name);
                p->transform()->SetParent(go->transform());
                return p;
            };
            row->infoText = part("Info")->AddComponent<engine::Text>();
            row->progressCount = part("Count")->AddComponent<engine::Text>();
            row->rewardObject = part("Reward");
            row->claimButton = part("Claim");
            row->actionButton = part("Action");
            row->completeTag = part("Done");
            return row;
        };
        return menu;
    }
    QuestWorld world;
};

TEST_F(DailyQuestMenuTest, TheCountdownReadsTheTimeLeftAndAtZeroDrawsOneNewSet) {
    EXPECT_EQ(DailyQuestMenu::CountdownText(platform::TimeSpan(1, 5, 9)), "1:05:09");
    EXPECT_EQ(DailyQuestMenu::CountdownText(platform::TimeSpan::Zero()), "0:00:00");
    // A time already past reads as zero, so a frame that comes late shows no negative countdown.
    EXPECT_EQ(DailyQuestMenu::CountdownText(-platform::TimeSpan(0, 0, 3)), "0:00:00");

    DailyQuestManager* quests = world.Manager();
    DailyQuestMenu* menu = Screen();
    Step();
    menu->hideOnStart = false;
    DailyQuestMenu::ShowMenu();
    menu->Initialize();
    Step();
    // 22:54:51 plus 1:05:09 is exactly 24:00:00, the next midnight.
    platform::Clock::SetOverride(platform::DateTime(2026, 3, 10, 22, 54, 51));
    Step();
    EXPECT_EQ(menu->resetTimer->text(), "1:05:09");

    // Resets are held by the tutorial, yet the countdown's zero draws.
    Tutorial::VariableManager::ApplyVariableChange({progression_test::kResetVariable, "0"});
    const platform::DateTime midnight(2026, 3, 11, 0, 0, 0);
    // Midnight itself still counts as inside the old period, because PeriodRuns includes its end.
    // The new set therefore comes from the countdown reaching zero, not from an expired period.
    platform::Clock::SetOverride(midnight);
    Step();
    EXPECT_EQ(DataManager::GetDailyQuestStart(), midnight) << "a new set at zero";
    EXPECT_EQ(menu->nextReset, midnight.AddDays(1)) << "counting to the next day's reset";
    Step(3);
    EXPECT_EQ(DataManager::GetDailyQuestStart(), midnight) << "once";
    // Hours are the total left and are not folded into days: a full day reads 24:00:00, not
    // 0:00:00.
    EXPECT_EQ(menu->resetTimer->text(), "24:00:00") << "the clock held at midnight";
    EXPECT_NE(quests->currentIndexes, std::vector<int>({}));
}

TEST_F(DailyQuestMenuTest, AFullRowShowsItsClaimAndAClaimedOneItsDoneTag) {
    FoundCatalogue items;
    auto* inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
    inventory->itemsList = items.List();
    DailyQuestManager* quests = world.Manager();
    DailyQuestMenu* menu = Screen();
    Step();
    DailyQuestMenu::ShowMenu();
    menu->Initialize();
    Step(3);
    // Three drawn quests and the bonus quest make four rows; row 0 is slot 0 of the manager.
    ASSERT_EQ(menu->questEntries.size(), 4u);
    QuestUI* row = menu->questEntries[0].get();
    ASSERT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->status, QuestEntryUI::EntryStatus::INPROGRESS);
    EXPECT_EQ(row->progressCount->text(), "0 / 10");

    // Ten reaches the target of 10 in one event. The entries are then refreshed by an explicit
    // call, so the checks below need no further frame.
    DailyQuestManager::RegisterEvent(QuestEvent::COMPLETE_STAGE, 10, false);
    menu->UpdateEntriesDisplay();
    EXPECT_EQ(row->status, QuestEntryUI::EntryStatus::CLAIMABLE);
    EXPECT_TRUE(row->claimButton->activeSelf());
    EXPECT_TRUE(row->rewardObject->activeSelf());
    EXPECT_FALSE(row->completeTag->activeSelf());

    // Rewards are compared with the coins held before the click, so the test does not depend on
    // the starting amount.
    const int coins = inventory->coinsX;
    row->ClaimButtonClick();
    EXPECT_EQ(inventory->coinsX, coins + 100);
    EXPECT_EQ(row->status, QuestEntryUI::EntryStatus::DONE);
    EXPECT_TRUE(row->completeTag->activeSelf());
    EXPECT_FALSE(row->rewardObject->activeSelf());
    EXPECT_FALSE(row->claimButton->activeSelf());
    // The button is hidden by now, but the handler is called directly. The refusal must therefore
    // come from the claim itself, not from the button being out of reach.
    row->ClaimButtonClick();
    EXPECT_EQ(inventory->coinsX, coins + 100) << "one claim";
    EXPECT_TRUE(quests->currentQuests[0].claimed);
}

TEST_F(DailyQuestMenuTest, OpeningWhileLockedShowsNothing) {
    // The manager exists but its gate stage is not complete, so the first request must leave the
    // panel off.
    world.Manager(false);
    DailyQuestMenu* menu = Screen();
    Step();
    PanelsManager::ShowDailyQuest();
    EXPECT_FALSE(menu->panel->activeSelf());
    // Only the gate changes between the two requests, which shows it is read at each opening and
    // not remembered from the first.
    world.gate.easyLevel.completed = true;
    PanelsManager::ShowDailyQuest();
    EXPECT_TRUE(menu->panel->activeSelf());
}

}  // namespace
