/*
 * Checks weighted loot drawing: a roll between zero and a ceiling is matched against the running
 * sum of the row weights, and a roll beyond that sum yields nothing. The fixture swaps the global
 * random source for a scripted one, so a test can either push exact rolls or let the seeded
 * generator run for statistical checks. Tables point at items owned by the fixture. Further tests
 * cover random subsets of rows, rows with limited stock, and lists joined into one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/DropRateList.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "support/FoundFixture.h"

namespace {

class DropRateListTest : public FoundFixture {
protected:
    // The fixed seed makes the statistical tests repeatable. Pushed values are used up in order,
    // one per roll, so a test has to push them in the order in which the draws happen.
    void SetUp() override {
        FoundFixture::SetUp();
        random = std::make_shared<engine::ScriptedRandomSource>(7);
        engine::Random::SetSource(random);
    }
    void TearDown() override {
        // The source is global, so it is taken out again before the next test can draw from it.
        engine::Random::SetSource(nullptr);
        FoundFixture::TearDown();
    }
    // Rows take the items in order, A first, each with an amount of 1. There are five items, so a
    // table can have at most five rows. An available count of -1 means unlimited.
    DropRateList Table(std::initializer_list<std::pair<float, int>> rows) {
        DropRateList table;
        std::size_t i = 0;
        for (auto [rate, available] : rows)
            table.dropRates.push_back({items[i++].get(), 1, rate, available, ""});
        return table;
    }
    // Gives a short form such as "Bx6 Ax1", so that one comparison covers items, amounts and
    // order.
    std::string Names(const std::vector<ItemAmountPair::Ptr>& loots) const {
        std::string out;
        for (const auto& p : loots)
            out += (out.empty() ? "" : " ") + p->inventoryItem->name + "x" + std::to_string(p->amount);
        return out;
    }

    std::shared_ptr<engine::ScriptedRandomSource> random;
    // Held by unique_ptr, so the raw pointers stored in the table rows stay valid for the whole
    // test.
    std::vector<std::unique_ptr<InventoryItem>> items = [] {
        std::vector<std::unique_ptr<InventoryItem>> v;
        for (const char* n : {"A", "B", "C", "D", "E"}) {
            v.push_back(std::make_unique<InventoryItem>());
            v.back()->name = n;
        }
        return v;
    }();
};

}  // namespace

TEST_F(DropRateListTest, WeightsUnderTheCeilingLeaveANothingBandUntilTheTotalIsTheCeiling) {
    DropRateList table = Table({{20, -1}, {40, -1}});
    int rows = 0;
    const int draws = 4000;
    // One draw returns no item or one, so the sum of the sizes is the number of hits. The weights
    // fill 60 of the default ceiling of 100, which leaves 40 percent empty.
    for (int i = 0; i < draws; ++i) rows += static_cast<int>(table.GetRandomItems(1).size());
    EXPECT_NEAR(1.0 - static_cast<double>(rows) / draws, 0.4, 0.03);

    table.SetTotalAsMaxRate();
    EXPECT_FLOAT_EQ(table.maxDropRate, 60);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(table.GetRandomItems(1).size(), 1u);
}

TEST_F(DropRateListTest, ASubsetOfThreePicksHoldsAtMostThreeRowsAndFewerWhenAnIndexRepeats) {
    DropRateList table = Table({{20, -1}, {20, -1}, {20, -1}, {20, -1}, {20, -1}});
    table.maxDropType = 3;
    for (int i = 0; i < 200; ++i) {
        // Asking for no items still picks the subset, which lets the test look at it without
        // drawing loot.
        table.GetRandomItems(0);
        ASSERT_LE(table.customDropRate.size(), 3u);
    }
    // Picks 4, 1, 4: two rows, in the order drawn; the ceiling is their sum.
    for (int v : {4, 1, 4}) random->PushInt(v);
    table.GetRandomItems(0);
    ASSERT_EQ(table.customDropRate.size(), 2u);
    EXPECT_EQ(table.customDropRate[0].inventoryItem->name, "E");
    EXPECT_EQ(table.customDropRate[1].inventoryItem->name, "B");
    EXPECT_FLOAT_EQ(table.customMaxDropRate, 40);
}

TEST_F(DropRateListTest, EqualItemsMergeAtTheFirstOnesPlaceAndEveryDrawLogsItsIndex) {
    DropRateList table = Table({{50, -1}, {50, -1}});
    // Two draws of B at 3 apiece merge into 6. B comes first in the result because it was drawn
    // first, although A is the first row.
    table.dropRates[1].amount = 3;
    // r = 80 (B), 10 (A), 90 (B).
    for (float v : {0.8f, 0.1f, 0.9f}) random->PushFloat(v);
    EXPECT_EQ(Names(table.GetRandomItems(3)), "Bx6 Ax1");
    EXPECT_EQ(Names(table.lootedItems), "Bx6 Ax1");

    DropRateList gaps = Table({{30, -1}});
    engine::Log::ClearEntries();
    random->PushFloat(0.9f);  // 90: beyond every weight
    EXPECT_TRUE(gaps.GetRandomItems(1).empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Loot index -1 "));
}

TEST_F(DropRateListTest, ANonReplacingCallSpendsItsOwnCopySoTheNextCallStartsFull) {
    DropRateList table = Table({{50, 1}, {50, 1}});
    table.availableNonReplacing = true;
    random->PushFloat(0.4f);  // 40 of 100: A, then the ceiling falls to 50 (B alone)
    // A roll exactly on the ceiling still belongs to the last row: the upper edge of a band is
    // inclusive.
    random->PushFloat(1.0f);  // 50: B
    random->PushFloat(0.5f);  // nothing left
    EXPECT_EQ(Names(table.GetRandomItems(3)), "Ax1 Bx1");
    EXPECT_FLOAT_EQ(table.customMaxDropRate, 0);

    // The design rows are untouched, so a second call gives both again.
    EXPECT_EQ(table.dropRates[0].available, 1);
    EXPECT_FLOAT_EQ(table.dropRates[0].dropRate, 50);
    // 90 of 100 falls to B; the ceiling then drops to 50 and the second roll is 10, which is A.
    random->PushFloat(0.9f);
    random->PushFloat(0.2f);
    EXPECT_EQ(Names(table.GetRandomItems(2)), "Bx1 Ax1");
}

TEST_F(DropRateListTest, ARowDesignedWithNoneLeftPassesItsDrawToTheNextRowOrToNothing) {
    DropRateList table = Table({{50, 0}, {50, -1}});
    table.availableNonReplacing = true;
    // A holds the lower half but has none left, so rolls there go on to B, as do those in B's own
    // half.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Names(table.GetRandomItems(1)), "Bx1");
    DropRateList last = Table({{50, -1}, {50, 0}});
    last.availableNonReplacing = true;
    // 90 lands on B, which has none left, and no row follows to take the draw over.
    random->PushFloat(0.9f);
    EXPECT_TRUE(last.GetRandomItems(1).empty());
}

TEST_F(DropRateListTest, EmptyTablesAndCountsBelowOneGiveNothing) {
    DropRateList empty;
    EXPECT_TRUE(empty.GetRandomItems(5).empty());
    empty.maxDropType = 3;  // no index to pick from
    EXPECT_TRUE(empty.GetRandomItems(5).empty());
    EXPECT_TRUE(empty.customDropRate.empty());
    DropRateList table = Table({{100, -1}});
    EXPECT_TRUE(table.GetRandomItems(0).empty());
    EXPECT_TRUE(table.GetRandomItems(-2).empty());
}

TEST_F(DropRateListTest, AGenericListPicksByWeightAndCombinedListsJoinRowsAndCeilings) {
    GenericDropRateList<InventoryItem> generic;
    generic.AddRate(items[0].get(), 3);
    generic.AddRate(items[1].get(), 1);
    // The ceiling becomes 3 + 1 = 4, so the first item should come up in three of four draws.
    generic.SetTotalAsMaxRate();
    int a = 0;
    for (int i = 0; i < 4000; ++i) a += generic.GetRandomDrop() == items[0].get();
    EXPECT_NEAR(a / 4000.0, 0.75, 0.03);
    // With a ceiling of 8 the roll is 7.2, above the weights' sum of 4, so the result is a null
    // pointer.
    generic.SetMaxRate(8);
    random->PushFloat(0.9f);
    EXPECT_EQ(generic.GetRandomDrop(), nullptr);

    CombinedDropRateList combined;
    // Both tables begin with item A, yet three rows remain: joining does not merge equal items.
    // The ceilings add up to 100 + 40 and the weights to 10 + 20 + 5.
    combined.dropRateLists = {Table({{10, -1}}), Table({{20, -1}, {5, -1}})};
    combined.dropRateLists[1].maxDropRate = 40;
    combined.AppendLists();
    EXPECT_EQ(combined.newDropRateList.dropRates.size(), 3u);
    EXPECT_FLOAT_EQ(combined.newDropRateList.maxDropRate, 140);
    EXPECT_FLOAT_EQ(combined.totalDropRate(), 35);
}
