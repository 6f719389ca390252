/*
 * Tests the shop's model without its screen: when a shop day ends, which offers are on sale, how
 * buying moves items and how money products are looked up. The day is judged from the stored time
 * of the last pick against the overridable clock, so tests move the clock and then ask again.
 * SetItems ties these together: on a new day it resets the featured stock and picks again, and on
 * the same day it leaves both alone. Purchase counts and picks live in DataManager, so they carry
 * over between calls.
 */
#include <gtest/gtest.h>

#include "core/save/DataManager.h"
#include "platform/FakeRemoteConfig.h"
#include "services/RemoteConfigManager.h"
#include "support/ShopFixture.h"

namespace {
using platform::DateTime;
using ShopModelTest = ShopFixture;

// The featured file's time as if the pick had been stored then.
void StorePickAt(DateTime when) {
    // The clock has to move before the save, because the stored pick takes its time from the
    // clock.
    platform::Clock::SetOverride(when);
    DataManager::SaveCurrentFeaturedGacha(0);
}
}  // namespace

TEST_F(ShopModelTest, TheShopDayEndsAtTheResetHourAfterTheMidnightOfItsPick) {
    MakeShop(false);
    struct Case {
        double resetHours;
        DateTime pick, now;
        bool sameDay;
    };
    // The day ends at the first reset hour after the pick. With a reset at 6, a pick at 10:00 on
    // the 10th lasts until 06:00 on the 11th, but one at 03:00 lasts only until 06:00 the same
    // morning. A reset of 24 is the next midnight.
    const Case cases[] = {
        {24, DateTime(2026, 3, 10, 23, 59, 0), DateTime(2026, 3, 10, 23, 59, 59), true},
        {24, DateTime(2026, 3, 10, 23, 59, 0), DateTime(2026, 3, 11, 0, 0, 1), false},
        {6, DateTime(2026, 3, 10, 10, 0, 0), DateTime(2026, 3, 11, 5, 59, 0), true},
        {6, DateTime(2026, 3, 10, 10, 0, 0), DateTime(2026, 3, 11, 6, 0, 1), false},
        {6, DateTime(2026, 3, 10, 3, 0, 0), DateTime(2026, 3, 10, 6, 0, 1), false},
        // A clock set back before the pick starts a new day.
        {24, DateTime(2026, 3, 10, 12, 0, 0), DateTime(2026, 3, 10, 11, 0, 0), false},
    };
    for (const Case& c : cases) {
        shop->featuredGachaResetTime = c.resetHours;
        StorePickAt(c.pick);
        platform::Clock::SetOverride(c.now);
        EXPECT_EQ(shop->IsSameDay(), c.sameDay) << c.pick.ToString() << " then " << c.now.ToString();
    }
}

TEST_F(ShopModelTest, ANewDayZeroesTheFeaturedStockAndPicksAgainWhileTheRegularPickCarriesOver) {
    MakeShop(false);
    Step();
    ASSERT_NE(shop->selectedDailyFeaturedGacha, nullptr);
    ASSERT_EQ(shop->selectedRegularEventFeaturedGacha, regular);
    // The regular event offer comes first and the daily pick last. Which daily offer was picked is
    // random, so the test compares with the shop's own selection.
    EXPECT_EQ(shop->generatedFeaturedForSale(),
              (std::vector<PremiumItem*>{regular, shop->selectedDailyFeaturedGacha}));
    EXPECT_EQ(shop->generatedItemsForSale(), shop->items);

    // The two daily offers share the default counter: one bought lowers both.
    dailyA->SetPurchaseCount();
    EXPECT_EQ(dailyA->GetAvailableStock(), 0);
    EXPECT_EQ(dailyB->GetAvailableStock(), 0);
    regular->SetPurchaseCount();
    // A product never counted has no stock either.
    refill->SetPurchaseCount();
    // The count is still 1 after three calls: only the daily offer used the default counter. The
    // regular offer counts under a key of its own, and refill adds nothing.
    EXPECT_EQ(DataManager::GetFeaturedGachaPurchaseCount(PremiumItem::DEFAULT_STOCK_KEY), 1);
    EXPECT_EQ(refill->GetAvailableStock(), 0);

    shop->SetItems();  // same day: nothing moves
    EXPECT_EQ(dailyA->GetAvailableStock(), 0);

    platform::Clock::SetOverride(Noon().AddDays(1));
    shop->SetItems();
    // With the counters back at zero, each offer has its stock of 1 again.
    EXPECT_EQ(dailyA->GetAvailableStock(), 1);
    EXPECT_EQ(regular->GetAvailableStock(), 1);
    EXPECT_EQ(DataManager::GetRegularFeaturedGachaIndex(), 0);
    EXPECT_EQ(DataManager::GetLastFeaturedGachaTime(), Noon().AddDays(1));
    EXPECT_EQ(shop->selectedRegularEventFeaturedGacha, regular);
}

TEST_F(ShopModelTest, TheDailyOffersArePickedByTheirWeights) {
    const GenericDropRateList<PremiumItem> rated = PremiumShop::GenerateRatedFeatured({dailyA, dailyB});
    EXPECT_FLOAT_EQ(rated.maxRate, 4);
    int a = 0;
    const int picks = 4000;
    for (int i = 0; i < picks; ++i) a += rated.GetRandomDrop() == dailyA;
    // The weights total 4 and the first offer holds 3 of them, so its share is 3 / 4. Over 4000
    // picks the spread is about 0.007, which keeps the tolerance of 0.03 from failing by chance.
    EXPECT_NEAR(static_cast<double>(a) / picks, 0.75, 0.03);
}

TEST_F(ShopModelTest, ActiveDiscountedOffersTakeTheRegularPicksPlace) {
    auto* remote = engine::GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
    (void)remote;
    dynamic_cast<platform::FakeRemoteConfig&>(platform::Platform::RemoteConfig())
        .SetServerValues({{"sale_a", "1"}, {"sale_b", "1"}, {"sale_c", "0"}});
    // The remote values need frames to arrive before the shop is made, since its choice of offers
    // depends on them.
    Step(2);
    MakeShop(false);
    std::vector<FeaturedGachaPremiumItem*> sales;
    for (const char* key : {"sale_a", "sale_c", "sale_b"}) {
        sales.push_back(Product<FeaturedGachaPremiumItem>(key, {{&jar, 1}}));
        sales.back()->remoteKey = key;
    }
    // Set before the next frame, in which the shop builds its featured list.
    shop->discountedEventFeaturedGachas = sales;
    Step();
    // The offer switched off by "0" is skipped, the other two keep the order of the list, and the
    // regular offer is gone while the daily pick remains.
    EXPECT_EQ(shop->generatedFeaturedForSale(),
              (std::vector<PremiumItem*>{sales[0], sales[2], shop->selectedDailyFeaturedGacha}));
}

TEST_F(ShopModelTest, BuyingSpendsExactlyTheCostThenGrantsEveryLineAndItsScript) {
    MakeShop(false);
    inventory->AddGem(25, false);
    int energyScripts = 0;
    auto id = InventoryItem::ScriptRun().Add(
        [&](int script, int count) { energyScripts += script == 0 ? count : 0; });
    // The refill costs 10 gems, so 25 becomes 15. Its energy arrives as script 0 with a total
    // count of 20, which the listener adds up.
    PremiumShop::BuyItems(refill->items, refill->purchaseCost);
    // The listener holds a reference to a local variable, so it must be removed before that
    // variable goes away.
    InventoryItem::ScriptRun().Remove(id);
    EXPECT_EQ(Count(catalogue.gems), 15);
    EXPECT_EQ(energyScripts, 20);
    // A null cost means nothing is charged, and the gem count stays at 15.
    PremiumShop::BuyItems(coinPack->items, nullptr);
    EXPECT_EQ(Count(catalogue.coins), 500);
    EXPECT_EQ(Count(catalogue.gems), 15);
}

TEST_F(ShopModelTest, MoneyProductsAreFoundByStoreIdAndListedForTheStoreInItsOrder) {
    MakeShop(false);
    auto* sale = Product<FeaturedGachaPremiumItem>("sale", {{&jar, 1}});
    sale->isCashItem = true;
    sale->productID = "test.sale";
    shop->discountedEventFeaturedGachas = {sale};
    dailyB->isCashItem = true;
    dailyB->productID = "test.daily";
    // Discounted offers are listed first, then daily ones, then the remaining products. Products
    // without the cash flag are left out, and a daily offer is listed whether or not it is today's
    // pick.
    EXPECT_EQ(shop->CashProductIds(),
              (std::vector<std::string>{"test.sale", "test.daily", "test.gems", "test.draw"}));
    EXPECT_EQ(shop->GetCashItem("test.draw"), draw);
    EXPECT_EQ(shop->GetCashItem("test.sale"), sale);
    EXPECT_EQ(shop->GetCashItem("refill"), nullptr);  // not a money product
    EXPECT_EQ(shop->GetCashItem("nothing"), nullptr);
}
