// The campaign model: stars as saved, the unlock chain the chapter manager derives from storage,
// quick loot and the item a won run pays, and the launch.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "economy/EnergyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/StageInfo.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"

namespace {

using StarNaming = StageCompletionData::StarNaming;
using Difficulty = StageInfo::Difficulty;
// The calls under test take a difficulty as a plain int, so the enum values are cast once here.
// The value 1 is neither of the two: the cases below use it for MEDIUM, which pays nothing and is
// not launched.
constexpr int kEasy = static_cast<int>(Difficulty::EASY);
constexpr int kHard = static_cast<int>(Difficulty::HARD);

// Stars as the saved array holds them, for one difficulty.
StageSavedData Saved(int chapter, int stage, std::vector<int> normal, std::vector<int> hard = {}) {
    // The lists are taken by value and moved on, so a test can write them as braces. An omitted
    // HARD list is stored as an empty array, which counts as 0 stars.
    return StageSavedData{chapter, stage, std::move(normal), std::move(hard)};
}

// Story chapter 1 with three stages (1-3 the hard-mode gate), chapter 2 with one, and one event
// chapter of two stages, on a chapter manager made the way the boot scene makes it.
class CampaignTest : public FoundFixture {
protected:
    // Nothing is derived here. The unlock flags first come from storage when a test calls Step(),
    // so records saved before that call are seen by the manager's start, and records saved later
    // need Reload().
    void SetUp() override {
        FoundFixture::SetUp();
        for (int c = 1; c <= 2; ++c) {
            // Chapters and stages are held by unique_ptr because the chapters and the manager keep
            // raw pointers to them; the objects stay at their address while the owning vectors
            // grow.
            auto& chapter = story.emplace_back(std::make_unique<ChapterInfo>());
            chapter->chapterNumber = c;
            for (int s = 1; s <= (c == 1 ? 3 : 1); ++s) chapter->stages.push_back(MakeStage(c, s, false));
        }
        event = std::make_unique<EventChapterInfo>();
        event->chapterNumber = 1;
        // These stages carry the same numbers as story stages 1-1 and 1-2. Only isEvent tells the
        // two pairs apart, which is what the event test needs to show that their saved records do
        // not mix.
        for (int s = 1; s <= 2; ++s) event->stages.push_back(MakeStage(1, s, true));

        managerObject = engine::GameObject::Create("Chapter Manager");
        // The component is added before its lists are filled. That works because its start, which
        // reads them, waits for the first Step().
        manager = managerObject->AddComponent<ChapterManager>();
        for (auto& c : story) manager->storyChapters.push_back(c.get());
        manager->_eventChapters = {event.get()};
        manager->hardModeRequiredStage = Stage(1, 3);
    }

    StageInfo* MakeStage(int chapter, int stage, bool isEvent) {
        auto& s = stages.emplace_back(std::make_unique<StageInfo>());
        s->chapterNumber = chapter;
        s->stageNumber = stage;
        s->isEvent = isEvent;
        return s.get();
    }
    // Turns the 1-based numbers of the game into vector indexes, for story stages only. There is
    // no range check: chapter 1 takes stages 1 to 3, chapter 2 only stage 1.
    StageInfo* Stage(int chapter, int stage) const { return story[chapter - 1]->stages[stage - 1]; }
    // Repeats the derivation on the live manager after a test has changed storage: first which
    // event chapters are available, then the stars and unlock flags. The tests that use it have
    // stepped once before, so the manager has already started.
    static void Reload() {
        ChapterManager::instance->CheckEventStages();
        ChapterManager::instance->LoadStagesData();
    }

    std::vector<std::unique_ptr<StageInfo>> stages;
    std::vector<std::unique_ptr<ChapterInfo>> story;
    std::unique_ptr<EventChapterInfo> event;
    engine::GameObject* managerObject = nullptr;
    ChapterManager* manager = nullptr;
};

// One saved array and the three flags it should yield. The flags stand in saved order, so entry 0
// belongs to stageComplete, entry 1 to under3mins and entry 2 to noDeath.
struct InitCase {
    std::vector<int> array;
    bool stageComplete, under3mins, noDeath;
};

TEST(StageCompletionData, InitDataCountsOnlyThreeEntriesOfExactlyOne) {
    const InitCase cases[] = {
        {{1, 1}, false, false, false},    // wrong length earns nothing
        {{1, 2, 1}, true, false, true},   // only entries of exactly 1 count
        {{0, 1, 0}, false, true, false},  // saved order: complete, under 3 minutes, no death
        {{1, 1, 1, 1}, false, false, false}, {{}, false, false, false},  // an absent array
    };
    for (const InitCase& c : cases) {
        StageCompletionData d;
        // A stale flag is set on purpose. For {1, 1} the array is refused for its length, yet the
        // flag must still end up false, so InitData has to clear the stars before or apart from
        // reading the entries.
        d.starNoDeath.completed = true;  // cleared by any array
        d.starNoDeath.gemReward = 7;     // design data: kept
        d.InitData(c.array);
        EXPECT_EQ(d.Star(StarNaming::STAGE_COMPLETE).completed, c.stageComplete)
            << testing::PrintToString(c.array);
        EXPECT_EQ(d.starUnder3mins.completed, c.under3mins) << testing::PrintToString(c.array);
        EXPECT_EQ(d.starNoDeath.completed, c.noDeath) << testing::PrintToString(c.array);
        EXPECT_EQ(d.starNoDeath.gemReward, 7);
    }
}

TEST(StageCompletionData, UpdateDataOnlyAddsStarsAndSavesInStarOrder) {
    StageCompletionData held;
    held.starUnder3mins.completed = true;
    StageCompletionData run;
    // The run brings one star the held record lacks and a gem reward of 99. The merge must take
    // the star, giving {0, 1, 1} and a count of 2, and leave the held reward at 0. UpdateData
    // returns true only when a star was added, so the second, empty run returns false.
    run.starNoDeath = {true, 99};
    EXPECT_TRUE(held.UpdateData(run));
    EXPECT_EQ(held.starNoDeath.gemReward, 0) << "gem rewards are design data, never merged";
    EXPECT_FALSE(held.UpdateData(StageCompletionData{})) << "nothing new, and nothing cleared";
    EXPECT_EQ(held.ToIntArray(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(held.CountStar(), 2);
}

TEST(StageSavedData, CountsSumTheEntriesAsStored) {
    // The same {1, 2, 1} that earns two stars through InitData counts here as 1 + 2 + 1 = 4,
    // because the saved record sums raw numbers.
    const StageSavedData saved = Saved(1, 1, {1, 2, 1}, {});
    EXPECT_EQ(saved.CountNormalStars(), 4) << "the import counts entries, not earned stars";
    EXPECT_EQ(saved.CountHardStars(), 0);
    // The true sum is 2 * INT_MAX + 1. Adding that in plain int would be signed overflow, so the
    // total has to stop at INT_MAX, across both lists and not just within one.
    EXPECT_EQ(Saved(1, 1, {INT_MAX, INT_MAX, 0}, {1}).CountAllStars(), INT_MAX)
        << "a corrupt record cannot wrap";
}

TEST_F(CampaignTest, EmptyStorageOpensOnlyTheFirstStageAndChapter) {
    Step();  // the manager's start reloads
    EXPECT_TRUE(Stage(1, 1)->unlocked);
    EXPECT_FALSE(Stage(1, 2)->unlocked);
    EXPECT_FALSE(Stage(2, 1)->unlocked);
    EXPECT_TRUE(story[0]->unlocked);
    EXPECT_FALSE(story[1]->unlocked);
    // Three stages, each with two difficulties of three stars: 3 * 2 * 3 = 18. The maximum does
    // not depend on what is unlocked.
    EXPECT_EQ(story[0]->maxStars, 18);
    EXPECT_EQ(manager->GetStoryStars(), 0);
}

TEST_F(CampaignTest, OneEasyStarOpensTheNextStageAndHardWaitsForTheGate) {
    // The only star is the middle one, under 3 minutes. Any one EASY star is enough to complete
    // the level and open the next stage; it need not be the star for completing the stage.
    DataManager::SaveStage(1, 1, false, Saved(1, 1, {0, 1, 0}));
    Step();
    EXPECT_TRUE(Stage(1, 1)->easyLevel.completed);
    EXPECT_TRUE(Stage(1, 2)->unlocked);
    EXPECT_FALSE(Stage(1, 3)->unlocked);
    EXPECT_FALSE(Stage(1, 1)->hardLevel.isUnlocked) << "the gate stage 1-3 has no EASY star yet";
    EXPECT_EQ(Stage(1, 1)->GetLastAvailableDifficulty(), kEasy);

    // The gate cleared elsewhere: 1-1's HARD opens at the next reload without another play of 1-1.
    DataManager::SaveStage(1, 2, false, Saved(1, 2, {1, 0, 0}));
    // The next two reloads differ because stages are derived in order. During the first, 1-1 looks
    // ahead at 1-3 and still finds the flag left by the earlier Step(), which is false; 1-3 is
    // updated after it. The second reload finds that flag true and opens HARD on 1-1.
    DataManager::SaveStage(1, 3, false, Saved(1, 3, {1, 0, 0}));
    Reload();
    EXPECT_FALSE(Stage(1, 1)->hardLevel.isUnlocked) << "1-1 is derived before the gate, from the last reload";
    Reload();
    EXPECT_TRUE(Stage(1, 1)->hardLevel.isUnlocked);
    EXPECT_EQ(Stage(1, 1)->GetLastAvailableDifficulty(), kHard);
    EXPECT_TRUE(Stage(2, 1)->unlocked) << "the next chapter's first stage follows the last stage";
    EXPECT_FALSE(story[1]->unlocked) << "stages open without the chapter's own unlock";
}

TEST_F(CampaignTest, ALockedStageKeepsItsStarsCountedButNotCompleted) {
    // Nothing is saved for 1-1 or 1-2, so 1-3 stays locked while its record holds 3 + 1 = 4 stars.
    // Completion needs the stage to be unlocked as well, but the star counts do not, and the
    // unlock of 2-1 reads the stored stars instead of the completed flag.
    DataManager::SaveStage(1, 3, false, Saved(1, 3, {1, 1, 1}, {1, 0, 0}));
    Step();
    EXPECT_FALSE(Stage(1, 3)->unlocked);
    EXPECT_FALSE(Stage(1, 3)->easyLevel.completed);
    EXPECT_FALSE(Stage(1, 3)->hardLevel.completed);
    EXPECT_EQ(Stage(1, 3)->CountStars(), 4);
    EXPECT_EQ(manager->GetStoryStars(), 4);
    EXPECT_TRUE(Stage(2, 1)->unlocked) << "the stage after it opens on its stored EASY stars";
}

TEST_F(CampaignTest, ChapterTwoIsAvailableOnceChapterOnesLastStageAndTheStarsAllow) {
    // Two conditions must hold together: 10 story stars and an EASY star on 1-3. The records here
    // give 6 + 3 = 9 stars and no star on 1-3. Adding its single HARD star reaches 10, which still
    // is not enough without EASY.
    story[1]->requiredStarsFromPrevStage = 10;
    DataManager::SaveStage(1, 1, false, Saved(1, 1, {1, 1, 1}, {1, 1, 1}));
    DataManager::SaveStage(1, 2, false, Saved(1, 2, {1, 1, 1}));
    Step();
    EXPECT_FALSE(story[1]->IsAvailableForUnlock()) << "9 stars, but 1-3 has no EASY star";
    DataManager::SaveStage(1, 3, false, Saved(1, 3, {}, {1, 0, 0}));
    Reload();
    EXPECT_FALSE(story[1]->IsAvailableForUnlock()) << "a HARD star alone does not complete the last stage";
    // Saving replaces the whole record, so the HARD star stored for 1-3 just before is gone. With
    // 1-2 lowered to two stars the sum is 6 + 2 + 1 = 9: the last stage is now done, but one star
    // is missing. Restoring the third star of 1-2 gives 10 and meets both conditions.
    DataManager::SaveStage(1, 3, false, Saved(1, 3, {1, 0, 0}));
    DataManager::SaveStage(1, 2, false, Saved(1, 2, {1, 1, 0}));
    Reload();
    EXPECT_EQ(manager->GetStoryStars(), 9);
    EXPECT_FALSE(story[1]->IsAvailableForUnlock());
    DataManager::SaveStage(1, 2, false, Saved(1, 2, {1, 1, 1}));
    Reload();
    EXPECT_TRUE(story[1]->IsAvailableForUnlock());

    // The reload after the unlock matters: it derives the flag again from storage, so a flag set
    // only in memory would not pass.
    story[1]->UnlockChapter();
    Reload();
    EXPECT_TRUE(story[1]->unlocked) << "the unlock key is stored";
}

TEST_F(CampaignTest, NeighboursCrossChaptersOnlyInTheStory) {
    Step();
    EXPECT_EQ(Stage(1, 3)->GetNextStageInfo(), Stage(2, 1));
    EXPECT_EQ(Stage(2, 1)->GetNextStageInfo(), nullptr) << "the last stage of the last chapter";
    EXPECT_EQ(Stage(2, 1)->GetPreviousStageInfo(), Stage(1, 3));
    EXPECT_EQ(Stage(1, 1)->GetPreviousStageInfo(), nullptr);
    EXPECT_EQ(Stage(2, 1)->GetChapterInfo(), story[1].get());
    // Event stages have their own lookup for the previous stage. It stays within the event chapter
    // and gives null for the first stage, where the story lookup would step back into the chapter
    // before.
    EXPECT_EQ(event->stages[0]->GetPreviousEventStageInfo(), nullptr);
    EXPECT_EQ(event->stages[1]->GetPreviousEventStageInfo(), event->stages[0]);
    EXPECT_EQ(event->stages[1]->GetNextStageInfo(), nullptr) << "never into another event chapter";
}

TEST_F(CampaignTest, EventChaptersFollowTheirRemoteSwitchAndTheEventKeys) {
    event->remoteKey = "e01_stages";
    auto& remote = platform::Platform::RemoteConfig();
    // The switch is compared with exactly 1, so a nonzero value such as 2 leaves the chapter off.
    // The defaults are replaced with 1 further down, and the next reload picks that up.
    remote.SetDefaults({{"e01_stages", std::int64_t{2}}});
    Step();
    EXPECT_TRUE(manager->availableEventChapters.empty()) << "only the value 1 switches it on";

    remote.SetDefaults({{"e01_stages", std::int64_t{1}}});
    // The star is stored under the event flag for numbers 1-1. It must open event stage 1-2 and
    // leave story stage 1-2 shut, although both have the same chapter and stage numbers.
    DataManager::SaveStage(1, 1, true, Saved(1, 1, {1, 0, 0}));
    Reload();
    ASSERT_EQ(manager->availableEventChapters.size(), 1u);
    EXPECT_TRUE(event->unlocked);
    EXPECT_TRUE(event->stages[1]->unlocked) << "read from STAGEE1_1";
    EXPECT_FALSE(Stage(1, 2)->unlocked) << "the story stage 1-1 has no star of its own";
    EXPECT_EQ(manager->GetStoryStars(), 0) << "event stars never count as story stars";

    platform::Platform::Device().SetInternetReachability(platform::NetworkReachability::NotReachable);
    Reload();
    EXPECT_TRUE(manager->availableEventChapters.empty()) << "offline the switch reads 0";
    // The device is still offline at this point. The chapter comes back because a key of blanks is
    // treated as no key, so no remote value is consulted.
    event->remoteKey = "  ";
    Reload();
    EXPECT_EQ(manager->availableEventChapters.size(), 1u) << "a blank key is always on";
}

TEST_F(CampaignTest, LoadingTheHubRederivesTheFlagsFromStorage) {
    engine::SceneManager::RegisterScene("Over World", 1, [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Elsewhere", 2, [](engine::Scene) {});
    Step();
    ASSERT_FALSE(Stage(1, 2)->unlocked);
    // The star is saved without calling Reload(), so the flag can change only if a scene load
    // triggers the derivation. Going to another scene first shows that the trigger is the hub's
    // name and not just any load.
    DataManager::SaveStage(1, 1, false, Saved(1, 1, {1, 0, 0}));
    engine::SceneManager::LoadScene("Elsewhere");
    Step(2);
    EXPECT_FALSE(Stage(1, 2)->unlocked) << "only the hub reloads";
    engine::SceneManager::LoadScene("Over World");
    Step(2);
    EXPECT_TRUE(Stage(1, 2)->unlocked);
}

// The item a won run pays, decided before the run's stars are merged.
struct ClearCase {
    const char* name;
    bool hardCompleted;
    bool recordCompleted;  // the played record's stars before the run
    bool energyOn;
    bool quickLootItem;
    bool coolingDown;
    int difficulty;
    // Record means the reward of the level that was played, QuickLoot the stage's autoLootReward,
    // and None a null item.
    enum { None, Record, QuickLoot } pays;
};

// The table follows one order of choice. Once HARD was completed before the run, only the
// quick-loot item can be paid, and only if there is one and its cooldown is over. Otherwise an
// EASY or HARD run pays its level's reward, except that with energy off a level completed before
// pays nothing.
TEST_F(CampaignTest, AReplayAfterAHardClearPaysTheQuickLootItemUnderItsCooldown) {
    FoundCatalogue items;
    const ClearCase cases[] = {
        {"first HARD clear", false, false, true, true, false, kHard, ClearCase::Record},
        {"energy on, EASY replayed", false, true, true, true, false, kEasy, ClearCase::Record},
        {"energy off, EASY replayed", false, true, false, true, false, kEasy, ClearCase::None},
        {"energy off, first HARD clear", false, false, false, false, false, kHard, ClearCase::Record},
        {"HARD replay, off cooldown", true, true, true, true, false, kHard, ClearCase::QuickLoot},
        {"EASY replay after HARD, energy off", true, true, false, true, false, kEasy, ClearCase::QuickLoot},
        {"HARD replay, cooling down", true, true, true, true, true, kHard, ClearCase::None},
        {"HARD replay, no quick-loot item", true, true, true, false, false, kHard, ClearCase::None},
        {"MEDIUM", false, false, true, true, false, 1, ClearCase::None},
    };
    for (const ClearCase& c : cases) {
        StageInfo stage;
        stage.chapterNumber = 1, stage.stageNumber = 1;
        stage.easyLevel.reward = ItemAmountPair::Make(items.token, 2);
        stage.hardLevel.reward = ItemAmountPair::Make(items.orb, 1);
        // The statement below may write this same flag again for a HARD case, so either column
        // being true marks HARD as completed. In an EASY case it marks the EASY level instead, and
        // a completed HARD implies a completed EASY there too.
        stage.hardLevel.completed = c.hardCompleted;
        (c.difficulty == kHard ? stage.hardLevel : stage.easyLevel).completed =
            c.recordCompleted || c.hardCompleted;
        if (c.quickLootItem) stage.autoLootReward = ItemAmountPair::Make(items.gems, 1);
        // All cases share the key for stage 1-1, so each one writes its own end time over the
        // last. An end equal to the current time already counts as ready; one second later still
        // counts as cooling down.
        DataManager::SaveQuicklootEndCooldown(Noon() + platform::TimeSpan::FromSeconds(c.coolingDown ? 1 : 0),
                                              1, 1);

        const StageInfo::ClearItemReward reward = stage.GetClearItemReward(c.difficulty, c.energyOn);
        // The items are compared as pointers, so the method has to hand back the stage's own pair
        // and not an equal copy.
        const ItemAmountPair::Ptr expected = c.pays == ClearCase::QuickLoot ? stage.autoLootReward
                                             : c.pays == ClearCase::Record
                                                 ? stage.GetLevelInfoOfDifficulty(c.difficulty).reward
                                                 : nullptr;
        EXPECT_EQ(reward.item, expected) << c.name;
        EXPECT_EQ(reward.quickLoot, c.pays == ClearCase::QuickLoot) << c.name;
    }
}

class QuickLootTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        auto* object = engine::GameObject::Create("Inventory");
        object->AddComponent<EnergyManager>();
        inventory = object->AddComponent<Inventory>();
        inventory->itemsList = items.List();
        // 12 story stars.
        DataManager::SaveStage(1, 1, false, Saved(1, 1, {1, 1, 1}, {1, 1, 1}));
        DataManager::SaveStage(1, 2, false, Saved(1, 2, {1, 1, 1}, {1, 1, 1}));
        // The step comes after the stars are stored, so the manager's start counts them. The
        // quick-loot item is set only afterwards, because loading the stage data drops the one a
        // stage holds.
        Step();
        looted = Stage(1, 1);
        looted->autoLootReward = ItemAmountPair::Make(items.orb, 1);
    }
    // Writes the counter directly, without going through the manager's spending, so the
    // regeneration times are left as they are.
    static void SetEnergy(int energy) { EnergyManager::instance->energy = energy; }

    FoundCatalogue items;
    Inventory* inventory = nullptr;
    StageInfo* looted = nullptr;
};

TEST_F(QuickLootTest, TwoEnergyLootTheItemAndFiveCoinsAStarAndStartTheCooldown) {
    // Exactly the price, so the balance ends at 0. The coins follow from the stored stars: 12 * 5
    // = 60. The cooldown of 28800 seconds is the 8 hours by which the clock is moved further down.
    SetEnergy(2);
    ASSERT_TRUE(looted->AutoLoot());
    EXPECT_EQ(EnergyManager::instance->energy, 0);
    EXPECT_EQ(inventory->GetItemCount(items.orb), 1);
    EXPECT_EQ(inventory->GetItemCount(items.coins), 60);
    EXPECT_EQ(looted->GetQuickLootCD(), Noon() + platform::TimeSpan::FromSeconds(28800));
    EXPECT_FALSE(looted->IsQuickLootReady());
    platform::Clock::SetOverride(Noon() + platform::TimeSpan::FromHours(8));
    EXPECT_TRUE(looted->IsQuickLootReady()) << "an end not later than now is off cooldown";
    EXPECT_EQ(platform::Platform::AnalyticsLog().Count("engine", "quick_loot"), 1);
}

TEST_F(QuickLootTest, WithoutTheCostNothingIsSpentGrantedOrStored) {
    SetEnergy(1);
    EXPECT_FALSE(looted->AutoLoot());
    EXPECT_EQ(EnergyManager::instance->energy, 1);
    EXPECT_EQ(inventory->GetItemCount(items.orb), 0);
    EXPECT_TRUE(looted->GetQuickLootCD().IsZero());
}

TEST_F(QuickLootTest, FreeLootLeavesTheBalanceAsItWas) {
    // A free loot gives back the price and then spends it, so it works even from an empty balance:
    // 0 + 2 - 2 = 0. With the item list emptied below the loot fails, and the 2 given back must
    // not stay in the balance.
    SetEnergy(0);
    EXPECT_TRUE(looted->FreeAutoLoot());
    EXPECT_EQ(EnergyManager::instance->energy, 0);
    EXPECT_EQ(inventory->GetItemCount(items.orb), 1);

    // A loot that cannot happen gives back nothing either.
    inventory->itemsList.clear();
    EXPECT_FALSE(looted->FreeAutoLoot());
    EXPECT_EQ(EnergyManager::instance->energy, 0);
}

// At 18 or 19 the give-back fills the counter; the spend after it must not restart the clock, or
// the minutes already counted toward the next point are lost.
TEST_F(QuickLootTest, FreeLootLeavesTheRegenerationClockAsItWas) {
    // With a full counter of 20, the give-back takes 18 to 20 and 19 to 21, which are the cases
    // where the clock could restart. 20 starts full, so its timer is not checked, and 5 never
    // comes near the limit.
    for (const int start : {18, 19, 20, 5}) {
        EnergyManager& energy = *EnergyManager::instance;
        energy.energy = start;
        energy._lastRegenTime = Noon().AddSeconds(-600);  // 600 of the 900 s counted
        energy._nextRegenTime = Noon().AddSeconds(300);
        // Ends the cooldown that the previous round's loot started; without it the second round
        // would be refused and the assertion below would fail.
        DataManager::SaveQuicklootEndCooldown({}, 1, 1);
        ASSERT_TRUE(looted->FreeAutoLoot()) << start;
        EXPECT_EQ(energy.energy, start);
        if (start < 20) {
            EXPECT_FLOAT_EQ(energy.timerSec(), 300.0f) << start;
            EXPECT_EQ(DataManager::GetEnergyLastRegen(), Noon().AddSeconds(-600)) << start;
        }
    }
}

TEST_F(CampaignTest, TheLaunchPlaysOnlyEasyAndHard) {
    engine::GameObject::Create("Scene Loader")->AddComponent<SceneLoaderMain>();
    int index = 0;
    for (const char* scene :
         {"Loader Container", "Stage 1-1", "Battle Screen", "Victory Screen", "Game Over Screen"})
        engine::SceneManager::RegisterScene(scene, index++, [](engine::Scene) {});
    // A copy of the EASY level, so giving it a scene name leaves the stage itself alone. Play()
    // takes the difficulty from the selection in GameManager and not from the record, which is why
    // this one record serves both the refused values and HARD.
    StageLevelInfo record = Stage(1, 1)->easyLevel;
    record.stageSceneName = "Stage 1-1";
    for (int difficulty : {1, 3, -1}) {
        GameManager::SetSelectedStageInfo(Stage(1, 1), difficulty);
        record.Play();
        EXPECT_TRUE(SceneLoaderMain::OnLoadingDone.empty()) << difficulty;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                          "difficulty " + std::to_string(difficulty) + " is not played"));
    }
    // The refused launches left OnLoadingDone empty, so the single callback counted here belongs
    // to this launch.
    GameManager::SetSelectedStageInfo(Stage(1, 1), kHard);
    record.Play();
    EXPECT_EQ(SceneLoaderMain::OnLoadingDone.size(), 1u) << "HARD is launched";
}

}  // namespace
