/*
 * Follows a stage run from its start to its payout: the clock, the stars, the rewards, the pause
 * and the stage that fighters see. Win() plays the payout in one go, and its effects are read from
 * the shared inventory, the StageInfo record and the victory screen it returns. The chosen stage
 * must be set through GameManager before a Stage is made, because the Stage copies its level at
 * that moment. Repeated wins in one test build on each other, since record and inventory outlive
 * each run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fighter/BattleState.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "economy/RewardMenuItem.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "platform/DateTime.h"
#include "services/Analytics.h"
#include "stage/PauseButton.h"
#include "stage/Stage.h"
#include "stage/VictoryMenu.h"
#include "support/FoundFixture.h"

using engine::GameObject;
using platform::Clock;
using platform::TimeSpan;

namespace {

// The difficulty numbers that GameManager::SetSelectedStageInfo takes; they are not consecutive.
constexpr int kEasy = 0, kHard = 2;

// A chosen stage (1-1: EASY level 1 paying a token, HARD level 6 paying an orb, quick loot
// paying energy), an inventory over the small catalogue and the victory screen.
class StageTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        stage.chapterNumber = 1;
        stage.stageNumber = 1;
        stage.easyLevel.level = 1;
        stage.easyLevel.reward = ItemAmountPair::Make(catalogue.token, 2);
        stage.hardLevel.level = 6;
        stage.hardLevel.reward = ItemAmountPair::Make(catalogue.orb, 1);
        // Each difficulty pays 5 + 3 + 2 = 10 gems when all three stars are new.
        for (StageLevelInfo* level : {&stage.easyLevel, &stage.hardLevel}) {
            level->completionData.starStageComplete.gemReward = 5;
            level->completionData.starNoDeath.gemReward = 3;
            level->completionData.starUnder3mins.gemReward = 2;
        }
        stage.autoLootReward = ItemAmountPair::Make(catalogue.energy, 1);
        inventory = GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        inventory->energyItem = catalogue.energy;
        Analytics::SetSink([this](const std::string& name, const std::vector<AnalyticsParameter>&) {
            events.push_back(name);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is removed first. An event sent later
        // would otherwise write into a destroyed vector.
        Analytics::SetSink({});
        FoundFixture::TearDown();
    }

    // A won run of the chosen difficulty, paid at once; returns its victory screen.
    VictoryMenu* Win(int difficulty, float seconds = 100.0f) {
        // The order matters: the selection comes before the Stage that copies it, and the victory
        // screen exists before the payout.
        GameManager::SetSelectedStageInfo(&stage, difficulty);
        auto* victory = GameObject::Create("Victory")->AddComponent<VictoryMenu>();
        for (int slot = 0; slot < 2; ++slot)
            victory->rewardItemSlots.push_back(GameObject::Create("Slot")->AddComponent<RewardItemSlot>());
        Stage* run = GameObject::Create("Stage")->AddComponent<Stage>();
        run->SetStageTime(seconds);
        run->isComplete = true;
        run->OnAllGoldLooted();
        // The run is removed, and the frame lets that take effect, so the next Win() starts
        // without it. The victory screen stays alive for the caller to read.
        GameObject::Destroy(run->gameObject());
        Step();
        return victory;
    }

    FoundCatalogue catalogue;
    StageInfo stage;
    Inventory* inventory = nullptr;
    std::vector<std::string> events;
};

TEST_F(StageTest, ClockReadsMinutesAndSecondsThenHours) {
    const struct {
        // Parts of a second are dropped, not rounded: 59.9 reads 0:59. 3725 is 3600 + 2 * 60 + 5,
        // and the minutes gain a leading zero once hours are shown.
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "0:00"}, {59.9f, "0:59"}, {125.0f, "2:05"}, {3725.0f, "1:02:05"}};
    for (const auto& c : cases) EXPECT_EQ(Stage::FormatStageTime(c.seconds), c.text) << c.seconds;
}

// The limit itself does not count. The star is worked out from the current time at each call, so
// no frame is needed between the two checks.
TEST_F(StageTest, TheUnderThreeMinutesStarNeedsLessThan180Seconds) {
    Stage* run = GameObject::Create("Stage")->AddComponent<Stage>();
    run->SetStageTime(180.0f);
    EXPECT_FALSE(run->GetCompletionData().starUnder3mins.completed);
    run->SetStageTime(179.99f);
    EXPECT_TRUE(run->GetCompletionData().starUnder3mins.completed);
}

TEST_F(StageTest, FirstHardClearPaysTheRecordThenReplaysPayTheQuickLootUnderItsCooldown) {
    VictoryMenu* first = Win(kHard);
    // Level 6 gives 6 * 100, plus 100, so 700 coins.
    EXPECT_EQ(inventory->coinsX, 6 * 100 + 100);
    EXPECT_EQ(inventory->GetItemCount(catalogue.orb), 1);
    EXPECT_EQ(inventory->gemsX, 10);  // every star new
    EXPECT_EQ(first->itemReward()->inventoryItem, catalogue.orb);
    EXPECT_EQ(DataManager::GetStageData(1, 1, false).hardStars, (std::vector<int>{1, 1, 1}));
    ASSERT_TRUE(stage.hardLevel.completed);

    // A replay on EASY: gold, the quick-loot item with a new 8-hour cooldown, never the record's.
    VictoryMenu* replay = Win(kEasy);
    // EASY itself was not cleared before, yet its two tokens are not paid: the HARD clear already
    // counts for it.
    EXPECT_EQ(inventory->GetItemCount(catalogue.token), 0);
    EXPECT_EQ(inventory->GetItemCount(catalogue.energy), 1);
    EXPECT_EQ(replay->itemReward()->inventoryItem, catalogue.energy);
    // Exact equality works because the clock reads the same at the payout and here. 28800 seconds
    // is 8 * 3600.
    EXPECT_EQ(stage.GetQuickLootCD(), Clock::Now() + TimeSpan::FromSeconds(28800));

    // Still cooling down: no item; the stars held already pay no gems.
    const int gems = inventory->gemsX;
    VictoryMenu* again = Win(kHard);
    EXPECT_EQ(again->itemReward(), nullptr);
    EXPECT_EQ(again->gemReward(), 0);
    EXPECT_EQ(inventory->gemsX, gems);
    EXPECT_EQ(inventory->GetItemCount(catalogue.energy), 1);
}

TEST_F(StageTest, EnemiesStartingFirstSeeTheLevelAndALeftPauseDoesNotFreezeTheNextStage) {
    GameManager::SetSelectedStageInfo(&stage, kHard);
    auto* button = GameObject::Create("Pause")->AddComponent<PauseButton>();
    Stage* first = GameObject::Create("Stage")->AddComponent<Stage>();
    EXPECT_EQ(first->stageLevelInfo.level, 6);  // copied when made, before any start
    Step();
    button->Pause();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    GameObject::Destroy(first->gameObject());  // left through a victory or a game over
    Step();
    // Nothing pressed the button again, so the leaving stage must have lifted the pause. Both the
    // flag and the time scale outlive a stage and would otherwise carry over.
    EXPECT_FALSE(PauseButton::isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    Stage* next = GameObject::Create("Stage")->AddComponent<Stage>();
    Step(30);
    // With the time scale still at 0 the clock would stay at 0 through all 30 frames.
    EXPECT_GT(next->stageTime(), 0.4f);
}

TEST_F(StageTest, TheFightersSeeTheNewestStageWhileItLivesAndAnOlderOneLeavingKeepsIt) {
    GameManager::SetSelectedStageInfo(&stage, kHard);
    EXPECT_EQ(BattleState::CurrentStage(), nullptr);
    Stage* older = GameObject::Create("Stage")->AddComponent<Stage>();
    // No frame has run: a stage becomes current as soon as it is made.
    ASSERT_EQ(BattleState::CurrentStage(), older);
    EXPECT_EQ(BattleState::CurrentStage()->StageLevel(), 6);  // before any start, as enemies need
    EXPECT_FALSE(BattleState::CurrentStage()->IsStageComplete());
    older->isComplete = true;
    EXPECT_TRUE(BattleState::CurrentStage()->IsStageComplete());

    GameManager::SetSelectedStageInfo(&stage, kEasy);
    Stage* newer = GameObject::Create("Stage")->AddComponent<Stage>();
    EXPECT_EQ(BattleState::CurrentStage(), newer);
    // A leaving stage may clear the current one only if that is itself. Clearing it regardless
    // would leave the fighters without the newer stage.
    GameObject::Destroy(older->gameObject());
    Step();
    ASSERT_EQ(BattleState::CurrentStage(), newer);
    EXPECT_EQ(BattleState::CurrentStage()->StageLevel(), 1);
    GameObject::Destroy(newer->gameObject());
    Step();
    EXPECT_EQ(BattleState::CurrentStage(), nullptr);
}

}  // namespace

// One Stage is used throughout, so a text left over from the previous value would show. 0.4 and
// 0.99 keep 0:00, 1.0 must change it, 12.5 to 12.0 goes back within one second, and 3599.5 to 3600
// goes from 59:59 to 1:00:00.
TEST_F(StageTest, TheKeptClockTextFollowsEveryChangeOfTheStageTime) {
    Stage* run = GameObject::Create("Stage")->AddComponent<Stage>();
    // Within a second, across one, back, past an hour, below zero.
    for (float seconds : {0.0f, 0.4f, 0.99f, 1.0f, 59.9f, 60.0f, 12.5f, 12.0f, 3599.5f, 3600.0f, 7325.0f,
                          -3.0f, 0.0f, 61.0f}) {
        run->SetStageTime(seconds);
        EXPECT_EQ(run->StageTimeText(), Stage::FormatStageTime(seconds)) << seconds;
    }
}
