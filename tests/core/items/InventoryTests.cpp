/*
 * Drives the inventory through loading, adding, spending, saving and reporting, and checks what
 * reaches the store, the hub counters, the achievements, the daily quests and the analytics. A
 * World builds a small catalogue with these managers and points their static instances at itself;
 * the fixture makes one before each test and drops it afterwards. Most tests step one frame first,
 * because the inventory loads its records when it starts. Later tests cover the event lists, item
 * id clashes, the energy refill and the data wipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "economy/EnergyManager.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/Initializer.h"
#include "hub/CharacterManager.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "progression/AchievementManager.h"
#include "progression/DailyQuestManager.h"
#include "services/Analytics.h"
#include "support/FoundFixture.h"

using platform::Clock;

namespace {

// An inventory over the small catalogue, with the managers it reports to: one achievement tier
// for gold earned (id 100) and one for gold spent (id 101), an unlocked daily-quest manager whose
// events are recorded, the hub menu and an analytics recorder.
struct World {
    World() : object(engine::GameObject::Create("Inventory")), inventory(*object->AddComponent<Inventory>()) {
        inventory.itemsList = catalogue.List();
        inventory.energyItem = catalogue.energy;

        achievements.achievements = {
            AchievementManager::Achievement(AchievementEvent::EARN_GOLD, {{.id = 100, .count = 1000000}}),
            AchievementManager::Achievement(AchievementEvent::SPEND_GOLD, {{.id = 101, .count = 1000000}})};
        AchievementManager::instance = &achievements;

        // The quest manager passes events on only once its gate stage is cleared on EASY, so the
        // gate is opened here for the spends to be counted.
        gate.easyLevel.completed = true;
        quests.requiredCompleteStage = &gate;
        quests.OnEvent.Add([this](DailyQuestManager::QuestEvent e, int value, bool) {
            if (e == DailyQuestManager::QuestEvent::SPEND_GOLD) questSpent += value;
        });
        DailyQuestManager::instance = &quests;

        hub.gemText = engine::GameObject::Create("Gem Text")->AddComponent<engine::Text>();
        hub.coinText = engine::GameObject::Create("Coin Text")->AddComponent<engine::Text>();
        hub.klonderButtonNotif = engine::GameObject::Create("Klonder Dot");
        OverworldMenu::instance = &hub;
        // The sink keeps only the first parameter of a report and reads it as an int; std::get
        // throws if a report puts another type there.
        Analytics::SetSink([this](const std::string& name, const std::vector<AnalyticsParameter>& params) {
            reports.emplace_back(name, std::get<int>(params.at(0).value));
        });
    }
    ~World() {
        // The sink captures this World, so it has to be taken out before the members it writes to
        // are gone.
        Analytics::SetSink({});
        // The object must be gone at once, because an inventory that finds an earlier one alive
        // destroys itself, and a test may build its next World right away.
        engine::Object::DestroyImmediate(object);
    }

    // The indices follow the order of the list built in the constructor: 0 is gold earned, 1 is
    // gold spent.
    int Earned() const { return achievements.achievements[0].progressData[0].progressData.currentValue; }
    int Spent() const { return achievements.achievements[1].progressData[0].progressData.currentValue; }

    FoundCatalogue catalogue;
    // Members are initialised in declaration order, so the object has to stay above the inventory
    // reference, which is bound to a component added to it.
    engine::GameObject* object;
    Inventory& inventory;
    AchievementManager achievements;
    StageInfo gate;
    DailyQuestManager quests;
    OverworldMenu hub;
    int questSpent = 0;
    std::vector<std::pair<std::string, int>> reports;
};

class InventoryTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        world = std::make_unique<World>();
    }
    void TearDown() override {
        // The World goes first, while what the base fixture set up is still there for its
        // destructor to use.
        world.reset();
        FoundFixture::TearDown();
    }

    int Earned() const { return world->Earned(); }
    int Spent() const { return world->Spent(); }
    // Returns the raw stored text, so tests can tell a zero record from a record that was never
    // written, which reads "(none)".
    std::string Saved(int id) { return Store().GetString("INVENTORY" + std::to_string(id), "(none)"); }

    std::unique_ptr<World> world;
};

}  // namespace

TEST_F(InventoryTest, FreshInstallStartGivesEveryItemAZeroRecordAndReportsAtOnce) {
    Step();  // the inventory starts
    ASSERT_EQ(world->inventory.items.size(), world->catalogue.owned.size());
    for (const auto& item : world->catalogue.owned) {
        EXPECT_EQ(world->inventory.GetItemCount(item.get()), 0) << item->name;
        // Starting writes a record even for items with count 0, so the key exists after the first
        // run.
        EXPECT_EQ(Saved(item->id), R"({"id":)" + std::to_string(item->id) + R"(,"count":0})");
    }
    EXPECT_EQ(world->inventory.gemsX, 0);
    EXPECT_EQ(world->inventory.coinsX, 0);
    EXPECT_EQ(Earned(), 0);

    using Report = std::pair<std::string, int>;
    EXPECT_EQ(world->reports, (std::vector<Report>{{"total_gold", 0}, {"total_gems", 0}}));
    // The first report goes out at the start, and the next is due 900 s later by the overridden
    // clock.
    EXPECT_EQ(DataManager::GetInventoryAnalyticsTime(), Noon().AddSeconds(900));

    world->inventory.AddCoins(25, false);
    // Four frames of 0.25 s make a second, so this runs 899 s, one short of the interval, and the
    // report count stays at 2.
    Step(899 * 4, 0.25f);
    EXPECT_EQ(world->reports.size(), 2u);
    // The next due time is counted from the clock, so it is moved to noon + 900 before the report
    // fires; the new time is then noon + 1800.
    Clock::SetOverride(Noon().AddSeconds(900));
    Step(4, 0.25f);
    EXPECT_EQ(world->reports.back(), (Report{"total_gems", 0}));
    EXPECT_EQ(world->reports[2], (Report{"total_gold", 25}));
    EXPECT_EQ(DataManager::GetInventoryAnalyticsTime(), Noon().AddSeconds(1800));
}

TEST_F(InventoryTest, StartLoadsSavedCountsAndWaitsForTheStoredReportTime) {
    // The records have to be in the store before the first step, because the start is what reads
    // them.
    DataManager::SaveItemRecord(1, {1, 120});
    DataManager::SaveItemRecord(10, {10, 4});
    DataManager::SaveInventoryAnalyticsTime(Noon().AddSeconds(100.7));
    Step();  // the inventory starts
    EXPECT_EQ(world->inventory.coinsX, 120);
    EXPECT_EQ(world->inventory.GetItemCount(world->catalogue.token), 4);
    EXPECT_EQ(Earned(), 0) << "loading is not earning";
    EXPECT_EQ(world->inventory.AnalyticsDelaySeconds(), 100) << "whole seconds, truncated";
    // 399 frames of 0.25 s are 99.75 s, inside the 100 s wait; two more bring it to 100.25 s and
    // both totals go out.
    Step(399, 0.25f);
    EXPECT_TRUE(world->reports.empty());
    Step(2, 0.25f);
    EXPECT_EQ(world->reports.size(), 2u);
}

TEST_F(InventoryTest, ConsumeCoinSavesAndReportsTheSpend) {
    Step();  // the inventory starts
    world->inventory.AddCoins(120, false);
    // A spend that is not temporary is saved and reported straight away: 120 - 50 leaves 70 in the
    // store and on the counter, and 50 goes to the achievement and the quests.
    world->inventory.ConsumeCoin(50, false);
    EXPECT_EQ(world->inventory.coinsX, 70);
    EXPECT_EQ(Saved(1), R"({"id":1,"count":70})");
    EXPECT_EQ(Spent(), 50);
    EXPECT_EQ(world->questSpent, 50);
    EXPECT_EQ(world->hub.coinText->text(), "70");
    EXPECT_EQ(DataManager::LoadAchievementProgress(101).currentValue, 50);

    // Until the gate stage is cleared on EASY the daily quests hear nothing.
    world->gate.easyLevel.completed = false;
    // The achievement total grows to 50 + 10 = 60 while the quest total stays at 50, so the gate
    // holds back the quests alone.
    world->inventory.ConsumeCoin(10, false);
    EXPECT_EQ(Spent(), 60);
    EXPECT_EQ(world->questSpent, 50);
}

// The inventory's events, heard after the listeners that joined at load: the hub's counters are
// written, the achievements hear gold before the daily quests, the totals are reported.
TEST_F(InventoryTest, ItsEventsRunInTheOrderOfTheFormerCalls) {
    std::vector<std::string> heard;
    // One address serves as the tag for these listeners, so they can be removed together at the
    // end.
    const void* tag = &heard;
    auto text = [this] { return world->hub.coinText->text(); };
    Inventory::ItemsChanged().Add([&] { heard.push_back("items"); }, tag);
    // The counter's text is read at the moment of the raise, so the recorded number shows that the
    // hub was updated before this listener ran.
    Inventory::CurrencyChanged().Add([&] { heard.push_back("currency " + text()); }, tag);
    Inventory::GoldChanged().Add(
        [&](int q, bool t) { heard.push_back("gold " + std::to_string(q) + (t ? " temporary" : "")); }, tag);
    Inventory::Saved().Add([&] { heard.push_back("saved"); }, tag);
    // No reward scene is registered here, so the reward screen's preparation leaves a warning.
    Inventory::Started().Add(
        [&] {
            heard.push_back(engine::Log::Contains("RewardMenu: no") ? "started, reward screen asked"
                                                                    : "started");
        },
        tag);
    Inventory::TotalsDue().Add(
        [&](int gold, int gems) {
            // The number of reports is taken during the raise, so it shows that analytics has
            // already received both totals by then.
            heard.push_back("totals " + std::to_string(gold) + " " + std::to_string(gems) + " after " +
                            std::to_string(world->reports.size()) + " reports");
        },
        tag);
    ProgressEvents::Achievements().Add(
        [&](AchievementEvent e, int v, bool) {
            heard.push_back(std::string("achievement ") + AchievementEventName(e) + " " + std::to_string(v));
        },
        tag);
    ProgressEvents::Quests().Add(
        [&](QuestEvent e, int v, bool) {
            heard.push_back(std::string("quest ") + QuestEventName(e) + " " + std::to_string(v));
        },
        tag);

    struct Case {
        const char* what;
        std::function<void(Inventory&, FoundCatalogue&)> run;
        std::vector<std::string> heard;
    };
    // The cases run in order on one inventory and build on each other: coins go 40, 33, 30. The
    // temporary spend of 3 raises the gold event but no achievement or quest; those come only with
    // SaveInventory, which reports it along with an earned amount of 0. "saved" is heard there and
    // not for the immediate saves of the earlier cases.
    const std::vector<Case> cases = {
        {"AddCoins +40",
         [](Inventory& i, FoundCatalogue&) { i.AddCoins(40, false); },
         {"achievement EARN_GOLD 40", "gold 40", "currency 40", "items"}},
        {"AddItem coin -7",
         [](Inventory& i, FoundCatalogue& c) { i.AddItem(c.coins, -7, false, true); },
         {"items", "achievement SPEND_GOLD 7", "quest SPEND_GOLD 7", "gold -7", "currency 33", "items"}},
        {"ConsumeCoin temporary",
         [](Inventory& i, FoundCatalogue&) { i.ConsumeCoin(3, true); },
         {"items", "gold -3 temporary", "currency 30", "items"}},
        {"AddItem token",
         [](Inventory& i, FoundCatalogue& c) { i.AddItem(c.token, 2, false, true); },
         {"items"}},
        {"SaveInventory",
         [](Inventory& i, FoundCatalogue&) { i.SaveInventory(); },
         {"achievement EARN_GOLD 0", "achievement SPEND_GOLD 3", "quest SPEND_GOLD 3", "saved"}},
        {"SendAnalytics",
         [](Inventory& i, FoundCatalogue&) { i.SendAnalytics(); },
         {"totals 30 0 after 4 reports"}},
    };
    Step();  // the inventory starts
    // Nothing has cleared the list yet, so it still holds what was heard while the inventory
    // started.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "started, reward screen asked"), heard.end());
    EXPECT_EQ(heard.back(), "totals 0 0 after 2 reports") << "the first report comes after the start";
    for (const auto& c : cases) {
        heard.clear();
        c.run(world->inventory, world->catalogue);
        EXPECT_EQ(heard, c.heard) << c.what;
    }
    // The lists are static and outlive the test, while the listeners capture its locals by
    // reference, so they must be removed before it returns. The lists below take other arguments
    // and so cannot share this loop.
    for (auto* list : {&Inventory::ItemsChanged(), &Inventory::CurrencyChanged(), &Inventory::Saved(),
                       &Inventory::Started()})
        list->RemoveTag(tag);
    Inventory::GoldChanged().RemoveTag(tag);
    Inventory::TotalsDue().RemoveTag(tag);
    ProgressEvents::Achievements().RemoveTag(tag);
    ProgressEvents::Quests().RemoveTag(tag);
}

// A listener tied to an object that another listener destroys during the same raise is skipped,
// and one that leaves during a raise is gone from the next.
TEST_F(InventoryTest, ListenersMayLeaveOrBeDestroyedWhileTheInventoryRaises) {
    Step();  // the inventory starts
    auto* owner = engine::GameObject::Create("Badge Listener");
    int destroyedHeard = 0, leaverHeard = 0;
    // The id is known only after Add returns, so the listener captures this variable by reference
    // and reads it when it is called.
    Inventory::Notice::Id leaver = 0;
    Inventory::ItemsChanged().Add(
        [&] {
            // Both adds below raise the list, so the pointer is cleared after the first to keep
            // the second from destroying the object again.
            if (owner) engine::Object::DestroyImmediate(owner);
            owner = nullptr;
        },
        &leaver);
    // The life token ties this listener to its owner. It is added after the one that destroys the
    // owner, so its turn comes when the owner is already gone and its count stays 0.
    Inventory::ItemsChanged().Add([&] { ++destroyedHeard; }, owner, owner->LifeToken());
    leaver = Inventory::ItemsChanged().Add([&] {
        ++leaverHeard;
        // Leaving from inside its own call lets the current raise finish; the second add no longer
        // reaches it, so its count stays at 1.
        Inventory::ItemsChanged().Remove(leaver);
    });
    world->inventory.AddItem(world->catalogue.token, 1, false, true);
    world->inventory.AddItem(world->catalogue.token, 1, false, true);
    EXPECT_EQ(destroyedHeard, 0);
    EXPECT_EQ(leaverHeard, 1);
    EXPECT_EQ(world->inventory.GetItemCount(world->catalogue.token), 2);
    Inventory::ItemsChanged().RemoveTag(&leaver);
}

TEST_F(InventoryTest, GoldReportsByOperation) {
    struct Case {
        const char* what;
        std::function<void(Inventory&, FoundCatalogue&)> run;
        // The first three are the totals expected in the achievements and the quests, the last is
        // the coin count. A change of count is not always a report: +7 without the achievement
        // flag leaves 7 coins and 0 earned.
        int earned, spent, questSpent, coins;
    };
    const std::vector<Case> cases = {
        {"AddItem coin 0", [](Inventory& i, FoundCatalogue& c) { i.AddItem(c.coins, 0, false, true); }, 0, 0,
         0, 0},
        {"AddItem coin +7 without achievement flag",
         [](Inventory& i, FoundCatalogue& c) { i.AddItem(c.coins, 7, false, false); }, 0, 0, 0, 7},
        {"AddItem coin +7", [](Inventory& i, FoundCatalogue& c) { i.AddItem(c.coins, 7, false, true); }, 7, 0,
         0, 7},
        {"AddItem coin -7", [](Inventory& i, FoundCatalogue& c) { i.AddItem(c.coins, -7, false, true); }, 0,
         7, 7, -7},
        {"AddItem gem +7", [](Inventory& i, FoundCatalogue& c) { i.AddItem(c.gems, 7, false, true); }, 0, 0,
         0, 0},
        {"AddCoins +40", [](Inventory& i, FoundCatalogue&) { i.AddCoins(40, false); }, 40, 0, 0, 40},
        {"AddCoins -15 is a spend", [](Inventory& i, FoundCatalogue&) { i.AddCoins(-15, false); }, 0, 15, 15,
         -15},
        {"AddCoins 0", [](Inventory& i, FoundCatalogue&) { i.AddCoins(0, false); }, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Each row needs an empty store, or the next World would load the coins and progress that
        // the row before it saved.
        Store().DeleteAll();
        // The old World is dropped before the new one is built. A plain assignment would construct
        // the second while the first is still alive, and the new inventory would destroy itself as
        // a later copy.
        world.reset();
        world = std::make_unique<World>();
        Step();  // the inventory starts
        c.run(world->inventory, world->catalogue);
        EXPECT_EQ(Earned(), c.earned) << c.what;
        EXPECT_EQ(Spent(), c.spent) << c.what;
        EXPECT_EQ(world->questSpent, c.questSpent) << c.what;
        EXPECT_EQ(world->inventory.coinsX, c.coins) << c.what;
    }
}

TEST_F(InventoryTest, TemporaryChangesWaitForSaveInventory) {
    Step();  // the inventory starts
    world->inventory.AddGem(10, true);
    // The third argument marks the change as temporary: it counts in memory but is neither stored
    // nor reported until SaveInventory.
    world->inventory.AddItem(world->catalogue.coins, 30, true, true);
    world->inventory.ConsumeCoin(5, true);
    world->inventory.AddCoins(2, true);
    EXPECT_EQ(world->inventory.gemsX, 10);
    // 30 - 5 + 2 = 27 coins in memory, while the stored records still say 0.
    EXPECT_EQ(world->inventory.coinsX, 27);
    EXPECT_EQ(Saved(0), R"({"id":0,"count":0})");
    EXPECT_EQ(Saved(1), R"({"id":1,"count":0})");
    EXPECT_EQ(Earned(), 0);
    EXPECT_EQ(Spent(), 0);
    EXPECT_EQ(world->questSpent, 0);

    world->inventory.SaveInventory();
    EXPECT_EQ(Saved(0), R"({"id":0,"count":10})");
    EXPECT_EQ(Saved(1), R"({"id":1,"count":27})");
    // Earned and spent are kept as separate running totals, so the save reports 30 + 2 = 32 earned
    // and 5 spent, not the net 27.
    EXPECT_EQ(Earned(), 32);
    EXPECT_EQ(Spent(), 5);
    EXPECT_EQ(world->questSpent, 5);

    // A second save with no change in between must add nothing, which requires the first one to
    // have reset the running totals.
    world->inventory.SaveInventory();
    EXPECT_EQ(Earned(), 32) << "the running totals are reported once";
    EXPECT_EQ(Spent(), 5);
    EXPECT_EQ(world->questSpent, 5);
}

TEST_F(InventoryTest, NonCurrencyKindsOnlyChangeTheirCountAndMayGoNegative) {
    // The roster has no characters, so a check of the badges finds nothing to upgrade and has to
    // switch the stale dot off.
    auto* roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
    Step();  // the inventory starts
    world->hub.gemText->SetText("untouched");
    world->hub.coinText->SetText("untouched");
    world->hub.ShowKlonderNotif(true);  // stale: no klonder can be upgraded
    world->inventory.AddItem(world->catalogue.token, -3, false, true);
    EXPECT_FALSE(world->hub.klonderButtonNotif->activeSelf()) << "the badges are checked again";
    ASSERT_TRUE(roster->characters.empty());
    EXPECT_EQ(world->inventory.GetItemCount(world->catalogue.token), -3);
    EXPECT_FALSE(world->inventory.HasItem(world->catalogue.token));
    // The count is compared with the amount asked for, so a count of -3 meets a request for -3
    // although the plain question answers no.
    EXPECT_TRUE(world->inventory.HasItem(world->catalogue.token, -3));
    EXPECT_EQ(Saved(10), R"({"id":10,"count":-3})");
    EXPECT_EQ(world->hub.coinText->text(), "untouched");

    world->inventory.ConsumeGem(4, false);
    EXPECT_EQ(world->inventory.gemsX, -4) << "spenders check first; the inventory does not clamp";
    EXPECT_EQ(world->hub.gemText->text(), "-4");
}

TEST_F(InventoryTest, PairLookUps) {
    Step();  // the inventory starts
    // With the flag off, an id that is not held gives a stand-alone pair with no item and amount
    // 0, and the list of items does not grow.
    auto detached = world->inventory.GetItemAmountPair(7, false);
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->inventoryItem, nullptr);
    EXPECT_EQ(detached->amount, 0);
    EXPECT_EQ(world->inventory.items.size(), world->catalogue.owned.size());

    // An id the catalogue lacks gets no pair without an item.
    EXPECT_EQ(world->inventory.GetItemAmountPair(99, true), nullptr);
    EXPECT_EQ(world->inventory.items.size(), world->catalogue.owned.size());
    EXPECT_TRUE(engine::Log::Contains("Item id 99"));

    // The pair handed out is the live one.
    world->inventory.GetItemAmountPair(world->catalogue.orb, false)->amount = 6;
    EXPECT_EQ(world->inventory.GetItemCount(world->catalogue.orb), 6);
    EXPECT_EQ(world->inventory.GetItem(20), world->catalogue.orb);
    EXPECT_EQ(world->inventory.GetItem(99), nullptr);
    EXPECT_EQ(world->inventory.GetListIndex(world->catalogue.orb), 4);
    EXPECT_EQ(world->inventory.GetListIndex(nullptr), -1);

    world->inventory.AddItem(nullptr, 5, false, true);
    EXPECT_TRUE(engine::Log::Contains("NULL ITEM CAN NOT BE ADDED!"));
}

TEST_F(InventoryTest, ASecondAssetWithAHeldIdIsRefused) {
    InventoryItem copy;
    copy.id = 1;
    copy.name = "Fake Coins";
    copy.currencyType = InventoryItem::CurrencyType::COIN;
    Step();  // the inventory starts
    world->inventory.AddCoins(9, false);
    // The log is emptied so that the error matched below can only come from the add that follows.
    engine::Log::ClearEntries();

    world->inventory.AddItem(&copy, 100, false, true);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Item id 1 has duplicate. Original: Coins, Duplicate: Fake Coins. "
                                      "Cannot add different item w/ same id."));
    EXPECT_EQ(world->inventory.coinsX, 9);
    // The count is looked up by asset and not by id alone, so the copy reads 0 although id 1 holds
    // 9.
    EXPECT_EQ(world->inventory.GetItemCount(&copy), 0);
    EXPECT_EQ(Saved(1), R"({"id":1,"count":9})");
    EXPECT_EQ(Earned(), 9) << "a refused add world->reports nothing";

    // Loading a catalogue that holds the copy keeps the first asset.
    world->inventory.itemsList.push_back(&copy);
    world->inventory.LoadInventory();
    EXPECT_EQ(world->inventory.GetItemAmountPair(1, false)->inventoryItem, world->catalogue.coins);
    EXPECT_EQ(world->inventory.coinsX, 9);
}

TEST_F(InventoryTest, ValidateItemIdsNamesTheFirstClash) {
    FoundCatalogue more;
    std::vector<InventoryItem*> list = world->catalogue.List();
    list.push_back(more.orb);
    // Indices 2 and 5 now share id 9; the message names the lower index as the original and the
    // higher one as the duplicate.
    list[2]->id = 9;
    list[5]->id = 9;
    world->inventory.itemsList = list;
    world->inventory.ValidateItemIds();
    EXPECT_TRUE(
        engine::Log::Contains("Item id 9 has duplicate. Original index: 2, Duplicate index: 5. Please change "
                              "the id of the other item."));
    EXPECT_TRUE(engine::Log::Contains("Recommended id: 7"));

    // With index 5 moved to 21, id 9 is left at index 2 alone and the list passes.
    list[5]->id = 21;
    engine::Log::ClearEntries();
    world->inventory.ValidateItemIds();
    EXPECT_TRUE(engine::Log::Contains("Validation complete. Item list is good."));
}

TEST_F(InventoryTest, TheEnergyItemRefillsPastTheCap) {
    // Script 0 is the energy refill, so a purchase of this item adds its count to the manager's
    // energy.
    world->catalogue.energy->scriptIndex = 0;
    world->catalogue.energy->OnPurchase(5);  // no energy manager: nothing
    EnergyManager energy;
    // The cap is 20, so 18 + 5 = 23 shows that a purchase may go past it, and the result is saved
    // as well.
    energy.energy = 18;
    EnergyManager::instance = &energy;
    world->catalogue.energy->OnPurchase(5);
    EXPECT_EQ(energy.energy, 23);
    EXPECT_EQ(DataManager::GetEnergy(), 23);
    EXPECT_TRUE(engine::Log::Contains("x5 Energy purchased."));
    EXPECT_TRUE(engine::Log::Contains("Recovered Energy: 5 current Energy: 23"));

    world->catalogue.token->OnPurchase(2);
    EXPECT_EQ(energy.energy, 23);
    // The same amount added with the cap in force changes nothing: 23 is already above 20, so it
    // neither grows to 28 nor drops to the cap.
    energy.RecoverEnergy(5, true);
    EXPECT_EQ(energy.energy, 23) << "the cap never takes away what is held above it";
}

TEST_F(InventoryTest, AScriptRunReachesTheEnergyFirstThenLaterListenersWhileTheyLive) {
    EnergyManager energy;
    energy.energy = 10;
    EnergyManager::instance = &energy;
    std::vector<std::string> heard;
    auto* later = engine::GameObject::Create("Later Listener");
    auto* gone = engine::GameObject::Create("Gone Listener");
    // The later listener sees the refill done; it destroys the next listener's owner mid-raise.
    InventoryItem::ScriptRun().Add(
        [&](int script, int count) {
            // The energy is recorded during the call, so 14 in the text shows that the refill of 4
            // on top of 10 ran before this listener.
            heard.push_back("later " + std::to_string(script) + " " + std::to_string(count) + " at " +
                            std::to_string(energy.energy));
            if (gone) engine::Object::DestroyImmediate(gone);
            gone = nullptr;
        },
        later, later->LifeToken());
    InventoryItem::ScriptRun().Add([&](int, int) { heard.push_back("gone"); }, gone, gone->LifeToken());

    struct Case {
        int scriptIndex, count, energy;
        std::vector<std::string> heard;
    };
    // The energy carries over between the cases, so the second expects 14 again because script 3
    // adds nothing.
    const Case cases[] = {
        {0, 4, 14, {"later 0 4 at 14"}},  // the refill first; the gone listener is not called
        {3, 4, 14, {"later 3 4 at 14"}},  // another script: no refill
    };
    for (const Case& c : cases) {
        heard.clear();
        world->catalogue.energy->scriptIndex = c.scriptIndex;
        world->catalogue.energy->ActivateScript(c.count);
        EXPECT_EQ(energy.energy, c.energy) << c.scriptIndex;
        EXPECT_EQ(heard, c.heard) << c.scriptIndex;
    }
    // Destroying the owner is enough to drop its listener; no explicit removal is made.
    engine::Object::DestroyImmediate(later);
    heard.clear();
    world->catalogue.energy->ActivateScript(1);
    EXPECT_TRUE(heard.empty()) << "a destroyed owner's listener has left";
    // The manager is a local of this test, so the static instance is cleared before it goes out of
    // scope.
    EnergyManager::instance = nullptr;
}

TEST_F(InventoryTest, TheDataWipeReloadsEveryManagerThatHoldsSavedState) {
    auto* energy = engine::GameObject::Create("Energy Manager")->AddComponent<EnergyManager>();
    Step();
    world->inventory.AddCoins(120, false);
    // Energy starts full at 20, so taking 15 leaves 5, which is neither the full value nor 0 and
    // makes the reset visible.
    energy->RecoverEnergy(-15, true);
    ASSERT_EQ(DataManager::GetEnergy(), 5);

    engine::GameObject::Create("Initializer")->AddComponent<Initializer>()->DeleteDataAndReload();
    EXPECT_EQ(world->inventory.GetItemCount(world->catalogue.coins), 0);
    EXPECT_EQ(energy->energy, EnergyManager::MAX_ENERGY);
    // The reload writes a zero record again, so the store ends as after a first start and not
    // without the key.
    EXPECT_EQ(Saved(1), R"({"id":1,"count":0})");
}

TEST(ItemAmountPair, ExtendItemsSharesThePairs) {
    auto a = ItemAmountPair::Make(nullptr, 1);
    auto b = ItemAmountPair::Make(nullptr, 2);
    auto c = ItemAmountPair::Make(nullptr, 3);
    // The inner call joins two lists and the outer one appends a single pair; the order stays a,
    // b, c.
    auto joined = ItemAmountPair::ExtendItems(ItemAmountPair::ExtendItems({a}, {b}), c);
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0], a);
    EXPECT_EQ(joined[2], c);
    // The joined list holds the same pairs and not copies, so a change made through it shows in b.
    joined[1]->amount = 20;
    EXPECT_EQ(b->amount, 20);
}

TEST_F(InventoryTest, TheFirstInventoryIsKeptAcrossScenes) {
    // The World already holds the first inventory, so this one gives way while it is being added,
    // with no frame stepped in between.
    auto* later = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
    EXPECT_FALSE(later->alive()) << "a later copy destroys its own object at once";
    EXPECT_EQ(Inventory::instance.get(), &world->inventory);
    // The kept inventory sits in the persistent scene, which is what lets it outlast a scene
    // change.
    EXPECT_EQ(world->inventory.gameObject()->scene(), engine::SceneManager::GetPersistentScene());
}
