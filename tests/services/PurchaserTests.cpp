/*
 * Plays purchases through the shop's adapter against a scripted store double and checks what the
 * player receives, what listeners hear and what stays pending. A purchase moves one stage a frame:
 * the store reports it into the adapter's pendingProducts, a later frame grants it and writes a
 * record under its transaction id, and a later one confirms it to the store and drops it. The
 * tests therefore count frames with Step(), and a changed number of steps looks at another stage.
 * Some tests hand a purchase straight to ProcessPurchase(), which skips the reporting frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/save/DataManager.h"
#include "economy/GachaMenu.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "support/ShopFixture.h"

namespace {

using platform::Purchases;

class PurchaserTest : public ShopFixture {
protected:
    // The shop and the adapter started, the store initialised (two frames).
    void Ready() {
        MakeShop();
        Step(2);
        // A fatal assertion in a helper leaves just the helper: the test that called Ready() runs
        // on, though it is marked as failed.
        ASSERT_TRUE(Purchaser::IsInitialized());
    }
    // The store's report of a purchase the player made, as after a payment.
    void Buy(const std::string& productId) { adapter->BuyProduct(productId); }
    // Product id and success flag in the order the handlers were called; the tests compare the
    // whole list, so an extra or repeated call fails too.
    std::vector<std::pair<std::string, bool>> heard;
};

}  // namespace

TEST_F(PurchaserTest, TwoPurchasesOfOneFrameAreGrantedOnTwoFramesInTheOrderReported) {
    Ready();
    // The two products pay out in different currencies, so the counts below tell which one a frame
    // has granted.
    Buy("test.gems");
    Buy("test.draw");
    Step();  // the store reports both
    EXPECT_EQ(adapter->pendingProducts.size(), 2u);
    EXPECT_EQ(Count(catalogue.gems), 0);
    Step();
    // 120 is the pack's two gem lines, 100 + 20. The coins are still 0, so the second purchase has
    // to wait for the next frame.
    EXPECT_EQ(Count(catalogue.gems), 120);
    EXPECT_EQ(Count(catalogue.coins), 0);
    Step();
    EXPECT_EQ(Count(catalogue.coins), 50);  // the draw's jar coins
    Step();
    EXPECT_TRUE(adapter->pendingProducts.empty());
    EXPECT_TRUE(Purchases().PendingPurchases().empty());  // both confirmed to the store
    EXPECT_EQ(platform::Platform::AnalyticsLog().Count("backend", "Purchased"), 2);
}

TEST_F(PurchaserTest, AGemPackOfTwoGemLinesCountsEachLineAndShowsBothOnTheRewardScreen) {
    Ready();
    std::vector<int> gems;
    // The lambda holds the local vector by reference, so it is removed by its id before the test
    // ends.
    auto id = ProgressEvents::Achievements().Add([&](AchievementEvent e, int value, bool) {
        if (e == AchievementEvent::BUY_GEMS) gems.push_back(value);
    });
    Buy("test.gems");
    Step(2);
    ProgressEvents::Achievements().Remove(id);
    // One event a line, in the pack's order; a single event of 120 would fail here.
    EXPECT_EQ(gems, (std::vector<int>{100, 20}));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Gems x100", "Gems x20"}));
}

TEST_F(PurchaserTest, APurchaseReportedBeforeTheStoreIsReadyWaitsForIt) {
    // The script has to be in place before MakeShop(), since the initialisation it delays begins
    // within the two frames that follow.
    Purchases().ScriptInit(platform::FakePurchases::InitScript::Late);
    MakeShop();
    Step(2);
    ASSERT_FALSE(Purchaser::IsInitialized());
    const Purchases::Product product{"test.gems", "$0.99", {99, 2}, "USD", "gems", true};
    adapter->ProcessPurchase(product, {"test.gems", "T1", "", Noon()});
    // With a ready store these frames would be enough for the grant, so a count of 0 shows that
    // the purchase is being held back.
    Step(3);
    EXPECT_EQ(Count(catalogue.gems), 0);
    Purchases().FinishLate();
    Step(2);
    EXPECT_EQ(Count(catalogue.gems), 120);
    // A second initialisation keeps what is pending.
    adapter->ProcessPurchase(product, {"test.gems", "T2", "", Noon()});
    adapter->OnInitialized();
    // The two are T1, granted but still in the list, and T2, just added. A list emptied by
    // OnInitialized() would lose the confirmation of one and the grant of the other.
    EXPECT_EQ(adapter->pendingProducts.size(), 2u);
}

TEST_F(PurchaserTest, APurchaseNoProductMatchesIsSetAsideOnceAndTheNextOneIsGranted) {
    Ready();
    const Purchases::Product ghost{"test.ghost", "$0.99", {99, 2}, "USD", "ghost", true};
    Purchaser::onPurchaseHandler.Add([&](const std::string& id, bool ok) { heard.emplace_back(id, ok); });
    // The ghost is pending at once, ahead of the gems, which the store reports a frame later. It
    // would block them if it stayed at the head of the list.
    adapter->ProcessPurchase(ghost, {"test.ghost", "T9", "", Noon()});
    Buy("test.gems");
    Step(3);
    EXPECT_EQ(Count(catalogue.gems), 120);
    ASSERT_EQ(adapter->setAside.size(), 1u);
    auto reports = [] {
        int n = 0;
        // The comparison adds 1 for an entry that contains the words and 0 for one that does not.
        for (const auto& e : engine::Log::Entries()) n += e.message.find("set aside") != std::string::npos;
        return n;
    };
    EXPECT_EQ(reports(), 1);
    // Delivered again, it is not reported again.
    adapter->ProcessPurchase(ghost, {"test.ghost", "T9", "", Noon()});
    Step(2);
    EXPECT_EQ(reports(), 1);
    // The ghost was delivered twice but is heard as a failure once, and that failure comes before
    // the gems' success.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"test.ghost", false}, {"test.gems", true}}));
}

TEST_F(PurchaserTest, APurchaseGrantedBeforeARestartIsOnlyConfirmedWhenDeliveredAgain) {
    Ready();
    Buy("test.gems");
    Step(2);  // reported, then granted with its record
    ASSERT_EQ(Count(catalogue.gems), 120);
    // Copied, as are the product and the purchase below: clear() destroys the element that front()
    // refers to.
    const std::string txn = adapter->pendingProducts.front().purchase.transactionId;
    EXPECT_TRUE(DataManager::Store().HasKey(Purchaser::GRANTED_KEY + txn));
    // The game stops before confirming: a new adapter hears of the same purchase again.
    const Purchases::Product product = adapter->pendingProducts.front().product;
    const Purchases::Purchase purchase = adapter->pendingProducts.front().purchase;
    // Emptying the list stands for the restart. The saved record survives it, and that record
    // keeps the gems at 120 instead of 240 when the purchase comes back.
    adapter->pendingProducts.clear();
    adapter->ProcessPurchase(product, purchase);
    Step(2);
    EXPECT_EQ(Count(catalogue.gems), 120);
    EXPECT_TRUE(Purchases().PendingPurchases().empty());
    // The record goes once the purchase is confirmed, so finished transactions do not pile up in
    // the save.
    EXPECT_FALSE(DataManager::Store().HasKey(Purchaser::GRANTED_KEY + txn));
    EXPECT_EQ(platform::Platform::AnalyticsLog().Count("backend", "Purchased"), 1);
}

TEST_F(PurchaserTest, AHandlerEndsWithItsOwner) {
    Ready();
    auto* owner = engine::GameObject::Create("Draw Button");
    int calls = 0;
    PremiumShop::BuyCashItem(
        "test.gems", [&](const std::string&, bool) { ++calls; }, owner);
    // The owner goes before the store has reported anything. The grant does not depend on it, but
    // the handler, which might use the dead object, must not run.
    engine::Object::Destroy(owner);
    Step(3);
    EXPECT_EQ(Count(catalogue.gems), 120);
    EXPECT_EQ(calls, 0);
}

TEST_F(PurchaserTest, ARefusedReceiptGrantsNothingAndReportsAFailure) {
    Ready();
    // The payment itself goes through here; the receipt text is what gets the purchase refused.
    Purchases().ScriptPurchase(true, Purchases::FailureReason::Unknown,
                               R"({"Store":"Desktop","TransactionID":"forged"})");
    PremiumShop::BuyCashItem("test.gems",
                             [&](const std::string& id, bool ok) { heard.emplace_back(id, ok); });
    Step(4);
    EXPECT_EQ(Count(catalogue.gems), 0);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"test.gems", false}}));
    // A refused purchase leaves the store's pending list as well, although nothing was granted for
    // it.
    EXPECT_TRUE(Purchases().PendingPurchases().empty());
}

TEST_F(PurchaserTest, AFeaturedDrawShowsItsLootsOnTheRewardScreenUnlessADrawSceneIsThere) {
    Ready();
    Buy("test.draw");
    Step(3);  // reported, granted, confirmed
    const std::vector<std::string> shown = Queued();
    ASSERT_FALSE(shown.empty());
    // rfind() from position 0 is a test for a prefix, so the amount after the x may vary.
    EXPECT_EQ(shown.front().rfind("Tavrin Orb x", 0), 0u);  // the featured item first
    EXPECT_EQ(Count(catalogue.token), 2);
    EXPECT_EQ(platform::Platform::AnalyticsLog().Count("engine", "loot_box_open"), 1);

    auto* gacha = engine::GameObject::Create("Gacha")->AddComponent<GachaMenu>();
    gacha->panel = engine::GameObject::Create("Gacha Panel");
    gacha->panel->SetActive(false);
    // Clears the first draw's rewards; left in place, they would fail the check that the list is
    // empty while the draw scene shows.
    RewardMenu::Initialize();
    Buy("test.draw");
    Step(3);
    EXPECT_TRUE(gacha->IsShowing());
    EXPECT_TRUE(RewardMenu::items.empty());
    // The loot reaches the reward screen when the draw scene closes, not when the purchase is
    // granted.
    gacha->Skip();
    EXPECT_FALSE(gacha->IsShowing());
    EXPECT_FALSE(RewardMenu::items.empty());
}

TEST_F(PurchaserTest, BeforeTheStoreIsReadyAMoneyPurchaseIsRefusedAndNothingIsAsked) {
    Purchases().ScriptInit(platform::FakePurchases::InitScript::Fail);
    MakeShop();
    Step(2);
    EXPECT_TRUE(Purchaser::failedToInitialize);
    PremiumShop::BuyCashItem("test.gems");
    Step(2);
    // The refusal happens before the store is asked, so no request is recorded, not even a failed
    // one.
    EXPECT_TRUE(Purchases().PurchaseRequests().empty());
    EXPECT_EQ(Count(catalogue.gems), 0);
}
