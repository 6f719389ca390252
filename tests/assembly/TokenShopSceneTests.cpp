// The token shop's model in the hub: made from data/token_shop.json, its sale kept across hub loads.
#include <gtest/gtest.h>

#include "assembly/scenes/SceneData.h"
#include "core/save/DataManager.h"
#include "economy/Shop.h"
#include "engine/core/SceneManager.h"
#include "support/assembly/SceneFlowFixture.h"

namespace {

class TokenShopSceneTest : public SceneFlowFixture {};

TEST_F(TokenShopSceneTest, TheHubDrawsASaleOnceAndTheNextHubGoesOnWithIt) {
    ASSERT_TRUE(BootIntoHub());
    ASSERT_TRUE(Shop::instance);
    const TokenShopCatalogue& data = SceneData::Main().tokenShop;
    Shop* first = Shop::instance.get();
    EXPECT_EQ(first->allItems.size(), data.allItems.size());
    ASSERT_EQ(first->currentSale.size(), 3u);
    const std::vector<int> sale = DataManager::GetShopSaleIndexes();
    ASSERT_EQ(sale.size(), 3u);
    for (std::size_t slot = 0; slot < data.fixedItemIndexes.size(); ++slot) {
        if (data.fixedItemIndexes[slot] >= 0) {
            EXPECT_EQ(sale[slot], data.fixedItemIndexes[slot]);
        }
    }
    EXPECT_GT(first->resetTime, DataManager::GetCurrentShopStart());
    ASSERT_TRUE(first->BuyItemStock(first->currentSale[0], 1, true));

    engine::SceneManager::LoadScene("Over World");
    ASSERT_TRUE(RunUntil(
        [first] {
            return Shop::instance && Shop::instance.get() != first && !Shop::instance->currentSale.empty();
        },
        600));
    EXPECT_EQ(DataManager::GetShopSaleIndexes(), sale);
    EXPECT_EQ(Shop::instance->currentSale[0].availablePurchase,
              Shop::instance->currentSale[0].maxPurchase - 1);
}

}  // namespace
