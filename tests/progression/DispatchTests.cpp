// Dispatch missions: the chance, the sends and their refusals, the speed-ups and the settles,
// which pay a done mission once, even when the game is killed while it writes them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "combat/fighter/FighterData.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"
#include "progression/DispatchMenu.h"
#include "progression/DispatchSystem.h"
#include "support/AdsFixture.h"
#include "ui/overlays/Notif.h"

namespace {

using Element = WeaknessTriangle::Element;
using platform::Clock;

// Three klonders (ROCK, PAPER, SCISSORS fighters) and one complete story chapter whose slot
// focuses PAPER: its caps table always gives the token, its orbs and pets tables nothing.
struct DispatchWorld {
    // The managers keep raw pointers to these items, fighters, klonders and chapters, so they are
    // members that stay in place as long as the world does, not locals of the constructor.
    FoundCatalogue catalogue;
    FighterData rock, paper, scissors;
    CharacterSelectData klonders[3];
    StageInfo lastStage;
    ChapterInfo chapter;
    Inventory* inventory = nullptr;
    CharacterManager* roster = nullptr;
    DispatchSystem* system = nullptr;

    DispatchWorld() {
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        rock.element = Element::ROCK;
        paper.element = Element::PAPER;
        scissors.element = Element::SCISSORS;
        const FighterData* packages[] = {&rock, &paper, &scissors};
        roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
        for (int i = 0; i < 3; ++i) {
            CharacterSelectData& k = klonders[i];
            k.data = {i, "K" + std::to_string(i), true, 10, 20};
            DataManager::SaveCharacterData(i, k.data);  // the roster's start reads it back
            k.package = packages[i];
            // All three klonders share one token and one orb, so a reward lands in the same count
            // whoever was sent.
            k.tansan = catalogue.token;
            k.orb = catalogue.orb;
            roster->characters.push_back(&k);
        }
        // A chapter takes missions only once its last stage is complete; this is its only stage.
        lastStage.easyLevel.completed = true;
        chapter.chapterNumber = 1;
        chapter.stages = {&lastStage};
        chapter.maxStars = 6;
        engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>()->storyChapters = {
            &chapter};
        system = engine::GameObject::Create("Dispatch System")->AddComponent<DispatchSystem>();
        system->dispatchCost = ItemAmountPair(catalogue.coins, 100);
        DispatchSystem::ChapterDispatchReward reward;
        reward.chapterInfo = &chapter;
        reward.focusType = Element::PAPER;
        DropRate tokens;
        tokens.inventoryItem = catalogue.token;
        tokens.amount = 1;
        // A rate of 100 makes each of the six cap draws give one token. With the klonder's own 8
        // that is 14, the full payment several tests below expect.
        tokens.dropRate = 100;
        reward.capsDropList.dropRates = {tokens};
        system->chapterDispatchRewards = {reward};
        // Builds the slot for the chapter right away, so Slot() has something to return before any
        // frame runs.
        system->LoadDispatches();
    }
    DispatchInfo& Slot() { return system->dispatches.front(); }
    int Count(InventoryItem* item) const { return inventory->GetItemCount(item); }
};

// Every test gets a new DispatchWorld on top of the advert fixture. Most send a klonder, move the
// clock past the eight hours or speed the mission up, settle it, and then compare the inventory
// with the record under slot 0 in the store.
class DispatchTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Built after the base SetUp, because its constructor creates engine objects and saves
        // klonders; TearDown goes the other way round.
        world = std::make_unique<DispatchWorld>();
    }
    void TearDown() override {
        world.reset();
        AdsFixture::TearDown();
    }
    // Sends klonder k with the price held.
    DispatchInfo& Send(int k) {
        // Adds exactly the price of 100, so a successful send leaves the coin count where it was
        // before.
        world->inventory->AddCoins(100, false);
        EXPECT_TRUE(world->system->StartDispatch(&world->chapter, &world->klonders[k]));
        return world->Slot();
    }
    std::unique_ptr<DispatchWorld> world;
};

TEST_F(DispatchTest, TheChanceAddsElementLevelAndStars) {
    struct Case {
        int klonder;  // 2 SCISSORS beats the PAPER focus, 1 PAPER ties, 0 ROCK loses
        int level;    // the highest level is 40
        int stars;    // of 6
        // Element, level and stars give up to 30 each. 3 of 6 stars give 15, and so does a tied
        // element. Levels 40 and 36 both earn the full 30 while 35 earns 25.
        float chance;
    } cases[] = {
        {2, 40, 6, 90}, {0, 10, 0, 0}, {1, 36, 0, 15 + 30}, {1, 35, 0, 15 + 25}, {2, 40, 3, 30 + 30 + 15},
    };
    for (const Case& c : cases) {
        // Resets the whole roster so that the highest level is 40 in each case, even when the
        // klonder being sent is far below it.
        for (auto& k : world->klonders) k.data.currentLevel = 40;
        world->klonders[0].data.currentLevel = c.klonder == 0 ? c.level : 40;
        world->klonders[c.klonder].data.currentLevel = c.level;
        world->chapter.currentStars = c.stars;
        EXPECT_FLOAT_EQ(DispatchSystem::GetSuccessRate(&world->chapter, &world->klonders[c.klonder]),
                        c.chance)
            << c.klonder << " " << c.level << " " << c.stars;
    }
    EXPECT_EQ(DispatchSystem::GetSuccessRate(nullptr, &world->klonders[2]), 0) << "no chapter";
}

TEST_F(DispatchTest, ASendSpendsThePriceAndIsRefusedWhereItWouldOverwriteOrDoubleBook) {
    DispatchInfo& slot = Send(0);
    EXPECT_EQ(world->Count(world->catalogue.coins), 0) << "exactly the price held leaves 0";
    ASSERT_TRUE(slot.currentDispatch);
    EXPECT_EQ(slot.currentDispatch->endDate, Clock::Now().AddHours(8));
    // Record 0 is that of the first chapter; it must be written at the send, so that the mission
    // survives a restart.
    const auto stored = DataManager::LoadDispatchData(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->characterIndex, 0);

    // With 500 coins the price is covered, so the refusals that follow can only come from the
    // slot, the chapter or the klonder.
    world->inventory->AddCoins(500, false);
    EXPECT_FALSE(world->system->StartDispatch(&world->chapter, &world->klonders[1])) << "slot taken";
    EXPECT_EQ(slot.currentDispatch->character, &world->klonders[0]);
    EXPECT_EQ(world->Count(world->catalogue.coins), 500) << "a refusal spends nothing";

    ChapterInfo open;  // its last stage not complete
    StageInfo unfinished;
    open.stages = {&unfinished};
    // Adding a slot can move the ones already there, so the slot reference taken above is not used
    // after this.
    world->system->dispatches.push_back({});
    world->system->dispatches.back().chapterInfo = &open;
    EXPECT_FALSE(world->system->StartDispatch(&open, &world->klonders[1])) << "chapter not complete";
    unfinished.easyLevel.completed = true;
    // The chapter is complete now, so what remains to refuse is klonder 0 itself, still away on
    // the first mission.
    EXPECT_FALSE(world->system->StartDispatch(&open, &world->klonders[0])) << "already away";
    // The same chapter accepts another klonder, which shows that the refusal just before was not
    // about the slot.
    EXPECT_TRUE(world->system->StartDispatch(&open, &world->klonders[1]));
}

TEST_F(DispatchTest, ThePickerKeepsTheLastKlonderAtHome) {
    auto* toast = engine::GameObject::Create("Notif");
    auto* toastText = toast->AddComponent<engine::Text>();
    toast->AddComponent<Notif>()->notifText = toastText;
    auto* menus = engine::GameObject::Create("Dispatch Menus");
    auto* panel = menus->AddComponent<DispatchMenu>();
    auto* picker = menus->AddComponent<DispatchCharacterMenu>();
    // With klonder 0 away, 1 and 2 are still at home, so sending one leaves one behind.
    Send(0);
    picker->OnCharacterSelect(&world->klonders[1]);
    EXPECT_EQ(panel->mySelectedCharacter, &world->klonders[1]) << "two at home: one may go";
    // Locking klonder 2 leaves only klonder 1 at home, and the same choice now has to be refused
    // with a message.
    world->klonders[2].data.unlocked = false;
    picker->OnCharacterSelect(&world->klonders[1]);
    EXPECT_EQ(toastText->text(), "Cannot send last klonder");
}

TEST_F(DispatchTest, GemSpeedUpsCostTenAStartedHourAndEveryOneRollsAnew) {
    const platform::DateTime now = Clock::Now();
    EXPECT_EQ(DispatchSystem::GetGemSpeedUpCost(now.AddHours(8)), 80);
    EXPECT_EQ(DispatchSystem::GetGemSpeedUpCost(now.AddMinutes(479)), 80);
    // 479 minutes are 7 h 59 and 421 are 7 h 01; both have begun their eighth hour, so both cost
    // 80. 59 minutes make one started hour, 10 gems, and a time already past costs nothing.
    EXPECT_EQ(DispatchSystem::GetGemSpeedUpCost(now.AddMinutes(421)), 80);
    EXPECT_EQ(DispatchSystem::GetGemSpeedUpCost(now.AddMinutes(59)), 10);
    EXPECT_EQ(DispatchSystem::GetGemSpeedUpCost(now.AddMinutes(-5)), 0);

    // SCISSORS against PAPER gives 30, a level equal to the others' gives 30 and no stars give 0,
    // so the chance is 60.
    DispatchInfo& slot = Send(2);  // 30 + 30 + 0: the roll decides
    auto random = std::make_shared<engine::ScriptedRandomSource>();
    // Installed after the send, so the one value pushed below goes to the roll of the speed-up.
    engine::Random::SetSource(random);
    world->inventory->AddItem(world->catalogue.gems, 79, false, false);
    world->system->SpeedUpDispatch(&slot, true);
    EXPECT_EQ(slot.currentDispatch->status(), DispatchInfo::DispatchStatus::IN_PROGRESS)
        << "79 gems are short";
    world->inventory->AddItem(world->catalogue.gems, 1, false, false);
    // Pushed only now, after the refused attempt, so the script holds just the roll for the
    // speed-up that is paid for.
    random->PushFloat(0.9f);  // 90 > 60: a failure
    world->system->SpeedUpDispatch(&slot, true);
    EXPECT_EQ(world->inventory->gemsX, 0);
    EXPECT_TRUE(slot.IsDone());
    EXPECT_FALSE(slot.currentDispatch->success);
    // The new result is saved as well, so a restart cannot bring back the outcome rolled earlier.
    EXPECT_FALSE(DataManager::LoadDispatchData(0)->success);
    engine::Random::SetSource(nullptr);
}

TEST_F(DispatchTest, SixteenAdvertSpeedUpsFinishAMissionAndALateRewardPaysOnce) {
    LoadFirstVideo();
    world->lastStage.easyLevel.completed = true;  // the chapter manager's start read the store
    DispatchInfo& slot = Send(1);
    // The mission lasts 8 hours, or 480 minutes, and each advert takes off 30, so it ends with the
    // sixteenth.
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(slot.IsDone()) << i;
        // The fourth advert closes before its reward arrives. If that reward counted twice, the
        // mission would be done after fifteen and the check at i = 15 would fail; if it were lost,
        // sixteen would not be enough.
        ads->QueueShow(i == 3 ? platform::FakeRewardedAds::ClosedBeforeRewarded()
                              : platform::FakeRewardedAds::Rewarded());
        world->system->SpeedUpDispatch(&slot, false);
        // Leaves a few frames for the advert to close and its reward to arrive before the next one
        // is asked for.
        Step(10);
    }
    EXPECT_TRUE(slot.IsDone());
    EXPECT_EQ(slot.currentDispatch->endDate, Clock::Now()) << "16 x 30 minutes, the late reward counted once";
    ads->QueueShow(platform::FakeRewardedAds::ClosedWithoutReward());
    world->system->SpeedUpDispatch(&slot, false);
    Step(10);
    EXPECT_EQ(slot.currentDispatch->endDate, Clock::Now()) << "a skipped advert changes nothing";
    EXPECT_FALSE(LoadingScreen::IsVisible());
}

TEST_F(DispatchTest, CollectingPaysOnlyADoneMissionAndHalfRoundsDown) {
    EXPECT_FALSE(DispatchSystem::CollectAll(&world->chapter)) << "no mission";
    DispatchInfo& slot = Send(0);
    EXPECT_FALSE(DispatchSystem::CollectAll(&world->chapter)) << "still running";
    EXPECT_FALSE(DispatchSystem::CollectHalf(&world->chapter));
    EXPECT_EQ(world->Count(world->catalogue.token), 0);

    // Eight hours is the exact length of the mission, so it counts as done at its end time and not
    // only after it.
    Clock::Advance(platform::TimeSpan::FromHours(8));
    // Six cap draws at 50 in 100: three hit; pets and orbs have no rows.
    world->system->dispatches.front().capsDropList.dropRates.front().dropRate = 50;
    auto random = std::make_shared<engine::ScriptedRandomSource>();
    // At a rate of 50 the values 0.1, 0.2 and 0.3 hit and the three from 0.9 up miss, which makes
    // 3 tokens.
    for (float f : {0.1f, 0.9f, 0.2f, 0.95f, 0.3f, 0.99f}) random->PushFloat(f);
    engine::Random::SetSource(random);
    EXPECT_TRUE(DispatchSystem::CollectHalf(&world->chapter));
    engine::Random::SetSource(nullptr);
    // Each part is halved on its own and rounded down: 3 becomes 1 and 8 becomes 4, so 5 in all.
    EXPECT_EQ(world->Count(world->catalogue.token), 1 + 4) << "half of 3 draws, half of the own 8 tokens";
    EXPECT_EQ(world->Count(world->catalogue.orb), 4);
    EXPECT_FALSE(slot.currentDispatch);
    EXPECT_FALSE(DataManager::LoadDispatchData(0));
    // The settle has emptied the slot and deleted the record, so a second collect finds nothing to
    // pay.
    EXPECT_FALSE(DispatchSystem::CollectAll(&world->chapter)) << "settled once";
}

TEST_F(DispatchTest, AFailedMissionForGemsNeedsFiftyAndADiscardPaysNothing) {
    Send(0);
    Clock::Advance(platform::TimeSpan::FromHours(9));
    world->inventory->AddItem(world->catalogue.gems, 49, false, false);
    // One gem short of the 50: the refusal must leave the mission in place, or the player would
    // lose it without being paid.
    EXPECT_FALSE(world->system->CollectAllForGems(&world->chapter));
    EXPECT_TRUE(world->Slot().currentDispatch) << "still there to settle";
    world->inventory->AddItem(world->catalogue.gems, 1, false, false);
    EXPECT_TRUE(world->system->CollectAllForGems(&world->chapter));
    EXPECT_EQ(world->inventory->gemsX, 0);
    // Six cap draws that always hit and the klonder's own 8 tokens, paid in full because the gems
    // were spent.
    EXPECT_EQ(world->Count(world->catalogue.token), 6 + 8);

    // The slot is free again after the settle, so the same chapter takes a second mission.
    Send(1);
    Clock::Advance(platform::TimeSpan::FromHours(9));
    EXPECT_TRUE(world->system->Discard(&world->chapter));
    // Still the 14 from the mission before: a discard removes the record but adds no items.
    EXPECT_EQ(world->Count(world->catalogue.token), 6 + 8);
    EXPECT_FALSE(DataManager::LoadDispatchData(0));
}

TEST_F(DispatchTest, AtStartAMissionDoneWhileClosedLightsTheBadgeAndAStrangerIsDropped) {
    auto* hub = engine::GameObject::Create("Over World")->AddComponent<OverworldMenu>();
    hub->dispatchNotif = engine::GameObject::Create("Dispatch Dot");
    hub->dispatchNotif->SetActive(false);
    // The fields are end time, klonder, chapter and result. The end lies one minute back, as if
    // the mission had finished while the game was closed.
    DataManager::SaveDispatchInfo({Clock::Now().AddMinutes(-1).ticks, 1, 0, true});
    world->system->Start();
    EXPECT_TRUE(hub->dispatchNotif->activeSelf());
    ASSERT_TRUE(world->Slot().currentDispatch);
    EXPECT_EQ(world->Slot().currentDispatch->character, &world->klonders[1]);
    EXPECT_TRUE(world->Slot().currentDispatch->success) << "as stored: no new roll";

    // The roster holds klonders 0 to 2, so 7 names nobody who could be sent or paid.
    DataManager::SaveDispatchInfo({Clock::Now().ticks, 7, 0, true});
    // Empties the log first, so the single warning counted below comes from dropping this record.
    engine::Log::ClearEntries();
    world->system->LoadDispatches();
    EXPECT_FALSE(world->Slot().currentDispatch);
    // The record goes from the store too, otherwise the warning would return at every start.
    EXPECT_FALSE(DataManager::LoadDispatchData(0));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

// The settle's writes are one frame's: the game killed after any of them and started again pays
// the mission once, at the next collect, or had already paid it whole.
TEST_F(DispatchTest, KilledAtEachWriteOfASettleItPaysAtMostOnce) {
    const std::string path = DataPath() + "/settle.db";
    // Passes everything on to a real store but counts the writes and ends the process in front of
    // a chosen one.
    struct KillAt : platform::KeyValueStore {
        platform::SqliteKeyValueStore real;
        int left;
        KillAt(const std::string& p, int n) : real(p), left(n) {}
        void Write() {
            // With n = 2 two writes go through and the third ends the process. _exit runs no
            // destructors and no exit handlers, so the store gets no chance to tidy up, much as in
            // a real kill.
            if (--left < 0) ::_exit(0);
        }
        // The comma runs Write() first, so the write at which the process dies never reaches the
        // database. Reads below go through uncounted.
        void SetInt(const std::string& k, int v) override { Write(), real.SetInt(k, v); }
        int GetInt(const std::string& k, int d) override { return real.GetInt(k, d); }
        void SetFloat(const std::string& k, float v) override { Write(), real.SetFloat(k, v); }
        float GetFloat(const std::string& k, float d) override { return real.GetFloat(k, d); }
        void SetString(const std::string& k, const std::string& v) override { Write(), real.SetString(k, v); }
        std::string GetString(const std::string& k, const std::string& d) override {
            return real.GetString(k, d);
        }
        bool HasKey(const std::string& k) override { return real.HasKey(k); }
        void DeleteKey(const std::string& k) override { Write(), real.DeleteKey(k); }
        void DeleteAll() override { Write(), real.DeleteAll(); }
        void CommitFrame() override { real.CommitFrame(); }
        void Save() override { real.Save(); }
    };
    {
        platform::SqliteKeyValueStore seed(path);
        // Tick 1 lies far in the past, so the mission is done as soon as it is loaded. It was
        // saved as a success and can be collected at once.
        seed.SetString("DISPATCH0",
                       R"({"endDateTick":1,"characterIndex":1,"chapterIndex":0,"success":true})");
        seed.Save();
    }
    auto tokensIn = [&path] {
        // Opens the file anew, so it shows only what reached the disk and nothing the parent holds
        // in memory.
        platform::SqliteKeyValueStore reopened(path);
        std::string item = reopened.GetString("INVENTORY10");
        const bool recordLeft = reopened.HasKey("DISPATCH0");
        return std::pair{item, recordLeft};
    };
    bool finished = false;
    int kill = 0;
    // Dies at the first write, then the second, and so on until a run gets through. The bound of
    // 60 ends the loop should no run ever finish.
    for (; kill < 60 && !finished; ++kill) {
        // Each child starts from a copy of the same parent memory, and a killed one must leave the
        // file as it was, so every round begins from the same state.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetEchoToStderr(false);
            // The store is opened inside the child, because an SQLite connection must not be
            // carried across a fork.
            platform::Platform::SetStore(std::make_unique<KillAt>(path, kill));
            // The world in memory was built on another store, so inventory and missions are read
            // again from this one before collecting.
            world->inventory->LoadInventory();
            world->system->LoadDispatches();
            DispatchSystem::CollectAll(&world->chapter);
            // Ends the frame in which all the settle's writes were made; until then none of them
            // may show in the file.
            platform::Platform::Store().CommitFrame();
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that crashed on a signal has no exit code to read and fails here, instead of
        // passing for a planned kill.
        ASSERT_TRUE(WIFEXITED(status));
        // Exit code 1 means the child got past the commit; 0 is the code KillAt uses.
        finished = WEXITSTATUS(status) == 1;
        auto [item, recordLeft] = tokensIn();
        // Two states are allowed: the mission stands and nothing was paid, or it is gone and all
        // 14 tokens (6 drawn, 8 own) are there. A mix would mean a double payment or a lost one.
        if (recordLeft) {
            EXPECT_EQ(item, "") << "killed at write " << kill << ": nothing paid while the mission stands";
        } else {
            EXPECT_NE(item.find("\"count\":14"), std::string::npos)
                << "killed at write " << kill << ": " << item;
        }
        if (!finished) {
            // A kill comes before the commit, so the mission must still be there for the next
            // start to collect.
            EXPECT_TRUE(recordLeft) << "killed at write " << kill;
        }
    }
    EXPECT_TRUE(finished);
    // The counter also steps on after the run that finishes. With three writes, kills 0, 1 and 2
    // die, 3 gets through and the loop leaves kill at 4.
    EXPECT_GE(kill, 4) << "the settle writes the token, the orb and the deletion, each a place to die";
}

}  // namespace
