// Daily quests: the counting rule, the gate, the period, loading and the bonus quest, the
// tutorial's suspension, the design data's check, and the buffered quest log.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"

#include "ProgressionKit.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/save/LogManager.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "progression/AchievementManager.h"
#include "support/FoundFixture.h"

namespace {

using platform::DateTime;
using progression_test::QuestWorld;

// Puts quest progress, start time and indexes into the store, lets a manager load them on its
// first frame, then sends events and claims and reads both the manager's slots and the store.
// Slots 0 to 2 hold the day's quests and slot 3 the bonus, whose value follows from the others.
// Quest indexes 0 to 2 are the tutorial's, so regular quests start at 3. The store has to be
// filled before the frame that loads it, and the random seed is fixed so that redraws repeat.
class DailyQuestTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        engine::Random::InitState(3);
    }
    // Three tutorial quests, then the regular ones; slots hold them in this order.
    DailyQuestManager* WithSet(std::vector<std::pair<QuestEvent, int>> regular, bool unlocked = true) {
        for (int i = 0; i < 3; ++i) world.Quest(QuestEvent::ACCESS_DAILY_QUEST, 1);
        for (auto [e, target] : regular) world.Quest(e, target);
        // The manager is made before the set is saved, which is early enough because it reads the
        // store only at the Step below.
        DailyQuestManager* m = world.Manager(unlocked);
        std::vector<int> indexes;
        // Regular quests sit behind the three tutorial ones, so the first has index 3. At most
        // three are stored, as a day has three slots besides the bonus.
        for (int i = 0; i < static_cast<int>(regular.size()) && i < 3; ++i) indexes.push_back(3 + i);
        DataManager::SaveDailyQuestStart(Noon());
        DataManager::SaveDailyQuestIndexes(indexes);
        Step();
        return m;
    }
    QuestWorld world;
};

TEST_F(DailyQuestTest, SumsStopAtTheTargetAndACompleteQuestHearsNoMore) {
    DailyQuestManager* m =
        WithSet({{QuestEvent::DAMAGE_DEALT, 10}, {QuestEvent::COMBO_COUNT, 20}, {QuestEvent::SPEND_GOLD, 5}});
    ASSERT_EQ(m->currentIndexes, (std::vector<int>{3, 4, 5})) << "the stored set is loaded";
    DailyQuestManager::RegisterEvent(QuestEvent::DAMAGE_DEALT, 8, false);
    // 8 + 5 would be 13; the value stops at the target of 10.
    DailyQuestManager::RegisterEvent(QuestEvent::DAMAGE_DEALT, 5, false);
    EXPECT_EQ(m->currentQuests[0].currentValue, 10);
    EXPECT_TRUE(m->currentQuests[0].IsComplete());
    EXPECT_EQ(DataManager::GetDailyQuestProgress(0).currentValue, 10) << "saved at once";
    // Quest lines are buffered, so they are written out before each measurement; otherwise lines
    // still pending from the first events would make the file grow later and blur the comparison.
    LogManager::Flush();
    const std::size_t lines = platform::Platform::Folder().ReadAllText(LogManager::LOG_FILE)->size();
    DailyQuestManager::RegisterEvent(QuestEvent::DAMAGE_DEALT, 5, false);
    LogManager::Flush();
    EXPECT_EQ(m->currentQuests[0].currentValue, 10);
    EXPECT_EQ(platform::Platform::Folder().ReadAllText(LogManager::LOG_FILE)->size(), lines)
        << "a complete quest writes no line";

    // The combo keeps its highest report.
    for (int combo : {4, 7, 3}) DailyQuestManager::RegisterEvent(QuestEvent::COMBO_COUNT, combo, true);
    // With true the reports 4, 7 and 3 leave 7, the highest; added up they would give 14, still
    // under the target of 20, so the cap cannot hide a mistake.
    EXPECT_EQ(m->currentQuests[1].currentValue, 7);
    EXPECT_EQ(m->currentQuests[2].currentValue, 0) << "another event";
}

TEST_F(DailyQuestTest, EventsBeforeTheGateChangeNothing) {
    DailyQuestManager* m = WithSet(
        {{QuestEvent::DAMAGE_DEALT, 10}, {QuestEvent::COMBO_COUNT, 20}, {QuestEvent::SPEND_GOLD, 5}}, false);
    DailyQuestManager::RegisterEvent(QuestEvent::DAMAGE_DEALT, 8, false);
    EXPECT_EQ(m->currentQuests[0].currentValue, 0);
    // A locked manager must not write progress either, or the ignored damage would come back at
    // the next load.
    EXPECT_FALSE(Store().HasKey("QUESTDAILY0"));
}

TEST_F(DailyQuestTest, APeriodEndsAtTheResetHourBothEndsInclusive) {
    struct Case {
        // The reset hour counts from the start of a day: 24 is the midnight that ends it, 6 is six
        // in the morning.
        double hour;
        // lastIn is the reset moment itself, still inside the period, and firstOut comes one
        // second later. The period ends at the first reset after its start, so with hour 6 a start
        // at 05:00 lasts one hour and a start at 07:00 lasts 23.
        DateTime start, lastIn, firstOut;
    } cases[] = {
        // 23:59 expires at the next midnight; 00:01 lasts almost a day.
        {24, DateTime(2026, 3, 10, 23, 59, 0), DateTime(2026, 3, 11, 0, 0, 0),
         DateTime(2026, 3, 11, 0, 0, 1)},
        {24, DateTime(2026, 3, 10, 0, 1, 0), DateTime(2026, 3, 11, 0, 0, 0), DateTime(2026, 3, 11, 0, 0, 1)},
        // Hour 6: 05:00 ends at 06:00 the same day, 07:00 at 06:00 the next.
        {6, DateTime(2026, 3, 10, 5, 0, 0), DateTime(2026, 3, 10, 6, 0, 0), DateTime(2026, 3, 10, 6, 0, 1)},
        {6, DateTime(2026, 3, 10, 7, 0, 0), DateTime(2026, 3, 11, 6, 0, 0), DateTime(2026, 3, 11, 6, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.ToString() + " hour " + std::to_string(c.hour));
        EXPECT_TRUE(DailyQuestManager::PeriodRuns(c.start, c.start, c.hour));
        EXPECT_TRUE(DailyQuestManager::PeriodRuns(c.start, c.lastIn, c.hour));
        EXPECT_FALSE(DailyQuestManager::PeriodRuns(c.start, c.firstOut, c.hour));
    }
    // MinValue stands for a period that was never started, so a set has to be drawn instead of
    // counted as running.
    EXPECT_FALSE(DailyQuestManager::PeriodRuns(DateTime::MinValue(), Noon(), 24)) << "no start never runs";
}

TEST_F(DailyQuestTest, LoadingKeepsOnlyClaimsThatReachedTheTargetAndTheBonusCountsCompleteQuests) {
    for (int i = 0; i < 3; ++i) world.Quest(QuestEvent::ACCESS_DAILY_QUEST, 1);
    for (int i = 0; i < 3; ++i) world.Quest(QuestEvent::COMPLETE_STAGE, 2);
    DataManager::SaveDailyQuestStart(Noon());
    DataManager::SaveDailyQuestIndexes({3, 4, 5});
    DataManager::SaveDailyQuestProgress(0, {1, true});  // claimed below the target: not a claim
    // Value 2 meets the target of 2, so this claim is kept, while slot 0 stands at 1 of 2 and
    // loses its claim on loading.
    DataManager::SaveDailyQuestProgress(1, {2, true});
    DailyQuestManager* m = world.Manager();
    Step();
    EXPECT_FALSE(m->currentQuests[0].claimed);
    EXPECT_TRUE(m->currentQuests[1].claimed);
    // Slot 3 is the bonus. Only slot 1 is complete after loading, since slot 0 stands at 1 and
    // slot 2 has no saved progress.
    EXPECT_EQ(m->currentQuests[3].currentValue, 1) << "one complete quest";

    // Adds 2 to the open quests: slot 0 goes from 1 to its cap of 2 and slot 2 from 0 to 2. Slot 1
    // was complete already, so the bonus counts three.
    DailyQuestManager::RegisterEvent(QuestEvent::COMPLETE_STAGE, 2, false);
    EXPECT_TRUE(m->currentQuests[3].IsComplete()) << "three complete, two of them unclaimed";
    // The bonus is worked out again from the other slots, so a stored copy could only disagree
    // with them.
    EXPECT_FALSE(Store().HasKey("QUESTDAILY3")) << "the bonus value is not stored";
}

TEST_F(DailyQuestTest, AClaimRewardsOnceAndTheLastClaimAllowsResetsAgain) {
    FoundCatalogue items;
    auto* inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
    inventory->itemsList = items.List();
    DailyQuestManager* m = WithSet(
        {{QuestEvent::COMPLETE_STAGE, 1}, {QuestEvent::COMPLETE_STAGE, 2}, {QuestEvent::COMPLETE_STAGE, 3}});
    // Replaces the regular set with quests 0, 1 and 2 and turns the reset variable to 0, which
    // holds back the daily redraw until the whole set is claimed.
    m->SetTutorialQuests();
    EXPECT_EQ(Tutorial::VariableManager::GetVariable(progression_test::kResetVariable).value, "0");
    EXPECT_EQ(DataManager::GetDailyQuestIndexes(), (std::vector<int>{0, 1, 2}));

    // A start-up a day later keeps the tutorial's set while resets wait.
    platform::Clock::SetOverride(Noon().AddDays(2));
    // The old manager is destroyed before a new one is made, as in a restart. m is reassigned at
    // once because the old pointer is no longer valid.
    engine::Object::DestroyImmediate(m->gameObject());
    m = world.Manager();
    Step();
    EXPECT_EQ(m->currentIndexes, (std::vector<int>{0, 1, 2}));

    EXPECT_FALSE(m->Claim(0)) << "not complete";
    // All three tutorial quests listen to this event with a target of 1, so one report completes
    // them together.
    DailyQuestManager::RegisterEvent(QuestEvent::ACCESS_DAILY_QUEST, 1, false);
    const int coins = inventory->coinsX;
    EXPECT_TRUE(m->Claim(0));
    EXPECT_FALSE(m->Claim(0)) << "claimed once";
    EXPECT_EQ(inventory->coinsX, coins + 100);
    EXPECT_TRUE(DataManager::GetDailyQuestProgress(0).claimed);
    EXPECT_TRUE(m->Claim(1));
    EXPECT_TRUE(m->Claim(2));
    EXPECT_EQ(m->currentQuests[3].currentValue, 3);
    // The three ordinary claims are not enough: the variable stays 0 until the bonus is claimed as
    // well.
    EXPECT_EQ(Tutorial::VariableManager::GetVariable(progression_test::kResetVariable).value, "0");
    EXPECT_TRUE(m->Claim(3)) << "the bonus";
    EXPECT_EQ(Tutorial::VariableManager::GetVariable(progression_test::kResetVariable).value, "1");
    // Read through DataManager instead of VariableManager, so this checks the saved value and not
    // just the one in memory.
    EXPECT_EQ(DataManager::GetVariable({progression_test::kResetVariable, ""}).value, "1") << "saved";
}

TEST_F(DailyQuestTest, TemporarySpendingIsReportedAtTheFirstSaveOnly) {
    DailyQuestManager* m = WithSet(
        {{QuestEvent::SPEND_GOLD, 100}, {QuestEvent::COMBO_COUNT, 20}, {QuestEvent::DAMAGE_DEALT, 5}});
    // Gold spent arrives as a negative amount and counts as 30. Being temporary, it is held back
    // until the inventory is saved.
    DailyQuestManager::SpendGold(-30, true);
    EXPECT_EQ(m->currentQuests[0].currentValue, 0);
    DailyQuestManager::OnInventorySave();
    DailyQuestManager::OnInventorySave();
    // The first save reports the 30 and clears it; a second report would give 60, which the target
    // of 100 leaves room to show.
    EXPECT_EQ(m->currentQuests[0].currentValue, 30);
}

// A stored list that cannot be used is replaced by a drawn set, with no recursion between
// installing and drawing: every case ends with three distinct active quests in range.
TEST_F(DailyQuestTest, AnUnusableStoredSetIsRedrawnOnceWithValidIndexes) {
    struct Case {
        const char* what;
        // Eight quests are registered below, so valid indexes run from 0 to 7 and a set needs
        // three distinct active ones. Each case breaks one of these rules, as with 40 past the end
        // or 4 used twice.
        std::vector<int> stored;
    } cases[] = {{"short", {3, 4}},
                 {"past the list", {3, 4, 40}},
                 {"repeated", {4, 4, 5}},
                 {"inactive", {3, 4, 6}},
                 {"negative", {-1, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own engine and platform, set up before QuestWorld and the manager are
        // created on them.
        engine::Engine::ResetForTests();
        platform::Platform::InstallTestDoubles(DataPath());
        QuestWorld w;
        for (int i = 0; i < 3; ++i) w.Quest(QuestEvent::ACCESS_DAILY_QUEST, 1);
        for (int i = 0; i < 3; ++i) w.Quest(QuestEvent::COMPLETE_STAGE, 1);
        w.Quest(QuestEvent::COMPLETE_STAGE, 1, false);  // index 6
        // Index 7 leaves 3, 4, 5 and 7 to draw from, one more than a set needs, so the draw has a
        // real choice and must step over the inactive 6.
        w.Quest(QuestEvent::COMPLETE_STAGE, 1);
        DataManager::SaveDailyQuestStart(Noon());
        DataManager::SaveDailyQuestIndexes(c.stored);
        DailyQuestManager* m = w.Manager();
        Step();
        std::vector<int> got = m->currentIndexes;
        ASSERT_EQ(got.size(), 3u);
        for (int index : got) {
            EXPECT_GE(index, 3);
            EXPECT_LT(index, 8);
            EXPECT_NE(index, 6) << "inactive";
        }
        // Sorting brings equal indexes side by side for adjacent_find. It works on a copy, because
        // the slot order in currentIndexes is compared with the store below.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end()) << "distinct";
        EXPECT_EQ(DataManager::GetDailyQuestIndexes(), m->currentIndexes);
        EXPECT_EQ(DataManager::GetDailyQuestStart(), Noon()) << "drawn now";
    }
}

TEST_F(DailyQuestTest, TheDesignDataNeedsThreeActiveQuestsAfterTheTutorialsAndKnownIds) {
    {
        engine::DataRegistry registry;
        ASSERT_TRUE(progression_test::LoadProgression(registry).Empty()) << "the shipped files";
    }
    auto files = DesignDataFiles();
    std::string& text = files["progression/daily_quests.json"];
    // Returns a changed copy and leaves the shipped text alone, so every case starts from the same
    // valid data.
    auto replace = [&](std::string from, std::string to) {
        std::string out = text;
        const auto at = out.find(from);
        // If the shipped file is reworded and the pattern is gone, this fails at once instead of
        // loading unbroken data and blaming the checker.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) out.replace(at, from.size(), to);
        return out;
    };
    // The first case inserts a short list and renames the rest of the shipped one to _old, which
    // keeps the JSON well formed. Its five names are three tutorial quests and two others, one
    // fewer than the three regular quests needed. The other cases point at a quest, an index or a
    // variable that does not exist.
    struct Case {
        std::string text;
        const char* field;
    } cases[] = {
        // Everything after the tutorial's three but two quests made inactive or gone.
        {replace("\"availableQuests\": [",
                 "\"availableQuests\": [\"tutorial_access_quests\", \"tutorial_combo\", "
                 "\"tutorial_complete_stage\", \"complete_stages\", \"deal_damage\"], "
                 "\"_old\": ["),
         "availableQuests"},
        {replace("\"bonusQuest\": \"bonus_three_quests\"", "\"bonusQuest\": \"no_such_quest\""),
         "bonusQuest"},
        {replace("\"tutorialQuestIndexes\": [0, 1, 2]", "\"tutorialQuestIndexes\": [0, 1, 30]"),
         "tutorialQuestIndexes[2]"},
        {replace("\"name\": \"DAILY_QUEST_CAN_RESET\"", "\"name\": \"UNDECLARED\""), "canResetVariable.name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh copy per case means only one defect is loaded at a time, so the reported field
        // must belong to it.
        auto broken = files;
        broken["progression/daily_quests.json"] = c.text;
        engine::DataRegistry registry;
        const engine::DataErrors errors = progression_test::LoadProgression(registry, broken);
        EXPECT_TRUE(errors.Has("progression/daily_quests.json", "setup", c.field)) << errors.Message();
    }
}

TEST_F(DailyQuestTest, QuestLinesAreHeldAndWrittenAtMostOnceASecond) {
    DailyQuestManager* m = WithSet(
        {{QuestEvent::DAMAGE_DEALT, 100000}, {QuestEvent::COMBO_COUNT, 20}, {QuestEvent::SPEND_GOLD, 5}});
    auto& folder = platform::Platform::Folder();
    // Writes out what loading has logged, so that the count taken below starts from an empty
    // buffer.
    LogManager::Flush();
    auto lines = [&] {
        auto text = folder.ReadAllText(LogManager::LOG_FILE);
        // A log file that does not exist yet counts as no lines.
        return text ? std::count(text->begin(), text->end(), '\n') : 0;
    };
    const auto before = lines();
    // 30 events of 10 make 300, far below the target of 100000, so the quest stays open and every
    // event logs a line.
    for (int i = 0; i < 30; ++i) {
        DailyQuestManager::RegisterEvent(QuestEvent::DAMAGE_DEALT, 10, false);
        Step(1, 0.01f);  // 0.3 s in all
    }
    EXPECT_EQ(m->currentQuests[0].currentValue, 300);
    EXPECT_LE(lines() - before, 1) << "at most one write so far";
    EXPECT_GT(LogManager::PendingLines(), 0u);
    Step(1, 1.0f);  // a second on: the manager's frame writes them
    EXPECT_EQ(LogManager::PendingLines(), 0u);
    // All 30 lines arrive: holding them back neither drops nor merges any.
    EXPECT_EQ(lines() - before, 30);
    DailyQuestManager::RegisterEvent(QuestEvent::DAMAGE_DEALT, 10, false);
    // No time passes after the last event, so the one-second rule alone would still hold its line.
    // Pausing must write it, as a paused game may never get another frame.
    platform::Platform::Device().RaiseApplicationPause(true);
    EXPECT_EQ(lines() - before, 31) << "written at pause";
}

}  // namespace
