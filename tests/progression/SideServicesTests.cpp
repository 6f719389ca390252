// What side progression asks of its neighbours: the story variables and the daily-quest
// notification; and the design lists whose positions the save stores.
#include <gtest/gtest.h>

#include "ProgressionKit.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "platform/Platform.h"
#include "services/NotificationManager.h"
#include "support/FoundFixture.h"

namespace {

class SideServicesTest : public FoundFixture {};

// Covers where a story variable's value comes from and where a change to it ends up. A stored
// value wins over the default in the manager's list, and a change to a name the list lacks touches
// neither the list nor the store.
TEST_F(SideServicesTest, StoryVariablesLoadTheirStoreAndChangesNeverCreateOne) {
    // Saved before the manager exists and before its first frame, so that the stored "7" is
    // already there to replace the list's "0" for B.
    DataManager::SaveVariable({"B", "7"});
    auto* manager = engine::GameObject::Create("Variables")->AddComponent<Tutorial::VariableManager>();
    manager->variables = {{"A", "1"}, {"B", "0"}, {"C", "x"}};
    Step();
    EXPECT_EQ(Tutorial::VariableManager::GetVariable("B").value, "7") << "stored";
    EXPECT_EQ(Tutorial::VariableManager::GetVariable("A").value, "1") << "its default";
    using Change = Tutorial::VariableChange;
    Tutorial::VariableManager::ApplyVariableChange({"C", "1", Change::ChangeType::ADDITIVE, false});
    EXPECT_EQ(Tutorial::VariableManager::GetVariable("C").value, "1") << "not a number counts as 0";
    // 1 + -2 gives -1. The result is read back through DataManager rather than the manager, so it
    // is the stored copy that is checked; this change carries true as its last field, where the
    // one to C carried false.
    Tutorial::VariableManager::ApplyVariableChange({"A", "-2", Change::ChangeType::ADDITIVE, true});
    EXPECT_EQ(DataManager::GetVariable({"A", ""}).value, "-1");
    // D is not in the manager's list. Even an override that asks to be saved leaves its index at
    // -1 and writes no VARIABLED key, the prefix VARIABLE followed by the name.
    Tutorial::VariableManager::ApplyVariableChange({"D", "1", Change::ChangeType::OVERRIDE, true});
    EXPECT_EQ(Tutorial::VariableManager::GetVariableIndex("D"), -1);
    EXPECT_FALSE(Store().HasKey("VARIABLED"));
    // Values compare as text, with outer spaces and letter case ignored. They are not compared as
    // numbers, so "01" and "1" differ.
    EXPECT_TRUE(Tutorial::ValuesEqual({"", " Yes "}, {"", "yes"}));
    EXPECT_FALSE(Tutorial::ValuesEqual({"", "01"}, {"", "1"}));
}

TEST_F(SideServicesTest, TheDailyQuestNotificationRepeatsFromTheNextReset) {
    struct Case {
        double hour;
        // The wait runs to the next time the clock shows the hour. From 12:00, hour 24 is 12 hours
        // away and 13 is one hour away, while 6 has already passed today and falls 18 hours later,
        // tomorrow morning.
        double delaySeconds;
    } cases[] = {{24, 12 * 3600}, {6, 18 * 3600}, {13, 3600}};  // from noon
    for (const Case& c : cases) {
        // Nothing cancels the plan of the previous case, so the check of the due time also needs a
        // new plan to take the place of the old one under the same id.
        NotificationManager::CreateDailyQuestRepeat(c.hour);
        const auto* plan = platform::Platform::Notifications().Find(NotificationManager::DAILY_QUEST_ID);
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(plan->due, Noon().AddSeconds(c.delaySeconds)) << c.hour;
        EXPECT_EQ(plan->repeatInterval, platform::TimeSpan::FromSeconds(86400));
        EXPECT_EQ(plan->title, "New Daily Quests");
    }
}

// The save stores positions in these lists: a removed or moved entry would give every saved
// quest, pet slot and quick-loot pick another meaning. New entries go at the end.
TEST_F(SideServicesTest, TheSavedPositionsOfTheDesignListsStayPut) {
    engine::DataRegistry registry;
    ASSERT_TRUE(progression_test::LoadProgression(registry).Empty());
    const DailyQuestSetup* quests = DailyQuestSetup::Find(registry);
    const Cats::CatSetup* pets = Cats::CatSetup::Find(registry);
    const AutoLootData* loot = AutoLootData::Find(registry);
    ASSERT_TRUE(quests && pets && loot);
    // Compares only the first entries, so a list that has grown at its end still passes. The size
    // is checked first because std::equal reads as many elements from the list as there are pinned
    // ones and would run past the end of a shorter list.
    auto startsWith = [](const auto& list, const auto& pinned) {
        return list.size() >= pinned.size() && std::equal(pinned.begin(), pinned.end(), list.begin());
    };
    // The order here is the saved order. A quest appended to the data passes without being named
    // here, but its position is not guarded until it is added to this list.
    const std::vector<std::string> available{"tutorial_access_quests",
                                             "tutorial_complete_stage",
                                             "tutorial_combo",
                                             "complete_stages",
                                             "deal_damage",
                                             "combo_count",
                                             "spend_gold",
                                             "spend_energy",
                                             "complete_easy",
                                             "complete_hard",
                                             "ko_power_type",
                                             "ko_speed_type",
                                             "ko_tech_type",
                                             "level_up_klonder",
                                             "consume_stamina",
                                             "quick_loot"};
    EXPECT_TRUE(startsWith(quests->availableQuests, available));
    EXPECT_TRUE(startsWith(quests->questRosters,
                           std::vector<std::string>{"level_up_pet", "dash_attacks", "charge_attacks"}));
    EXPECT_TRUE(startsWith(pets->cats, std::vector<int>{0, 1, 2}));
    // The ids have gaps, so an id does not tell its position: 20 follows 17 and stands at index 8.
    EXPECT_TRUE(startsWith(loot->lootableItems, std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22,
                                                                 23, 24, 25, 26, 27, 30, 31, 32}));
}

}  // namespace
