// The token shop's model in the hub: made from data/token_shop.json, its sale kept across hub loads.
#include <gtest/gtest.h>

#include "assembly/scenes/SceneData.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/RewardMenu.h"
#include "economy/Shop.h"
#include "economy/ShopMenu.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/EventSystemController.h"

namespace {

// Boots the real hub and drives the token shop at two levels. The first test works on the shop's
// model and the saved sale indexes alone, checking that they outlive a second load of the hub
// scene. The later tests open the shop screen as a player would and follow a purchase from the
// entry through the drop animation to the reward screen, reading the inventory, the entry's texts
// and the input switch on the way. They share a scripted random source, so a test that buys at a
// price queues its roll before the purchase.
class TokenShopSceneTest : public SceneFlowFixture {};

TEST_F(TokenShopSceneTest, TheHubDrawsASaleOnceAndTheNextHubGoesOnWithIt) {
    ASSERT_TRUE(BootIntoHub());
    ASSERT_TRUE(Shop::instance);
    const TokenShopCatalogue& data = SceneData::Main().tokenShop;
    // Kept only to tell this hub's shop from the one the next load makes.
    Shop* first = Shop::instance.get();
    EXPECT_EQ(first->allItems.size(), data.allItems.size());
    ASSERT_EQ(first->currentSale.size(), 3u);
    const std::vector<int> sale = DataManager::GetShopSaleIndexes();
    ASSERT_EQ(sale.size(), 3u);
    for (std::size_t slot = 0; slot < data.fixedItemIndexes.size(); ++slot) {
        // A negative index leaves its slot unpinned, so only pinned slots have a known item to
        // compare.
        if (data.fixedItemIndexes[slot] >= 0) {
            EXPECT_EQ(sale[slot], data.fixedItemIndexes[slot]);
        }
    }
    EXPECT_GT(first->resetTime, DataManager::GetCurrentShopStart());
    // One purchase is taken before leaving, so the next hub has a changed stock to bring back as
    // well as the same three indexes.
    ASSERT_TRUE(first->BuyItemStock(first->currentSale[0], 1, true));

    engine::SceneManager::LoadScene("Over World");
    ASSERT_TRUE(RunUntil(
        [first] {
            // A new instance is not enough: its sale must be filled too, since slot 0 is read
            // right after the wait.
            return Shop::instance && Shop::instance.get() != first && !Shop::instance->currentSale.empty();
        },
        600));
    EXPECT_EQ(DataManager::GetShopSaleIndexes(), sale);
    EXPECT_EQ(Shop::instance->currentSale[0].availablePurchase,
              Shop::instance->currentSale[0].maxPurchase - 1);
}

}  // namespace

namespace {

// The screen in the booted hub, with the tutorial's sale so slot 0 is the first entry (3 tokens,
// two purchases, gold; restocked it sells one at gems).
class TokenShopScreenTest : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        random = std::make_shared<engine::ScriptedRandomSource>(3);
        engine::Random::SetSource(random);
    }
    void TearDown() override {
        // The source is withdrawn before the base teardown, so nothing run there draws from this
        // test's script.
        engine::Random::SetSource(nullptr);
        SceneFlowFixture::TearDown();
    }
    bool OpenShop() {
        if (!BootIntoHub() || !Shop::instance || !ShopMenu::instance) return false;
        // The button's gate looks at this stage's EASY completion, so it is set before the click.
        // The shop holds the stage as const, hence the cast.
        const_cast<StageInfo*>(Shop::instance->requiredCompleteStage)->easyLevel.completed = true;
        Shop::instance->SetTutorialItems();
        // The hub's button, through its gate and PanelsManager.
        if (!OverworldMenu::instance) return false;
        OverworldMenu::instance->TokenShopButtonClick();
        Step();
        return ShopMenu::instance->IsShowing() && ShopMenu::instance->entries.size() == 3;
    }
    static int Count(int id) { return Inventory::instance->GetItemCount(Inventory::instance->GetItem(id)); }
    static void Give(int id, int amount) {
        // Adds the difference, so the holding ends at exactly the amount given: with 50 held, a
        // call for 0 adds -50.
        Inventory::instance->AddItem(Inventory::instance->GetItem(id), amount - Count(id), false, true);
    }
    static ShopEntry& Entry() { return *ShopMenu::instance->entries[0]; }
    // One icon in the list is not a drop, so six dropped tokens make a list of seven.
    static int DropIcons() { return static_cast<int>(ShopMenu::instance->flyingIcons.size()) - 1; }
    bool BuyToRewardScreen(float roll) {
        // The roll has to be queued before Buy, which draws it to choose between a single and a
        // double drop.
        random->PushFloat(roll);
        Entry().Buy();
        // Input must be off and the animation running as soon as Buy returns; a refused purchase
        // fails here instead of waiting for a reward screen.
        if (EventSystemController::isEnabled || !ShopMenu::instance->isAnimating) return false;
        return RunUntil([] { return RewardMenu::instance && RewardMenu::instance->IsShowing(); }, 600) &&
               !ShopMenu::instance->isAnimating;
    }
    std::shared_ptr<engine::ScriptedRandomSource> random;
};

TEST_F(TokenShopScreenTest, PurchasesDoubleAboveTheRollSellOutRestockAtTheRestockedPriceAndToastThatPrice) {
    ASSERT_TRUE(OpenShop());
    // A reference to the entry's own stock, so the restock flag read further down is the live one.
    const ShopItemStock& stock = *Entry().itemStock();
    const int token = stock.GetInventoryItem()->id;
    ASSERT_EQ(stock.item->amount, 3);
    Give(Inventory::COIN_ID, 2000);
    Give(Inventory::GEM_ID, 0);
    const int tokens = Count(token);

    ASSERT_TRUE(BuyToRewardScreen(0.9f));
    // A roll of 0.9 is above 0.7, so the 3 tokens double to 6, while the gold falls by a single
    // price, from 2000 to 1400.
    EXPECT_EQ(DropIcons(), 6);
    EXPECT_EQ(Count(token), tokens + 6);
    EXPECT_EQ(Count(Inventory::COIN_ID), 1400);
    // The doubled drop reaches the reward screen as one item of 6, not two of 3.
    ASSERT_EQ(RewardMenu::items.size(), 1u);
    EXPECT_EQ(RewardMenu::items[0]->amount, 6);
    EXPECT_EQ(Entry().purchaseCountText->text(), "1/2");
    RewardMenu::instance->Close();
    EXPECT_TRUE(ShopMenu::instance->flyingIcons.empty());  // gone with the reward screen

    ASSERT_TRUE(BuyToRewardScreen(0.7f));  // exactly 0.7 is a single drop
    EXPECT_EQ(DropIcons(), 3);
    EXPECT_EQ(Count(token), tokens + 9);
    RewardMenu::instance->Close();
    // That was the second of two purchases, so the entry swaps its buy button for the restock
    // button and the price text turns to the restock cost.
    EXPECT_TRUE(Entry().soldOutImage->activeSelf());
    EXPECT_FALSE(Entry().buyButton->activeSelf());
    EXPECT_TRUE(Entry().restockButton->activeSelf());
    EXPECT_EQ(Entry().purchaseCostText->text(), std::to_string(stock.restockCost->amount));

    Give(Inventory::GEM_ID, stock.restockCost->amount - 1);  // a restock without funds only logs
    Entry().Restock();
    EXPECT_FALSE(stock.isForcedRestock);
    Give(Inventory::GEM_ID, stock.restockCost->amount);
    Entry().Restock();
    ASSERT_TRUE(stock.isForcedRestock);
    EXPECT_EQ(Entry().purchaseCostText->text(), std::to_string(stock.restockedPurchaseCost->amount));
    EXPECT_EQ(Entry().purchaseCountText->text(), "1/1");

    // Plenty of gold, no gems: the restocked gem price is what is checked, and what the toast names.
    Entry().Buy();
    EXPECT_FALSE(ShopMenu::instance->isAnimating);
    EXPECT_EQ(Count(token), tokens + 9);
    EXPECT_EQ(Notif::instance->notifText->text(),
              LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GEMS));
}

TEST_F(TokenShopScreenTest, ClosingDuringThePurchaseLeavesInputOnAndTheGateKeepsTheScreenShut) {
    ASSERT_TRUE(OpenShop());
    Give(Inventory::COIN_ID, 2000);
    random->PushFloat(0.1f);
    Entry().Buy();
    // A few steps in, the purchase is still animating, which is the state the close has to undo.
    Step(3);
    ASSERT_TRUE(ShopMenu::instance->isAnimating);
    ASSERT_FALSE(EventSystemController::isEnabled);
    ShopMenu::CloseMenu();
    EXPECT_TRUE(EventSystemController::isEnabled);
    EXPECT_FALSE(ShopMenu::instance->isAnimating);
    EXPECT_TRUE(ShopMenu::instance->flyingIcons.empty());
    // Long enough for a purchase still running to show itself: the closed one must not bring up
    // its reward screen later.
    StepSeconds(3);
    EXPECT_FALSE(RewardMenu::instance && RewardMenu::instance->IsShowing());

    const_cast<StageInfo*>(Shop::instance->requiredCompleteStage)->easyLevel.completed = false;
    OverworldMenu::instance->TokenShopButtonClick();
    EXPECT_FALSE(ShopMenu::instance->IsShowing());
}

TEST_F(TokenShopScreenTest, TheTutorialsFreePurchaseChargesNothingAndFiresItsStepAtTheRewardConfirm) {
    ASSERT_TRUE(OpenShop());
    Give(Inventory::COIN_ID, 0);
    const int token = Entry().itemStock()->GetInventoryItem()->id;
    const int tokens = Count(token);
    int steps = 0;
    Entry().onGetRewards = [&steps] { ++steps; };
    // Two purchases' worth at no charge: 3 tokens times 2 gives 6 with no gold held, and no roll
    // is queued for it.
    Entry().TutorialBuy(2);
    ASSERT_TRUE(RunUntil([] { return RewardMenu::instance && RewardMenu::instance->IsShowing(); }, 600));
    EXPECT_EQ(Count(token), tokens + 6);
    EXPECT_EQ(Count(Inventory::COIN_ID), 0);
    // The handler waits for the reward screen to be closed; showing it is not enough.
    EXPECT_EQ(steps, 0);
    RewardMenu::instance->Close();
    EXPECT_EQ(steps, 1);
    RewardMenu::Show();  // the step's handler removed itself
    if (RewardMenu::instance->IsShowing()) RewardMenu::instance->Close();
    EXPECT_EQ(steps, 1);
}

}  // namespace
