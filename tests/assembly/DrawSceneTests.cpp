// The draws of the premium shop in the booted hub: the draw buttons, their dialog and the opening
// scene, from the button to the reward screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/GachaButton.h"
#include "economy/GachaMenu.h"
#include "economy/GachaMenuConfirmation.h"
#include "economy/GachaStreak.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "economy/PremiumShopMenu.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "platform/FakePurchases.h"
#include "platform/Platform.h"
#include "services/Purchaser.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/EventSystemController.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"

namespace {

using platform::DateTime;

// Takes the shop's draws from a tap to the reward screen and checks what each one charges, stores,
// shows and leaves behind. OpenShop has to succeed first, because the helpers read the menus and
// the inventory through their singletons, mostly without null checks. A test then starts an
// opening from a button, from the dialog or straight through GachaMenu::Show, waits with
// WaitForContinue and moves on with NextDisplay or Skip. Results are read back from
// RewardMenu::items, the item counts, the analytics log and the toast text. The countdown test
// stands apart and needs no scene.
class DrawSceneTest : public SceneFlowFixture {
protected:
    // The hub with the shop's gate stage won, opened with its bar button.
    bool OpenShop() {
        // The singletons are tested only after the boot, which has to come first for the hub to
        // exist.
        if (!BootIntoHub() || !PremiumShop::instance || !OverworldMenu::instance) return false;
        // The gate is opened by setting the stage's flag in memory; the shop hands the stage out
        // as const, hence the cast.
        const_cast<StageInfo*>(PremiumShop::instance->requiredCompleteStage)->easyLevel.completed = true;
        OverworldMenu::instance->PremiumShopButtonClick();
        // The entrance shows the buttons one by one.
        return PremiumShopMenu::instance && PremiumShopMenu::instance->IsShowing() && GachaMenu::instance &&
               RunUntil([] {
                   // One inactive button keeps the wait going, and if the wait gives up OpenShop
                   // returns false. An empty button list would pass at once.
                   for (const auto& button : PremiumShopMenu::instance->premiumShopButtons)
                       if (!button->gameObject()->activeInHierarchy()) return false;
                   return true;
               });
    }
    // Null means either that no button sells this product or that the first one found is of
    // another class, so a single ASSERT_TRUE in the caller covers both.
    template <typename T>
    static T* Button(const std::string& productId) {
        for (const auto& button : PremiumShopMenu::instance->premiumShopButtons)
            if (button && button->item && button->item->id == productId)
                return dynamic_cast<T*>(button.get());
        return nullptr;
    }
    static int Count(int id) { return Inventory::instance->GetItemCount(Inventory::instance->GetItem(id)); }
    static void Give(int id, int amount) {
        // Sets the balance instead of adding to it: the difference is passed on and may be
        // negative. With 120 held, Give(id, 49) adds -71.
        Inventory::instance->AddItem(Inventory::instance->GetItem(id), amount - Count(id), false, true);
    }
    static int Openings() { return platform::Platform::AnalyticsLog().Count("engine", "loot_box_open"); }
    static std::string Toast() { return Notif::instance->notifText->text(); }
    static bool RewardShowing() { return RewardMenu::instance && RewardMenu::instance->IsShowing(); }
    // Needs an existing RewardMenu, unlike RewardShowing, so ask it only once the reward screen
    // has come up.
    static bool StreakShowing() {
        return RewardMenu::instance->streakMenu &&
               RewardMenu::instance->streakMenu->panel->activeInHierarchy();
    }
    // Until the continue button waits (the item's animations over, input on again).
    static bool WaitForContinue() {
        // Input is read after the wait has ended, so a continue button that appears while input is
        // still off makes this false.
        return RunUntil([] { return GachaMenu::instance->continueButton->activeInHierarchy(); }, 600) &&
               EventSystemController::isEnabled;
    }
    static ItemAmountPair::Ptr GachaStreakReward() {
        return GachaStreak::instance ? GachaStreak::instance->GetStreakRewards(-1) : nullptr;
    }
    // Only differences from an earlier count mean anything here, since the hub may hold particle
    // systems of its own.
    static int ParticleObjects() {
        return static_cast<int>(engine::Object::FindObjectsOfType<engine::ParticleSystem>(true).size());
    }
};

TEST(DrawCountdown, TheFreeDrawCountsDownToMidnightInHoursMinutesAndSeconds) {
    // The time left is midnight minus now, with any fraction of a second dropped: half a second
    // past 12:30:00 leaves 11:29:59.5, shown as 11:29:59.
    const struct {
        DateTime now;
        const char* shown;
    } cases[] = {
        {DateTime(2026, 3, 10, 10, 0, 0), "14:00:00"},
        {DateTime(2026, 3, 10, 23, 59, 59), "00:00:01"},
        {DateTime(2026, 3, 10, 23, 59, 0), "00:01:00"},
        {DateTime(2026, 3, 10, 0, 0, 1), "23:59:59"},
        {DateTime(2026, 3, 10, 12, 30, 0).AddSeconds(0.5), "11:29:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        EXPECT_EQ(DailyGachaButton::CountdownToMidnight(c.now), c.shown);
    }
}

TEST_F(DrawSceneTest, TheFreeDrawIsTakenOnceADayAndTurnsFreeAtMidnightWithTheShopOpen) {
    // Set before the boot, so the draw is stored under March 10 and exactly 60 seconds remain
    // until it is free again.
    platform::Clock::SetOverride(DateTime(2026, 3, 10, 23, 59, 0));
    ASSERT_TRUE(OpenShop());
    auto* daily = Button<DailyGachaButton>("daily_draw");
    ASSERT_TRUE(daily);
    Step();
    EXPECT_EQ(daily->priceText->text(), "FREE");
    EXPECT_TRUE(daily->HasNotif());

    // No dialog: the opening starts at once and ends on the reward screen with the streak panel.
    daily->OnClick();
    EXPECT_TRUE(GachaMenu::instance->IsShowing());
    EXPECT_FALSE(EventSystemController::isEnabled);
    EXPECT_EQ(Openings(), 1);
    // Only the date is compared; the time of day at which the draw was taken doesn't matter.
    EXPECT_EQ(DataManager::GetLastFreeLootJarAcceptTime().Date(), DateTime(2026, 3, 10, 0, 0, 0));
    // A copy, so the size check after Skip doesn't depend on what the menu does with its own list.
    const std::vector<ItemAmountPair::Ptr> drawn = GachaMenu::instance->itemsToShow;
    ASSERT_FALSE(drawn.empty());
    // The streak's reward is added as the last item of a free draw, so it also counts in the
    // reward screen's total below.
    EXPECT_EQ(drawn.back(), GachaStreakReward());
    ASSERT_TRUE(WaitForContinue());
    GachaMenu::instance->Skip();
    ASSERT_TRUE(RewardShowing());
    EXPECT_EQ(RewardMenu::items.size(), drawn.size());
    EXPECT_TRUE(StreakShowing());
    RewardMenu::instance->Close();

    // Taken: the countdown, and a second draw the same day is refused.
    Step();
    EXPECT_TRUE(daily->received);
    EXPECT_EQ(daily->priceText->text(), "00:01:00");  // the fixture's clock stands still
    EXPECT_FALSE(daily->HasNotif());
    // Both ways in are tried, the click and the direct purchase. Together they may leave one log
    // line and no further opening.
    daily->OnClick();
    daily->Buy();
    EXPECT_FALSE(GachaMenu::instance->IsShowing());
    EXPECT_EQ(Openings(), 1);
    EXPECT_EQ(LogLines("Free gacha not ready! Comeback again tomorrow!").size(), 1u);

    // Midnight, the shop still open: free again without being set up anew.
    platform::Clock::SetOverride(DateTime(2026, 3, 11, 0, 0, 0));
    // A single step is all the button gets to notice the new day.
    Step();
    EXPECT_FALSE(daily->received);
    EXPECT_EQ(daily->priceText->text(), "FREE");
    EXPECT_TRUE(daily->HasNotif());
    daily->OnClick();
    EXPECT_TRUE(GachaMenu::instance->IsShowing());
    EXPECT_EQ(Openings(), 2);
}

TEST_F(DrawSceneTest, AnOrdinaryDrawShowsItsJarInTheDialogChargesOnceAndToastsAMissingPrice) {
    ASSERT_TRUE(OpenShop());
    auto* ordinary = Button<GachaButton>("regular_draw");
    ASSERT_TRUE(ordinary);
    const ItemAmountPair::Ptr price = ordinary->item->purchaseCost;
    ASSERT_TRUE(price && price->inventoryItem);
    // One short of the price, the closest balance that must still be refused.
    Give(price->inventoryItem->id, price->amount - 1);
    ordinary->OnClick();
    GachaMenuConfirmation* dialog = PremiumShopMenu::instance->gachaMenuConfirmation.get();
    ASSERT_TRUE(dialog->IsShowing());
    EXPECT_EQ(dialog->itemCost->text(), std::to_string(price->amount));
    EXPECT_FALSE(dialog->featuredDisplay->activeSelf());  // not a featured draw
    // Confirming works on a closed dialog, which still holds the product from its last showing.
    // The second confirmation below relies on this too, as the button isn't clicked again.
    dialog->Close();
    dialog->ConfirmPurchase();
    EXPECT_FALSE(GachaMenu::instance->IsShowing());
    EXPECT_EQ(Toast(), LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GEMS));
    EXPECT_EQ(Count(price->inventoryItem->id), price->amount - 1);
    EXPECT_EQ(Openings(), 0);

    // Exactly the price, so a balance of zero afterwards shows that it was charged once and in
    // full.
    Give(price->inventoryItem->id, price->amount);
    dialog->ConfirmPurchase();
    EXPECT_EQ(Count(price->inventoryItem->id), 0);
    EXPECT_EQ(Openings(), 1);
    EXPECT_TRUE(GachaMenu::instance->IsShowing());
    EXPECT_FALSE(GachaMenu::instance->isDailyGacha);

    // An item of amount 1 shows no number; the last continue ends on the reward screen without the
    // streak panel.
    const int items = static_cast<int>(GachaMenu::instance->itemsToShow.size());
    // Each round reads item i before moving on. The reward screen must still be hidden at that
    // point, so only the NextDisplay after the last item can bring it up.
    for (int i = 0; i < items; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WaitForContinue());
        const ItemAmountPair::Ptr& shown = GachaMenu::instance->itemsToShow[static_cast<std::size_t>(i)];
        EXPECT_EQ(GachaMenu::instance->itemCountText->text(),
                  shown->amount > 1 ? std::to_string(shown->amount) : std::string());
        EXPECT_EQ(GachaMenu::instance->itemNameText->text(), shown->inventoryItem->name);
        EXPECT_FALSE(RewardShowing());
        GachaMenu::instance->NextDisplay();
    }
    EXPECT_FALSE(GachaMenu::instance->IsShowing());
    ASSERT_TRUE(RewardShowing());
    EXPECT_EQ(static_cast<int>(RewardMenu::items.size()), items);
    EXPECT_FALSE(StreakShowing());
}

TEST_F(DrawSceneTest, TheLastFeaturedStockBuysOnceEvenConfirmedTwiceAndThenTheButtonIsGreyedAndToasts) {
    ASSERT_TRUE(OpenShop());
    auto* featured = Button<FeaturedGachaButton>("featured_draw_gems");
    ASSERT_TRUE(featured);
    PremiumItem& product = *featured->item;
    ASSERT_FALSE(product.isCashItem);
    // With a limit above 1, the count stored next is at least 1: a limit of 3 stores 2 and leaves
    // one to buy.
    ASSERT_GT(product.maxPurchase, 1);
    // Purchases are counted under the stock key, not the product id, so offers with the same key
    // use up the same stock.
    DataManager::SetFeaturedGachaPurchaseCount(product.maxPurchase - 1, product.stockKey);
    // Enough for ten draws, so a refused second confirmation can only be due to the stock, not to
    // missing gems.
    Give(Inventory::GEM_ID, 10 * product.purchaseCost->amount);
    // The count was written behind the button's back, so the button has to read it again before
    // the click.
    featured->UpdateDisplay();
    featured->OnClick();
    GachaMenuConfirmation* dialog = PremiumShopMenu::instance->gachaMenuConfirmation.get();
    ASSERT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(dialog->featuredDisplay->activeSelf());

    // Two confirmations of the last one (two dialogs, or offers sharing a stock key).
    const int gems = Count(Inventory::GEM_ID);
    dialog->Close();
    dialog->ConfirmPurchase();
    ASSERT_TRUE(GachaMenu::instance->IsShowing());
    const auto& drawn = GachaMenu::instance->itemsToShow;
    int drawnGems = 0;
    // A draw may itself contain gems, which the balance check has to add back: 1000 held, a price
    // of 100 and 20 drawn leave 920.
    for (const auto& pair : drawn)
        if (pair->inventoryItem->id == Inventory::GEM_ID) drawnGems += pair->amount;
    EXPECT_EQ(drawn.front()->inventoryItem, static_cast<FeaturedGachaPremiumItem&>(product).featuredItem);
    dialog->ConfirmPurchase();
    // Checked while the opening is still on screen, so the drawn items must already be in the
    // inventory before the reward screen shows them.
    EXPECT_EQ(Count(Inventory::GEM_ID), gems - product.purchaseCost->amount + drawnGems);
    EXPECT_EQ(DataManager::GetFeaturedGachaPurchaseCount(product.stockKey), product.maxPurchase);
    EXPECT_EQ(Toast(), "Out of stock. Come back tomorrow.");

    GachaMenu::instance->Skip();
    RewardMenu::instance->Close();
    EXPECT_EQ(featured->buyButton->image->sprite(), featured->buyButton->DisabledSprite);
    // Without this, the comparison above would also pass if both sprites were null.
    EXPECT_NE(featured->buyButton->DisabledSprite, nullptr);
    // Replaces the earlier toast, which has the same wording, so that the last check can only be
    // met by a new one from this click.
    Notif::Show("", 0.1f);
    featured->OnClick();
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(Toast(), "Out of stock. Come back tomorrow.");
}

TEST_F(DrawSceneTest, AFeaturedMoneyDrawListensToTheStoreOnceForAsLongAsItsButtonLives) {
    ASSERT_TRUE(OpenShop());
    auto* featured = Button<FeaturedGachaButton>("featured_draw");
    ASSERT_TRUE(featured && featured->item->isCashItem);
    ASSERT_TRUE(RunUntil([] { return Purchaser::IsInitialized(); }, 300));
    EXPECT_TRUE(Purchaser::onPurchaseHandler.HasTag(featured));
    // The baseline for the two purchases: a listener added on each click or each draw would raise
    // the count.
    const std::size_t listeners = Purchaser::onPurchaseHandler.Count();
    for (int i = 0; i < 2; ++i) {
        featured->OnClick();
        PremiumShopMenu::ConfirmPurchase();
        // The opening doesn't start within the confirmation; it waits for the store to answer.
        ASSERT_TRUE(RunUntil([] { return GachaMenu::instance->IsShowing(); }, 600));
        GachaMenu::instance->Skip();
        RewardMenu::instance->Close();
        Step(10);  // the store finishes the purchase
    }
    EXPECT_EQ(Purchaser::onPurchaseHandler.Count(), listeners);
    EXPECT_EQ(DataManager::GetFeaturedGachaPurchaseCount(featured->item->stockKey), 2);

    PremiumShopMenu::instance->RemoveEntries();
    Step();
    // The button may be gone by now, so its pointer serves only as the tag to look up and must not
    // be dereferenced.
    EXPECT_FALSE(Purchaser::onPurchaseHandler.HasTag(featured));
}

TEST_F(DrawSceneTest, OpenedBeforeTheStoreAnswersTheShopKeepsItsRowsWhenThePricesCome) {
    auto* store = dynamic_cast<platform::FakePurchases*>(&platform::Platform::Purchases());
    ASSERT_TRUE(store);
    // Has to be scripted before the hub boots, or the store could answer before the shop opens.
    store->ScriptInit(platform::FakePurchases::InitScript::Late);
    ASSERT_TRUE(OpenShop());
    ASSERT_FALSE(Purchaser::IsInitialized()) << "the store answers later";
    // Copies the references, so the loop below checks these same rows and not others the menu may
    // have built once the prices came.
    const std::vector<engine::Ref<PremiumShopButton>> shown = PremiumShopMenu::instance->premiumShopButtons;
    ASSERT_FALSE(shown.empty());
    store->FinishLate();
    ASSERT_TRUE(RunUntil([] { return Purchaser::IsInitialized(); }, 300));
    Step();
    for (const auto& button : shown) {
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name();
    }
}

TEST_F(DrawSceneTest, OpeningsOfOneItemSkipAndTenInARowLeaveNoEffectBehind) {
    ASSERT_TRUE(OpenShop());
    GachaMenu& gacha = *GachaMenu::instance;
    Inventory& inventory = *Inventory::instance;
    const int before = ParticleObjects();

    // One item: its capsule and effects, then continue goes straight to the reward screen.
    gacha.Show({ItemAmountPair::Make(inventory.GetItem(Inventory::GEM_ID), 1)}, "capsule_bot_blue",
               "capsule_top_blue", "capsule_open_blue", "sparkle_blue", "burst_blue", false);
    EXPECT_EQ(gacha.closedGachaTop->sprite(), engine::SpriteRegistry::Find("capsule_top_blue"));
    // One particle object for each of the two effect names passed to Show.
    EXPECT_EQ(ParticleObjects(), before + 2);
    ASSERT_TRUE(WaitForContinue());
    EXPECT_TRUE(gacha.usedParticles1->IsAlive());
    EXPECT_EQ(gacha.itemCountText->text(), "");
    gacha.NextDisplay();
    EXPECT_TRUE(RewardShowing());
    EXPECT_EQ(RewardMenu::items.size(), 1u);
    RewardMenu::instance->Close();

    // Skip in the middle lists every item.
    const std::vector<ItemAmountPair::Ptr> three = {
        ItemAmountPair::Make(inventory.GetItem(Inventory::COIN_ID), 5),
        ItemAmountPair::Make(inventory.GetItem(Inventory::GEM_ID), 2),
        ItemAmountPair::Make(inventory.GetItem(11), 1)};
    gacha.Show(three, "", "", "", "", "", false);
    ASSERT_TRUE(WaitForContinue());
    EXPECT_EQ(gacha.itemCountText->text(), "5");
    gacha.NextDisplay();
    ASSERT_TRUE(WaitForContinue());
    gacha.Skip();
    EXPECT_FALSE(gacha.IsShowing());
    // Skipped at the second item, so the third was never displayed, yet all three are listed in
    // their order.
    EXPECT_EQ(RewardMenu::items, three);
    EXPECT_TRUE(EventSystemController::isEnabled);
    RewardMenu::instance->Close();

    // Ten in a row, some cut short by the next: no effect copy is left once the last has ended.
    for (int i = 0; i < 10; ++i) {
        // Shows the next opening without closing the one before. Rounds 0, 3, 6 and 9 get a single
        // step and the others 30, so openings are replaced at different stages, with and without
        // the sparkle.
        gacha.Show(three, "", "", "", i % 2 ? "sparkle_gold" : "", "burst_gold", false);
        Step(i % 3 == 0 ? 1 : 30);
    }
    ASSERT_TRUE(WaitForContinue());
    gacha.Skip();
    RewardMenu::instance->Close();
    // Gives the removal of the last effects a step to take hold before they are counted.
    Step();
    EXPECT_EQ(ParticleObjects(), before);
}

}  // namespace
