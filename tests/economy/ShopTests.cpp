/*
 * Takes a three-slot token shop through drawing a sale, buying, restocking, reloading and the
 * tutorial sale. The fixture stocks an inventory and counts purchase reports, and MakeShop builds
 * a shop on an inactive object, which starts only when that object is activated and a frame is
 * stepped. The sale lives twice: as the live slots in currentSale and as the indexes, counters and
 * start time behind DataManager. Tests change one side and check the other, and a later shop can
 * pick up what an earlier one stored. Seeds and clock overrides keep draws and reset periods
 * repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "economy/Shop.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "platform/DateTime.h"
#include "support/FoundFixture.h"

namespace {

using platform::DateTime;

// A token shop of six entries (tokens, orbs, gems, coins, energy; the last only by a fixed index),
// priced in coins, 2 purchases fresh and 1 after a gem restock at a gem price.
class ShopTest : public FoundFixture {
protected:
    // The opening balance of 1000 coins and 100 gems is what the later price checks subtract from.
    void SetUp() override {
        FoundFixture::SetUp();
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        inventory->AddItem(catalogue.coins, 1000, false, true);
        inventory->AddItem(catalogue.gems, 100, false, true);
        // Sums the reported value instead of counting events, so a report that carried the granted
        // multiple would show up as a wrong total.
        joined = ProgressEvents::Quests().Add([this](QuestEvent e, int value, bool) {
            if (e == QuestEvent::PURCHASE_ITEM) purchases += value;
        });
    }
    // The listener captures this fixture, so it has to leave the shared event before the fixture
    // goes away.
    void TearDown() override {
        ProgressEvents::Quests().Remove(joined);
        FoundFixture::TearDown();
    }
    // Sets the limits of 2 fresh purchases and 1 after a restock, with empty costs as
    // placeholders; MakeShop overwrites all three costs.
    static ShopItemStock Entry(InventoryItem* item, int amount) {
        ShopItemStock s;
        s.item = ItemAmountPair::Make(item, amount);
        s.maxPurchase = 2;
        s.forcedRestockPurchase = 1;
        s.purchaseCost = ItemAmountPair::Make(nullptr, 0);
        s.restockCost = ItemAmountPair::Make(nullptr, 0);
        s.restockedPurchaseCost = ItemAmountPair::Make(nullptr, 0);
        return s;
    }
    // In the fixed list, -1 leaves a slot to the random draw and any other number names an entry
    // of allItems. Pass start as false to change entries before the shop first loads its sale; the
    // caller then activates the object, or leaves it inactive and calls methods directly.
    Shop* MakeShop(std::vector<int> fixed = {-1, -1, -1}, bool start = true) {
        auto* object = engine::GameObject::Create("Token Shop");
        // Inactive before the component is added, so the shop does not start while its lists are
        // still empty.
        object->SetActive(false);
        Shop* shop = object->AddComponent<Shop>();
        shop->resetTimes = {0, 6, 12, 18, 24};
        // The token appears at index 0 and again at index 5, so entries have to be told apart by
        // index and not by item.
        for (auto [item, amount] : {std::pair{catalogue.token, 3},
                                    {catalogue.orb, 2},
                                    {catalogue.gems, 5},
                                    {catalogue.coins, 300},
                                    {catalogue.energy, 5},
                                    {catalogue.token, 10}}) {
            ShopItemStock s = Entry(item, amount);
            s.purchaseCost = ItemAmountPair::Make(catalogue.coins, 100);
            s.restockCost = ItemAmountPair::Make(catalogue.gems, 10);
            s.restockedPurchaseCost = ItemAmountPair::Make(catalogue.gems, 20);
            shop->allItems.push_back(s);
        }
        shop->fixedItemIndexes = std::move(fixed);
        shop->tutorialItemIndexes = {0, 1, 2};
        if (start) object->SetActive(true);
        if (start) Step();
        return shop;
    }
    static std::vector<int> Stored() { return DataManager::GetShopSaleIndexes(); }

    FoundCatalogue catalogue;
    Inventory* inventory = nullptr;
    int purchases = 0;
    ProgressEvents::QuestReport::Id joined{};
};

TEST_F(ShopTest, NextResetIsTheFirstHourAfterTheStartOrTheNextDaysFirst) {
    struct Case {
        std::vector<double> resetTimes;
        DateTime start, end;
    };
    // The next hour must be strictly later than the start: 18:00 exactly skips to 24, which is
    // midnight of the next day. With only 6 and 12 listed, a start at 13:00 has no hour left that
    // day and wraps to 6:00 tomorrow.
    const std::vector<Case> cases = {
        {{0, 6, 12, 18, 24}, DateTime(2026, 3, 10, 13, 40), DateTime(2026, 3, 10, 18, 0)},
        {{0, 6, 12, 18, 24}, DateTime(2026, 3, 10, 19, 0), DateTime(2026, 3, 11, 0, 0)},
        {{0, 6, 12, 18, 24}, DateTime(2026, 3, 10, 18, 0), DateTime(2026, 3, 11, 0, 0)},
        {{6, 12}, DateTime(2026, 3, 10, 13, 0), DateTime(2026, 3, 11, 6, 0)},
    };
    Shop* shop = MakeShop({}, false);
    for (const Case& c : cases) {
        shop->resetTimes = c.resetTimes;
        // The period is counted from the stored start, so no clock override is needed here.
        DataManager::SaveCurrentShopStart(c.start);
        EXPECT_EQ(shop->GetNextResetTime(), c.end) << c.start.ToString();
    }
}

TEST_F(ShopTest, RandomSlotsAreActiveEntriesButTheLastAndSlotsNeverShareAnEntry) {
    Shop* shop = MakeShop();
    // With entry 2 off and entry 5 kept out of the draw, four candidates remain for three slots.
    shop->allItems[2].active = false;
    std::set<int> seen;
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        shop->Reset();
        const std::vector<int> indexes = Stored();
        ASSERT_EQ(indexes.size(), 3u);
        EXPECT_EQ(std::set<int>(indexes.begin(), indexes.end()).size(), 3u);
        for (int i : indexes) {
            EXPECT_NE(i, 2) << "inactive";
            EXPECT_NE(i, 5) << "the last entry comes only by a fixed index";
            seen.insert(i);
        }
    }
    // Collected over all 60 seeds, this shows that each eligible entry can really be drawn, which
    // the checks inside the loop cannot tell.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3, 4}));
}

TEST_F(ShopTest, AFixedIndexTakesItsSlotOnlyWhileActiveAndIsLeftOutOfTheRandomPicks) {
    Shop* shop = MakeShop({-1, 5, -1});
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        shop->Reset();
        const std::vector<int> indexes = Stored();
        ASSERT_EQ(indexes.size(), 3u);
        EXPECT_EQ(indexes[1], 5);
        EXPECT_NE(indexes[0], 5);
        EXPECT_NE(indexes[2], 5);
    }
    // A fixed index that repeats a random pick would share it: each slot keeps its own counters.
    shop->fixedItemIndexes = {-1, 0, -1};
    // Entry 0 is also open to the random draw, so slots 0 and 2 have to avoid it whenever slot 1
    // claims it.
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        shop->Reset();
        const std::vector<int> indexes = Stored();
        EXPECT_EQ(std::set<int>(indexes.begin(), indexes.end()).size(), 3u);
    }
    // Slot 1 holds entry 0 after the last reset. One purchase takes that slot from 2 to 1, while
    // its neighbour and the entry in allItems keep their own numbers.
    ASSERT_TRUE(shop->BuyItemStock(shop->currentSale[1], 1, false));
    EXPECT_EQ(shop->currentSale[1].availablePurchase, 1);
    EXPECT_EQ(shop->currentSale[0].availablePurchase, 2);
    EXPECT_EQ(shop->allItems[0].availablePurchase, 0) << "the catalogue is not a slot";

    shop->fixedItemIndexes = {-1, 5, -1};
    shop->allItems[5].active = false;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        shop->Reset();
        const std::vector<int> indexes = Stored();
        ASSERT_EQ(indexes.size(), 3u);
        EXPECT_NE(indexes[1], 5) << "slot 1 keeps its random pick";
    }
}

TEST_F(ShopTest, AStoredSaleGoesOnUntilItsPeriodEndsOrItHoldsAnInactiveEntry) {
    platform::Clock::SetOverride(DateTime(2026, 3, 10, 13, 40));
    Shop* first = MakeShop();
    const std::vector<int> sale = Stored();
    ASSERT_TRUE(first->BuyItemStock(first->currentSale[0], 1, false));
    // Emptied by hand instead of bought out; the restock then leaves a forced flag that the next
    // shop has to read back.
    first->currentSale[2].availablePurchase = 0;
    first->RestockItemStock(first->currentSale[2]);
    // Only what DataManager holds survives this, so the next shop can know the sale from storage
    // alone.
    engine::GameObject::Destroy(first->gameObject());
    Step();

    // The hub again, later in the period: the same sale and counters.
    platform::Clock::SetOverride(DateTime(2026, 3, 10, 17, 59));
    Shop* again = MakeShop();
    EXPECT_EQ(Stored(), sale);
    EXPECT_EQ(again->resetTime, DateTime(2026, 3, 10, 18, 0));
    EXPECT_EQ(again->currentSale[0].availablePurchase, 1);
    EXPECT_TRUE(again->currentSale[2].isForcedRestock);
    // The fresh price is in coins, so a gem price proves that the restored flag also switches the
    // cost.
    EXPECT_EQ(again->currentSale[2].CurrentPurchaseCost()->inventoryItem, catalogue.gems);
    engine::GameObject::Destroy(again->gameObject());
    Step();

    // A design change makes one of its entries inactive: redrawn once, then kept.
    Shop* changed = MakeShop({-1, -1, -1}, false);
    changed->allItems[static_cast<std::size_t>(sale[0])].active = false;
    changed->gameObject()->SetActive(true);
    Step();
    const std::vector<int> redrawn = Stored();
    EXPECT_NE(redrawn, sale);
    // The redraw stores the current time as a new start, replacing 13:40.
    EXPECT_EQ(DataManager::GetCurrentShopStart(), DateTime(2026, 3, 10, 17, 59));
    // Half a minute later but still before 18:00: another redraw would move the stored start to
    // 17:59:30.
    platform::Clock::SetOverride(DateTime(2026, 3, 10, 17, 59, 30));
    changed->LoadOrReset();
    EXPECT_EQ(Stored(), redrawn);
    EXPECT_EQ(DataManager::GetCurrentShopStart(), DateTime(2026, 3, 10, 17, 59)) << "not redrawn again";

    // Past the period's end: a new sale, every slot fresh.
    platform::Clock::SetOverride(DateTime(2026, 3, 10, 18, 0, 1));
    // One second past 18:00, the reset hour that follows the stored start of 17:59.
    changed->LoadOrReset();
    EXPECT_EQ(DataManager::GetCurrentShopStart(), DateTime(2026, 3, 10, 18, 0, 1));
    for (const ShopItemStock& s : changed->currentSale) EXPECT_FALSE(s.isForcedRestock);
    EXPECT_FALSE(DataManager::IsForcedRestocked(2));
}

TEST_F(ShopTest, PurchasesChargeOnceGrantTheMultipleAndRefuseASoldOutSlot) {
    Shop* shop = MakeShop();
    shop->SetTutorialItems();  // slot 0: 3 tokens for 100 coins, 2 purchases
    ShopItemStock& slot = shop->currentSale[0];
    ASSERT_EQ(slot.GetInventoryItem(), catalogue.token);

    // The 2 multiplies the grant only: 3 tokens become 6, while the price stays 100 coins, one
    // purchase is used up and the quest report adds 1.
    ASSERT_TRUE(shop->BuyItemStock(slot, 2, false));
    EXPECT_EQ(inventory->GetItemCount(catalogue.token), 6);
    EXPECT_EQ(inventory->GetItemCount(catalogue.coins), 900);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(DataManager::GetShopAvailablePurchase(0), 1);

    // The tutorial's free purchase charges nothing but uses a purchase up.
    ASSERT_TRUE(shop->BuyItemStock(slot, 1, true));
    EXPECT_EQ(slot.availablePurchase, 0);
    EXPECT_EQ(inventory->GetItemCount(catalogue.coins), 900);
    EXPECT_EQ(inventory->GetItemCount(catalogue.token), 9);

    // Sold out (two confirmations of the last stock): the second buys nothing.
    EXPECT_FALSE(shop->BuyItemStock(slot, 1, false));
    EXPECT_EQ(inventory->GetItemCount(catalogue.token), 9);
    EXPECT_EQ(purchases, 2);

    // A restock sells once more, at the restocked price.
    shop->RestockItemStock(slot);
    EXPECT_EQ(inventory->GetItemCount(catalogue.gems), 90);
    EXPECT_EQ(slot.availablePurchase, 1);
    EXPECT_TRUE(DataManager::IsForcedRestocked(0));
    ASSERT_TRUE(shop->BuyItemStock(slot, 1, false));
    EXPECT_EQ(inventory->GetItemCount(catalogue.gems), 70);
    EXPECT_EQ(inventory->GetItemCount(catalogue.coins), 900);
}

TEST_F(ShopTest, TheTutorialSaleIsStoredWithTheFixedOverride) {
    Shop* shop = MakeShop({-1, 5, -1});
    // Unlike a normal reset, the tutorial sale takes the fixed index even though its entry is
    // inactive: {0, 1, 2} becomes {0, 5, 2}.
    shop->allItems[5].active = false;
    shop->SetTutorialItems();
    EXPECT_EQ(Stored(), (std::vector<int>{0, 5, 2}));
}

}  // namespace
