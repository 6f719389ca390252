/*
 * Exercises the shop screen from laying out buttons to paying for a product. Init turns the sale
 * list into rows and the featured list into carousel pages, copying button templates chosen by
 * each product's premiumShopButton string. A click either toasts a reason or selects the button
 * and opens the dialog, and ConfirmPurchase then buys through that selection. The selection is
 * shared state between the click and the static confirm call, so removing the rows has to clear
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/FeaturedGemButton.h"
#include "economy/PremiumShopButton.h"
#include "economy/PremiumShopMenu.h"
#include "economy/PremiumShopMenuConfirmation.h"
#include "economy/PremiumShopSlotItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/FakeRemoteConfig.h"
#include "services/RemoteConfigManager.h"
#include "support/ShopFixture.h"
#include "ui/overlays/Notif.h"
#include "ui/widgets/PagedScrollView.h"

namespace {

// The object is created with a RectTransform as its transform, which is what makes the downcast
// valid.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent = nullptr) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(name)->transform());
    if (parent) rect->SetParent(parent, false);
    return rect;
}

// The shop screen as a scene builds it, with the menu's default offsets: a row template with its
// four positions, a small and a featured-draw button template, the carousel's three containers,
// the confirmation dialog and a toast.
class ShopMenuTest : public ShopFixture {
protected:
    // Builds the screen by hand, with templates kept under their own parent, apart from the rows
    // and pages that Init fills.
    void SetUp() override {
        ShopFixture::SetUp();
        engine::RectTransform* root = Rect("Shop");
        menu = root->gameObject()->AddComponent<PremiumShopMenu>();
        menu->panel = Rect("Panel", root)->gameObject();
        menu->slotParent = Rect("Rows", menu->panel->transform());
        // The width is set to a recognisable value and the height to zero, so a test can tell that
        // the layout changes the height and leaves the width alone.
        menu->slotParent->SetSizeDelta({1080, 0});
        engine::RectTransform* templates = Rect("Templates", root);
        auto* row = Rect("Row", templates)->gameObject()->AddComponent<PremiumShopSlotItem>();
        row->button1Ref = Rect("P1", row->transform());
        row->button2Ref = Rect("P2", row->transform());
        row->button3Ref = Rect("P3", row->transform());
        row->button4Ref = Rect("P4", row->transform());
        menu->prefabPremiumShopSlot = row;
        // The map keys are the strings products carry in premiumShopButton, so a key and the
        // product's string must match exactly.
        menu->buttonTemplates["product"] = Button(templates, PremiumShopButton::ButtonType::PRODUCT);
        menu->buttonTemplates["featuredGacha"] =
            Button(templates, PremiumShopButton::ButtonType::FEATURED_GACHA);
        auto* gem = Rect("Gem Offer", templates)->gameObject()->AddComponent<FeaturedGemButton>();
        gem->buttonType = PremiumShopButton::ButtonType::FEATURED_GEM;
        menu->buttonTemplates["featuredGem"] = gem;
        auto* dialog = Rect("Confirm", root)->gameObject()->AddComponent<PremiumShopMenuConfirmation>();
        // The dialog's panel is its own object, so hiding the panel also switches off the object
        // that holds the component.
        dialog->panel = dialog->gameObject();
        dialog->itemCost = Rect("Cost", dialog->transform())->gameObject()->AddComponent<engine::Text>();
        dialog->panel->SetActive(false);
        menu->menuConfirmation = dialog;
        pages = Rect("Carousel", root)->gameObject()->AddComponent<PagedScrollView>();
        pages->loopPage = true;
        pages->frontPageContainer = Rect("Front", pages->transform());
        pages->leftPageContainer = Rect("Left", pages->transform());
        pages->rightPageContainer = Rect("Right", pages->transform());
        menu->_pagedScrollView = pages;
        // Switched off as a group once all templates are built, so they do not act as live parts
        // of the screen.
        templates->gameObject()->SetActive(false);
        auto* toast = engine::GameObject::Create("Toast")->AddComponent<Notif>();
        toast->notifText = toast->gameObject()->AddComponent<engine::Text>();
    }
    static PremiumShopButton* Button(engine::Transform* parent, PremiumShopButton::ButtonType type) {
        auto* button = Rect("Button", parent)->gameObject()->AddComponent<PremiumShopButton>();
        button->buttonType = type;
        button->priceText = Rect("Price", button->transform())->gameObject()->AddComponent<engine::Text>();
        return button;
    }
    static std::string Toast() { return Notif::instance->notifText->text(); }
    // The items of each row, by position 1..4 ("-" for a free one).
    std::vector<std::string> Rows() const {
        // Turns the layout into one string per row. A position without a button tests as false and
        // is written as a dash, so gaps are compared along with the order.
        std::vector<std::string> out;
        for (const auto& row : menu->slots) {
            std::string s;
            for (int n = 1; n <= 4; ++n) {
                auto& position = row->Position(n);
                s += position ? position->GetComponent<PremiumShopButton>()->item->id : std::string("-");
                if (n < 4) s += " ";
            }
            out.push_back(s);
        }
        return out;
    }
    // A container can hold several buttons with all but one inactive, so the first active child is
    // the page on display. The result is empty when none is active.
    static std::string Shown(engine::RectTransform* container) {
        for (int c = 0; c < container->childCount(); ++c) {
            auto* go = container->GetChild(c)->gameObject();
            if (go->activeSelf()) return go->GetComponent<PremiumShopButton>()->item->id;
        }
        return "";
    }

    PremiumShopMenu* menu = nullptr;
    PagedScrollView* pages = nullptr;
};

}  // namespace

TEST_F(ShopMenuTest, FiveSmallProductsAndAFeaturedDrawMakeThreeRowsStackedDownTheContent) {
    std::vector<PremiumItem*> items;
    for (const char* id : {"a", "b", "c", "d", "e"})
        items.push_back(Product<PremiumItem>(id, {{catalogue.gems, 1}}));
    draw->premiumShopButton = "featuredGacha";
    items.push_back(draw);
    menu->Init(items, {});
    // Small products fill positions 1 to 3 and the featured draw takes position 4. Five small ones
    // need two rows, and the draw opens a third, since it does not join a row that already holds
    // small products.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a b c -", "d e - -", "- - - draw"}));
    ASSERT_EQ(menu->slots.size(), 3u);
    // Rows step down by 100 from an offset of 15, giving -15, -115 and -215. The content height is
    // 3 x 100 plus 30, which is 330.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(
            static_cast<engine::RectTransform*>(menu->slots[i]->transform())->anchoredPosition().y,
            -15.0f - 100.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(menu->slotParent->sizeDelta().y, 330);
    EXPECT_FLOAT_EQ(menu->slotParent->sizeDelta().x, 1080);
    // The first row is the last child: each new row goes first.
    EXPECT_EQ(menu->slotParent->GetChild(menu->slotParent->childCount() - 1), menu->slots[0]->transform());
    EXPECT_EQ(menu->premiumShopButtons.size(), 6u);
    EXPECT_TRUE(menu->isInitialized);
}

TEST_F(ShopMenuTest, AFeaturedDrawAfterOneSmallProductOpensARowOfItsOwn) {
    draw->premiumShopButton = "featuredGacha";
    menu->Init({coinPack, draw, refill}, {});
    // The sale order is kept: refill comes after the draw, so it starts a new row instead of
    // filling the gap beside coin_pack.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"coin_pack - - -", "- - - draw", "refill - - -"}));
}

TEST_F(ShopMenuTest, TheLoopingCarouselShowsTheLastOfferLeftAndTheSecondRight) {
    dailyA->premiumShopButton = "featuredGem";
    // At page 0 of three, the left neighbour wraps round to index 2 and the right one is index 1.
    // Only the first offer asks for the gem template; the others get the product button.
    menu->Init({}, {dailyA, dailyB, regular});
    EXPECT_EQ(Shown(pages->frontPageContainer.get()), "daily_a");
    EXPECT_EQ(Shown(pages->leftPageContainer.get()), "regular");
    EXPECT_EQ(Shown(pages->rightPageContainer.get()), "daily_b");
    // A page change reuses a container's button of the same kind.
    pages->currentPageIndex = 1;
    // Changing the index alone does not redraw the pages, so the display is refreshed by hand.
    menu->SetPagesDisplay();
    EXPECT_EQ(Shown(pages->leftPageContainer.get()), "daily_a");
    // The front page went from daily_a to daily_b, which need different kinds of button. The gem
    // button stays as a hidden child and a product button is added beside it.
    EXPECT_EQ(pages->frontPageContainer->childCount(), 2);  // a gem offer and a product button
}

TEST_F(ShopMenuTest, AGemOfferCountsDownToTheShopsResetOrShowsTheRemoteEndText) {
    MakeShop(false);
    shop->featuredGachaResetTime = 0;
    platform::Clock::SetOverride(platform::DateTime(2026, 3, 10, 15, 0, 0));
    auto* gem = static_cast<FeaturedGemButton*>(menu->buttonTemplates["featuredGem"].get());
    gem->resetTimer = Rect("Timer", gem->transform())->gameObject()->AddComponent<engine::Text>();
    gem->endsInLable = Rect("Ends", gem->transform())->gameObject()->AddComponent<engine::Text>();
    gem->item = dailyA;
    // The reset hour counts from midnight. At 15:00 an hour of 0 means the coming midnight, 9
    // hours away, and 16.5 means 16:30, 1.5 hours away. After each change OnResetReached runs
    // before Update writes the text.
    gem->OnResetReached();
    gem->Update();
    EXPECT_EQ(gem->resetTimer->text(), "9:00:00");
    shop->featuredGachaResetTime = 16.5;
    gem->OnResetReached();
    gem->Update();
    EXPECT_EQ(gem->resetTimer->text(), "1:30:00");
    // Hours are not folded into days and run past 24: 26 hours and 65 seconds read as 26:01:05.
    EXPECT_EQ(FeaturedGemButton::FormatCountdown(platform::TimeSpan::FromSeconds(26 * 3600 + 65)),
              "26:01:05");

    engine::GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
    // A cast to a reference throws if the platform's remote config is not the fake, so a wrong
    // setup fails here and not at a later check.
    dynamic_cast<platform::FakeRemoteConfig&>(platform::Platform::RemoteConfig())
        .SetServerValues({{"gems_end", "Ends Sunday"}});
    Step(2);
    dailyA->remoteDurationKey = "gems_end";
    gem->Update();
    EXPECT_EQ(gem->resetTimer->text(), "Ends Sunday");
    // The remote text is a full phrase of its own, so the label that introduces the countdown is
    // hidden.
    EXPECT_FALSE(gem->endsInLable->gameObject()->activeSelf());
}

TEST_F(ShopMenuTest, AGemOfferOutOfStockOnlyToasts) {
    auto* gem = static_cast<FeaturedGemButton*>(menu->buttonTemplates["featuredGem"].get());
    gem->item = dailyA;
    // Counting one purchase uses up the daily offer's stock. The click must then stop before it
    // selects the button, or a later confirm could still buy it.
    dailyA->SetPurchaseCount();
    gem->OnClick();
    EXPECT_EQ(Toast(), "Out of stock. Come back tomorrow.");
    EXPECT_EQ(menu->selectedPremiumButton.get(), nullptr);
}

TEST_F(ShopMenuTest, BuyingForGemsChargesGrantsCountsAndShowsOrToastsWhatIsMissing) {
    MakeShop(false);
    menu->Init({coinPack}, {});
    PremiumShopButton* button = menu->premiumShopButtons.front().get();
    EXPECT_EQ(button->priceText->text(), "20");
    inventory->AddGem(15, false);
    button->OnClick();
    EXPECT_TRUE(menu->menuConfirmation->IsShowing());
    EXPECT_EQ(menu->menuConfirmation->itemCost->text(), "20");
    // 15 gems do not cover the price of 20, so nothing is charged or granted. The button stays
    // selected, which lets the next confirm go through without another click.
    PremiumShopMenu::ConfirmPurchase();
    EXPECT_EQ(Toast(), LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GEMS));
    EXPECT_EQ(Count(catalogue.coins), 0);
    EXPECT_EQ(Count(catalogue.gems), 15);

    inventory->AddGem(10, false);
    PremiumShopMenu::ConfirmPurchase();
    // 15 + 10 - 20 = 5 gems remain. The purchase count of 1 below shows that the refused attempt
    // was not counted.
    EXPECT_EQ(Count(catalogue.gems), 5);
    EXPECT_EQ(Count(catalogue.coins), 500);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Coins x500"}));
    EXPECT_EQ(DataManager::GetFeaturedGachaPurchaseCount(PremiumItem::DEFAULT_STOCK_KEY), 1);

    // The cost is read when the purchase is confirmed, not when the dialog opened, so the same
    // selection now asks for orbs and the toast names the missing item.
    coinPack->purchaseCost = ItemAmountPair::Make(catalogue.orb, 3);
    PremiumShopMenu::ConfirmPurchase();
    EXPECT_EQ(Toast(), "Not enough Tavrin Orb");
}

TEST_F(ShopMenuTest, AMoneyProductWhileTheStoreLoadsOnlyToasts) {
    // The late start is scripted before the shop is made, so the store is still loading when the
    // button is clicked.
    Purchases().ScriptInit(platform::FakePurchases::InitScript::Late);
    MakeShop();
    Step(2);
    menu->Init({gemPack}, {});
    menu->premiumShopButtons.front()->OnClick();
    EXPECT_EQ(Toast(), "Loading product info");
    EXPECT_FALSE(menu->menuConfirmation->IsShowing());
}

TEST_F(ShopMenuTest, RemovingTheRowsForgetsTheSelectedButtonAndClosesTheDialog) {
    MakeShop(false);
    inventory->AddGem(100, false);
    menu->Init({coinPack}, {});
    menu->premiumShopButtons.front()->OnClick();
    ASSERT_TRUE(menu->selectedPremiumButton);
    menu->RemoveEntries();
    Step();  // the rows go at the frame's end
    EXPECT_FALSE(menu->selectedPremiumButton);
    EXPECT_FALSE(menu->menuConfirmation->IsShowing());
    EXPECT_FALSE(menu->isInitialized);
    EXPECT_TRUE(menu->slots.empty());
    // 100 gems would cover the price, so the unchanged coins prove that the cleared selection
    // stopped the purchase.
    PremiumShopMenu::ConfirmPurchase();  // nothing left to buy through
    EXPECT_EQ(Count(catalogue.coins), 0);
    menu->Init({coinPack, refill}, {});
    // Two buttons and not three: the list from the first Init was emptied as well.
    EXPECT_EQ(menu->premiumShopButtons.size(), 2u);
}
