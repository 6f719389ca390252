/*
 * Runs the three kinds of draw button: plain, featured and free daily. A click only records the
 * button as the menu's selection; the plain and featured ones then open a dialog, while the daily
 * one confirms at once. Buy repeats the checks, since things may have changed after the click,
 * then draws the loot and passes it to OpenAndGrant, which reveals it, grants it and redraws.
 * Featured offers sold for money leave that path and go to the store, whose result comes back
 * through OnPurchase.
 */
#include "economy/GachaButton.h"

#include <string>

#include "core/events/ProgressEvents.h"
#include "core/items/InventoryItem.h"
#include "core/save/DataManager.h"
#include "economy/FeaturedGemButton.h"
#include "economy/GachaMenuConfirmation.h"
#include "economy/GachaStreak.h"
#include "economy/LootJar.h"
#include "economy/NotEnoughToast.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "economy/PremiumShopMenu.h"
#include "economy/ShopMenu.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/OverworldMenu.h"
#include "platform/TextFormat.h"
#include "services/Analytics.h"
#include "services/Purchaser.h"
#include "ui/overlays/Notif.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"

namespace {
const char* const kStoreFailed = "Error: Please check internet connection.";

// A missing item or blank icon name clears the image, so an icon from an earlier offer can't
// linger.
void SetIcon(engine::Image* image, const InventoryItem* item) {
    if (image)
        image->SetSprite(item && !item->icon.empty() ? engine::SpriteRegistry::Find(item->icon) : nullptr);
}

// An item without a purchase cost has no currency to name, so the toast gets null.
void ShowMissingPrice(const PremiumItem& item) {
    ShowNotEnoughToast(item.purchaseCost ? item.purchaseCost->inventoryItem : nullptr);
}

void ReportOpening(const PremiumItem& item) {
    Analytics::OpenLootBox(item.productName);
    ProgressEvents::ReportAchievement(AchievementEvent::OPEN_GATCHA, 1, false);
}
}  // namespace

// ---- GachaButton

GachaPremiumItem* GachaButton::gachaPremiumItem() const {
    // Gives null when the button has no item or holds another kind of product; callers return
    // early or fall back to the base display.
    return dynamic_cast<GachaPremiumItem*>(item);
}

void GachaButton::OnClick() {
    GachaPremiumItem* product = gachaPremiumItem();
    if (!product || ToastWhileStoreNotReady(kStoreFailed)) return;
    PremiumShopMenu* menu = PremiumShopMenu::instance.get();
    if (!menu) return;
    // The selection has to be set before the dialog opens, because the dialog's confirm call
    // carries no product or button of its own.
    menu->selectedPremiumButton = this;
    if (menu->gachaMenuConfirmation) menu->gachaMenuConfirmation->Show(*product);
}

void GachaButton::Buy() {
    GachaPremiumItem* product = gachaPremiumItem();
    if (!product) return;
    // Affordability is tested here rather than on the click, so a player short of the price can
    // still open the dialog and see what is offered.
    if (!CanBuyItem()) {
        ShowMissingPrice(*product);
        return;
    }
    ReportOpening(*product);
    OpenAndGrant(*product, product->GetRandomLoots(), false);
    PremiumShopMenu::UpdateSelectedPremiumButton();
}

// Shared end of every draw paid for in the game. The same loot list goes to the reveal and to the
// grant, so what is shown is what is received; callers must finish the list, bonus items included,
// before calling.
void GachaButton::OpenAndGrant(const GachaPremiumItem& product, const std::vector<ItemAmountPair::Ptr>& loots,
                               bool isDaily) {
    product.ShowOpening(loots, isDaily);
    PremiumShop::BuyItems(loots, product.purchaseCost);
    // The free daily draw is not stock-counted.
    if (!isDaily) product.SetPurchaseCount();
    // Init is virtual: for the daily button it reads the claim time again, which is why that time
    // has to be saved before this point.
    Init();
}

// ---- FeaturedGachaButton

FeaturedGachaPremiumItem* FeaturedGachaButton::featuredGachaPremiumItem() const {
    return dynamic_cast<FeaturedGachaPremiumItem*>(item);
}

void FeaturedGachaButton::Start() {
    SetResetTime();
    // The handler holds a Ref and tests it before use, so a purchase result that arrives after the
    // button is gone does nothing.
    engine::Ref<FeaturedGachaButton> self = this;
    Purchaser::onPurchaseHandler.Add(
        [self](const std::string& productId, bool isSuccess) {
            if (self) self->OnPurchase(productId, isSuccess);
        },
        this, LifeToken());
}

void FeaturedGachaButton::OnDestroy() {
    // The tag is the same pointer given to Add in Start, so only this button's handler is taken
    // off the shared event.
    Purchaser::onPurchaseHandler.RemoveTag(this);
}

void FeaturedGachaButton::OnEnable() {
    GachaButton::OnEnable();
    SetLocalAvailableLabel();
}

void FeaturedGachaButton::Update() {
    FeaturedGemButton::UpdateResetTimer(item, resetTimer.get(), endsInLable.get(), resetTime);
}

void FeaturedGachaButton::SetResetTime() {
    resetTime = FeaturedGemButton::NextResetTime();
}

void FeaturedGachaButton::SetLocalAvailableLabel() {
    FeaturedGemButton::ShowAvailableStock(availableCount.get(), item);
}

void FeaturedGachaButton::OnClick() {
    // Sold-out offers stop here, before the dialog opens. Stock is read from the item at each
    // click instead of being kept in the button.
    if (item && item->GetAvailableStock() > 0) {
        GachaButton::OnClick();
        return;
    }
    UpdateDisplay();
    Notif::Show("Out of stock. Come back tomorrow.", 1.0f);
}

void FeaturedGachaButton::Buy() {
    FeaturedGachaPremiumItem* product = featuredGachaPremiumItem();
    if (!product) return;
    // Two dialogs (or two offers sharing a stock key) may have been confirmed on the last one.
    if (product->GetAvailableStock() <= 0) {
        UpdateDisplay();
        Notif::Show("Out of stock. Come back tomorrow.", 1.0f);
        return;
    }
    // For money this only starts the store purchase: no loot is drawn and no stock is counted
    // here. The other two branches finish within this call.
    if (product->isCashItem) {
        PremiumShop::BuyCashItem(product->productID);
    } else if (!CanBuyItem()) {
        ShowMissingPrice(*product);
    } else {
        OpenAndGrant(*product, product->GetRandomLootsWFeatured(), false);
    }
    PremiumShopMenu::UpdateSelectedPremiumButton();
}

void FeaturedGachaButton::OnPurchase(const std::string& productId, bool isSuccess) {
    // Results for all products arrive here, so the id is compared and a failed purchase changes
    // nothing on screen.
    if (isSuccess && item && productId == item->productID) UpdateDisplay();
}

void FeaturedGachaButton::UpdateDisplay() {
    FeaturedGachaPremiumItem* product = featuredGachaPremiumItem();
    if (!product) {
        GachaButton::UpdateDisplay();
        return;
    }
    if (featuredImage) {
        // An offer without artwork hides the whole image object, and the sprite is set only when
        // there is a name to look up.
        featuredImage->gameObject()->SetActive(!product->featuredImage.empty());
        if (!product->featuredImage.empty())
            featuredImage->SetSprite(engine::SpriteRegistry::Find(product->featuredImage));
    }
    // The featured item's range comes from the product, while orbs and gems come from its jar.
    // With minCount 5 and maxCount 10 the cap reads "5 - 10".
    if (const LootJar* jar = product->GetLootJar()) {
        SetIcon(capIcon.get(), product->featuredItem);
        if (capCount) capCount->SetText(platform::Format("{0} - {1}", product->minCount, product->maxCount));
        if (jar->orbCount > 0) {
            if (!jar->orbs.dropRates.empty())
                SetIcon(orbIcon.get(), jar->orbs.dropRates.front().inventoryItem);
            if (orbCount) orbCount->SetText(platform::Format("{0} - {1}", jar->orbCount, jar->maxOrbCount));
        }
        if (jar->gemCount > 0 && gemCount) gemCount->SetText(std::to_string(jar->gemCount));
    }
    SetLocalAvailableLabel();
    if (bg && !product->bgSprite.empty()) bg->SetSprite(engine::SpriteRegistry::Find(product->bgSprite));
    if (buyButton) buyButton->SetSprite(product->GetAvailableStock() > 0);
    GachaButton::UpdateDisplay();
}

// ---- DailyGachaButton

DailyGachaPremiumItem* DailyGachaButton::dailyGachaPremiumItem() const {
    return dynamic_cast<DailyGachaPremiumItem*>(item);
}

void DailyGachaButton::Init() {
    // Must come before UpdateDisplay, which works out `received` from this cached date.
    lastClaimDate = DataManager::GetLastFreeLootJarAcceptTime();
    UpdateDisplay();
    if (CanBuyItem() && OverworldMenu::instance) OverworldMenu::instance->ShowPremiumShopNotif(true);
}

bool DailyGachaButton::CanBuyItem() const {
    // Calendar days are compared, not elapsed hours: a draw taken at 23:50 is available again ten
    // minutes later, at 00:00. The stored time is read here instead of the cached one, so the
    // answer holds even before Init has run.
    return DataManager::GetLastFreeLootJarAcceptTime().Date() != platform::Clock::Now().Date();
}

bool DailyGachaButton::HasNotif() const {
    return CanBuyItem();
}

void DailyGachaButton::UpdateDisplay() {
    SetLocalName();
    if (item && iconImage)
        iconImage->SetSprite(item->icon.empty() ? nullptr : engine::SpriteRegistry::Find(item->icon));
    received = lastClaimDate.Date() == platform::Clock::Now().Date();
    if (priceIconImage) priceIconImage->gameObject()->SetActive(false);
}

void DailyGachaButton::Update() {
    // Midnight changes the answer while the screen stays open: the claim date's day is compared
    // with today's each frame (the date itself is read back from the store at Init).
    if (received != (lastClaimDate.Date() == platform::Clock::Now().Date())) Init();
    if (!priceText) return;
    priceText->SetText(received ? CountdownToMidnight(platform::Clock::Now()) : std::string("FREE"));
}

std::string DailyGachaButton::CountdownToMidnight(platform::DateTime now) {
    // Midnight is today's date plus one day, so at 21:30:00 the span is 2 hours 30 minutes.
    return ShopMenu::FormatCountdown(now.Date().AddDays(1) - now);
}

void DailyGachaButton::OnClick() {
    // Once today's draw is taken, a click does nothing and shows no message, as the price label
    // already counts down.
    if (!item || ToastWhileStoreNotReady(kStoreFailed) || received) return;
    PremiumShopMenu* menu = PremiumShopMenu::instance.get();
    if (!menu) return;
    menu->selectedPremiumButton = this;
    PremiumShopMenu::ConfirmPurchase();
}

void DailyGachaButton::Buy() {
    DailyGachaPremiumItem* product = dailyGachaPremiumItem();
    if (!product) return;
    if (!CanBuyItem()) {
        engine::Log::Info("Free gacha not ready! Comeback again tomorrow!");
        return;
    }
    // Saved before anything is granted, so CanBuyItem is already false when OpenAndGrant calls
    // Init and the button redraws as taken.
    DataManager::SaveFreeLootJarAcceptTime();
    ReportOpening(*product);
    std::vector<ItemAmountPair::Ptr> loots = product->GetRandomLoots();
    // The streak reward joins the list before OpenAndGrant, so it is revealed and granted with the
    // drawn items. A null reward adds nothing.
    if (GachaStreak::instance)
        if (ItemAmountPair::Ptr streak = GachaStreak::instance->GetStreakRewards(-1)) loots.push_back(streak);
    OpenAndGrant(*product, loots, true);
    // Has to follow the saved claim, so that HasNotif, which asks CanBuyItem, no longer reports
    // this button.
    if (PremiumShopMenu::instance) PremiumShopMenu::instance->CheckPremiumShopButtonNotif();
    PremiumShopMenu::UpdateSelectedPremiumButton();
}
