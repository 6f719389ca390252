/*
 * Draws a product with its price and buys it in two steps. OnClick makes this button the menu's
 * selected one and opens the confirmation, through which Buy is reached. Buy hands a money product
 * to the store, and otherwise charges, grants and shows the reward screen itself.
 */
#include "economy/PremiumShopButton.h"

#include "core/items/Inventory.h"
#include "economy/NotEnoughToast.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "economy/PremiumShopMenu.h"
#include "economy/PremiumShopMenuConfirmation.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "services/Purchaser.h"
#include "ui/overlays/Notif.h"

namespace {
void SetIcon(engine::Image* image, const std::string& sprite) {
    // An empty id clears the sprite, so a reused image does not keep the last product's icon.
    if (image) image->SetSprite(sprite.empty() ? nullptr : engine::SpriteRegistry::Find(sprite));
}
}  // namespace

void PremiumShopButton::OnEnable() {
    // The name is looked up again on each enabling, so a change of language made meanwhile shows.
    SetLocalName();
}

void PremiumShopButton::Init() {
    UpdateDisplay();
    if (gameObject()->activeInHierarchy()) SetLocalName();
}

void PremiumShopButton::SetLocalName() {
    if (productNameText && item) productNameText->SetText(item->GetLocalizedName());
}

void PremiumShopButton::UpdateDisplay() {
    SetLocalName();
    if (!item) return;
    SetIcon(iconImage.get(), item->icon);
    if (item->isCashItem) {
        // The store's price text carries its own currency, so the coin or gem icon is hidden.
        if (priceIconImage) priceIconImage->gameObject()->SetActive(false);
        if (priceText) priceText->SetText(PremiumShop::GetProductFormattedPrice(item->productID));
        return;
    }
    // Only a missing cost or cost item reads as "FREE"; a cost with an item and amount 0 shows
    // "0".
    const bool hasPrice = item->purchaseCost && item->purchaseCost->inventoryItem;
    if (priceIconImage) {
        priceIconImage->gameObject()->SetActive(hasPrice);
        if (hasPrice) SetIcon(priceIconImage.get(), item->purchaseCost->inventoryItem->icon);
    }
    if (priceText)
        priceText->SetText(hasPrice ? std::to_string(item->purchaseCost->amount) : std::string("FREE"));
}

bool PremiumShopButton::ToastWhileStoreNotReady(const std::string& failedText) const {
    // Without a Purchaser this is false and the click goes on to the confirmation; BuyCashItem
    // then refuses with its own toast.
    if (!item || !item->isCashItem || !Purchaser::instance || Purchaser::IsInitialized()) return false;
    Notif::Show(Purchaser::failedToInitialize ? failedText : std::string("Loading product info"), 1.0f);
    return true;
}

void PremiumShopButton::OnClick() {
    if (!item) return;
    if (ToastWhileStoreNotReady(std::string("Error: ") +
                                platform::Purchases::InitFailureName(Purchaser::failureReason)))
        return;
    PremiumShopMenu* menu = PremiumShopMenu::instance.get();
    if (!menu) return;
    // Set before the dialog opens, since the dialog buys through the selected button.
    menu->selectedPremiumButton = this;
    if (menu->menuConfirmation) menu->menuConfirmation->Show(*item);
}

bool PremiumShopButton::CanBuyItem() const {
    if (!item) return false;
    if (item->isCashItem) {
        engine::Log::Info("PremiumShopButton: " + item->id + " is bought with money");
        // False here means "not by this route", not "too expensive", so Buy sorts out money
        // products before asking.
        return false;
    }
    if (!item->purchaseCost || !item->purchaseCost->inventoryItem) return true;
    // Holding exactly the price is enough: 50 gems buy a 50 gem product.
    return Inventory::instance &&
           Inventory::instance->GetItemCount(item->purchaseCost->inventoryItem) >= item->purchaseCost->amount;
}

void PremiumShopButton::Buy() {
    if (!item) return;
    if (item->isCashItem) {
        PremiumShop::BuyCashItem(item->productID);
    } else {
        // BuyItems checks nothing, so this test is what keeps the balance from going below the
        // price.
        if (!CanBuyItem()) {
            // The base test refuses only when there is a cost item; the null case serves an
            // override that refuses for another reason.
            ShowNotEnoughToast(item->purchaseCost ? item->purchaseCost->inventoryItem : nullptr);
            return;
        }
        PremiumShop::BuyItems(item->items, item->purchaseCost);
        RewardMenu::Initialize();
        item->SetPurchaseCount();
        for (const auto& pair : item->items) RewardMenu::AddItem(pair);
        RewardMenu::Show(RewardMenu::RewardAdditionalOption::DEFAULT);
    }
    // A money purchase is refreshed again by GrantCashProduct once it is granted.
    PremiumShopMenu::UpdateSelectedPremiumButton();
}
