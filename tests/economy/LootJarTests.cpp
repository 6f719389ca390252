/*
 * Checks the random loot of a jar, the paid draws that open it and the daily streak that rewards
 * repeated draws. The fixture wires two tokens, a food and an orb into one jar, and each test then
 * sets counts on that jar and reads the returned lines. Draws hold the jar as one of their items,
 * so a draw's result mixes its own lines with the jar's. Exact counts are asserted where the
 * outcome is fixed, and repeated sampling is used where it is random. The streak tests go through
 * DataManager's stored values instead of the jar.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/items/Inventory.h"
#include "core/items/TokenItem.h"
#include "core/save/DataManager.h"
#include "economy/GachaStreak.h"
#include "economy/LootJar.h"
#include "economy/PremiumItem.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "hub/CharacterSelectData.h"
#include "support/FoundFixture.h"

namespace {

// A jar over two klonders' tokens (one unlocked, one not), a pet food and an orb.
class LootJarTest : public FoundFixture {
protected:
    // The base fixture is set up first. Both tokens share one currency type, so a test can
    // recognise a token line without knowing which of the two was drawn.
    void SetUp() override {
        FoundFixture::SetUp();
        auto* inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        unlocked.alwaysUnlocked = true;
        locked.data.id = 7;
        for (auto [token, klonder, name] :
             {std::tuple{&tokenA, &unlocked, "Token A"}, std::tuple{&tokenB, &locked, "Token B"}}) {
            token->name = name;
            token->currencyType = InventoryItem::CurrencyType::TANSAN;
            token->characterData = klonder;
        }
        food.name = "Food";
        // Each token row gives an amount of 1, so the summed token amount equals the number of
        // token draws. The two equal weights of 10 make any later difference come from the unlock
        // state.
        jar.tokens.dropRates = {{&tokenA, 1, 10, -1, ""}, {&tokenB, 1, 10, -1, ""}};
        jar.petFoods.dropRates = {{&food, 1, 100, -1, ""}};
        jar.orbs.dropRates = {{catalogue.orb, 1, 100, -1, ""}};
    }
    // Sums amounts over every line with this exact item pointer, so it does not matter whether the
    // jar returns one line of 3 or three lines of 1.
    static int Count(const std::vector<ItemAmountPair::Ptr>& loots, const InventoryItem* item) {
        int n = 0;
        for (const auto& p : loots)
            if (p->inventoryItem == item) n += p->amount;
        return n;
    }
    int Tokens(const std::vector<ItemAmountPair::Ptr>& loots) const {
        return Count(loots, &tokenA) + Count(loots, &tokenB);
    }

    FoundCatalogue catalogue;
    CharacterSelectData unlocked, locked;
    TokenItem tokenA, tokenB;
    InventoryItem food;
    LootJar jar;
};

}  // namespace

TEST_F(LootJarTest, TheTokenDrawsRunFromTheBaseCountUpToButNotIncludingTheMaximum) {
    jar.tokenCount = 3;
    jar.maxTokenCount = 5;
    std::set<int> seen;
    // The upper bound is exclusive: 3 and 5 give 3 or 4 draws, never 5. With 300 openings it is
    // practically impossible to miss one of two equally likely counts.
    for (int i = 0; i < 300; ++i) seen.insert(Tokens(jar.GetLoots(0, 0, 0)));
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
    // A maximum below the base count gives no range to draw from, and the base count of 3 is used
    // as it stands.
    jar.maxTokenCount = 0;
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Tokens(jar.GetLoots(0, 0, 0)), 3);
}

TEST_F(LootJarTest, TokensOfUnlockedKlondersKeepNineTenthsOfTheirWeight) {
    jar.InitializeTokens();
    const DropRateList& built = jar.generatedTokenDropList;
    ASSERT_EQ(built.dropRates.size(), 2u);
    // The weight of 10 is split by unlock state: 10 x 0.9 = 9 for the unlocked klonder and 10 x
    // 0.1 = 1 for the locked one. Their sum is the list's maximum of 10.
    EXPECT_FLOAT_EQ(built.dropRates[0].dropRate, 9);
    EXPECT_FLOAT_EQ(built.dropRates[1].dropRate, 1);
    EXPECT_TRUE(built.availableNonReplacing);
    EXPECT_FLOAT_EQ(built.maxDropRate, 10);
    // Unlocking the second klonder gives it the larger share.
    locked.Unlock();
    // The generated list has to be built again after an unlock, because the weights are worked out
    // during InitializeTokens.
    jar.InitializeTokens();
    EXPECT_FLOAT_EQ(jar.generatedTokenDropList.dropRates[1].dropRate, 9);
}

TEST_F(LootJarTest, ACustomTokenRowIsLeftOutWhileItsOfferRuns) {
    PremiumItem offer;  // no remote key: always running
    // Custom rows come after the two ordinary ones. The row tied to the running offer is dropped
    // and the row with no offer stays, so there are 2 + 1 = 3 rows and the last has amount 2, not
    // 5.
    jar.customTokenDrops = {{{&tokenB, 5, 10, -1, ""}, &offer}, {{&tokenB, 2, 10, -1, ""}, nullptr}};
    jar.InitializeTokens();
    ASSERT_EQ(jar.generatedTokenDropList.dropRates.size(), 3u);
    EXPECT_EQ(jar.generatedTokenDropList.dropRates[2].amount, 2);
}

TEST_F(LootJarTest, AFeaturedTokenTakesItsAmountOffTheJarsTokenDraws) {
    jar.tokenCount = 20;
    jar.goldCount = 100;
    FeaturedGachaPremiumItem draw;
    draw.items = {ItemAmountPair::Make(&jar, 1)};
    draw.featuredItem = &tokenB;
    // Equal minimum and maximum pin the featured amount. Of 20 token draws, 12 featured leave 8,
    // while 25 featured leave 0 and not a negative count.
    for (auto [amount, more] : {std::pair{12, 8}, std::pair{25, 0}}) {
        draw.minCount = draw.maxCount = amount;
        const auto loots = draw.GetRandomLootsWFeatured();
        ASSERT_FALSE(loots.empty());
        EXPECT_EQ(loots.front()->inventoryItem, &tokenB);
        EXPECT_EQ(loots.front()->amount, amount);
        // The featured line is itself a token, so its amount is subtracted to leave the jar's own
        // draws.
        EXPECT_EQ(Tokens(loots) - amount, more) << amount;
        EXPECT_EQ(loots.back()->inventoryItem, catalogue.coins);  // coins after the jar's loot
    }
}

TEST_F(LootJarTest, TheFeaturedAmountTakesBothEndsAsOftenAsTheValuesBetween) {
    FeaturedGachaPremiumItem draw;
    draw.featuredItem = catalogue.orb;
    std::vector<int> seen(21, 0);
    // The range is the item's default, 10 to 20, which is 11 values, so 11000 draws give about
    // 1000 each. Rounding a real number between the ends would give each end about 550, well
    // outside the tolerance of 150.
    for (int i = 0; i < 11000; ++i) ++seen[static_cast<std::size_t>(draw.GetFeaturedItem()->amount)];
    for (int v = 10; v <= 20; ++v) EXPECT_NEAR(seen[static_cast<std::size_t>(v)], 1000, 150) << v;
    draw.featuredItem = nullptr;
    EXPECT_EQ(draw.GetFeaturedItem(), nullptr);
}

TEST_F(LootJarTest, AnOrdinaryOpeningListsRemoteDropsThenCoinsThenGemsThenTheJar) {
    jar.tokenCount = 1;
    jar.petFoodCount = jar.orbCount = 1;
    jar.goldCount = 100;
    jar.gemCount = 5;
    GachaPremiumItem draw;
    draw.items = {ItemAmountPair::Make(catalogue.gems, 1), ItemAmountPair::Make(&jar, 1)};
    draw.remoteItemDrops = {{ItemAmountPair(catalogue.energy, 3), ""},
                            {ItemAmountPair(catalogue.gems, 9), "off_key"}};
    const auto loots = draw.GetRandomLoots();
    // The six lines are energy, coins, gems, token, food and orb. The remote drop under off_key
    // adds no line of its own.
    ASSERT_EQ(loots.size(), 6u);
    EXPECT_EQ(loots[0]->inventoryItem, catalogue.energy);
    EXPECT_EQ(loots[1]->inventoryItem, catalogue.coins);
    EXPECT_EQ(loots[1]->amount, 100);
    EXPECT_EQ(loots[2]->inventoryItem, catalogue.gems);
    EXPECT_EQ(loots[3]->inventoryItem->currencyType, InventoryItem::CurrencyType::TANSAN);
    EXPECT_EQ(loots[4]->inventoryItem, &food);
    EXPECT_EQ(loots[5]->inventoryItem, catalogue.orb);

    // Without a jar among the items, its coins, gems and rolled loot all disappear together.
    draw.items = {};
    EXPECT_EQ(draw.GetLootJar(), nullptr);
    EXPECT_EQ(draw.GetRandomLoots().size(), 1u);  // the remote drop alone
}

// The streak's day step, from a stored streak and date, on the fixture's clock.
TEST_F(LootJarTest, TheStreakGainsADayLosesEachMissedDayAndStaysWithinOneToTwenty) {
    struct Case {
        int stored;
        int daysAgo;  // -1: never stored
        int expected;
    };
    // One day is gained and each skipped day costs one, then the result is clamped. A streak of 7
    // last touched 3 days ago skipped 2 days: 7 - 2 + 1 = 6. After 31 days, 7 - 30 + 1 = -22
    // becomes 1, and 20 + 1 stays at 20. A second update on the same day changes nothing.
    for (Case c :
         {Case{7, 3, 6}, Case{7, 31, 1}, Case{20, 1, 20}, Case{4, 1, 5}, Case{4, 0, 4}, Case{1, -1, 1}}) {
        // The store is emptied for each case, or the date left by the case before would spoil the
        // one that needs no stored date.
        Store().DeleteAll();
        DataManager::SaveGachaStreak(c.stored);
        if (c.daysAgo >= 0) DataManager::SaveLastGachaStreakDate(Noon().AddDays(-c.daysAgo));
        GachaStreak::UpdateStreak();
        EXPECT_EQ(GachaStreak::GetStreak(), c.expected) << c.stored << " after " << c.daysAgo << " days";
        EXPECT_EQ(DataManager::GetLastGachaStreakDate().Date(), Noon().Date());
    }
}

TEST_F(LootJarTest, AStreakRewardIsTheDaysEntryTheLastBeyondTheTableAndNoneAtZero) {
    GachaStreak& streak = *engine::GameObject::Create("Streak")->AddComponent<GachaStreak>();
    for (int i = 1; i <= 3; ++i)
        streak.streakRewards.push_back(ItemAmountPair::Make(catalogue.coins, 100 * i));
    EXPECT_EQ(streak.GetStreakRewards(1)->amount, 100);
    EXPECT_EQ(streak.GetStreakRewards(3)->amount, 300);
    EXPECT_EQ(streak.GetStreakRewards(9)->amount, 300);
    EXPECT_EQ(streak.GetStreakRewards(0), nullptr);
    DataManager::SaveGachaStreak(2);
    // A negative day stands for the stored streak, here 2, which picks the second entry.
    EXPECT_EQ(streak.GetStreakRewards(-1)->amount, 200);
    streak.streakRewards.clear();
    EXPECT_EQ(streak.GetStreakRewards(5), nullptr);
}
