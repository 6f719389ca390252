/*
 * Fills one reusable dialog from a product and passes the confirmation on to PremiumShopMenu. Show
 * does not remember the product, and the purchase goes to the menu's selected button, so the
 * caller must keep the two in step. ShowPrice is static and takes its targets as arguments, so it
 * can also serve price fields outside this dialog.
 */
#include "economy/PremiumShopMenuConfirmation.h"

#include <string>

#include "core/items/InventoryItem.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "economy/PremiumShopMenu.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void SetIcon(engine::Image* image, const std::string& sprite) {
    // An empty name clears the picture, so the one from the product shown before does not remain.
    if (image) image->SetSprite(sprite.empty() ? nullptr : engine::SpriteRegistry::Find(sprite));
}
}  // namespace

void PremiumShopMenuConfirmation::Show(const PremiumItem& item) {
    if (itemName) itemName->SetText(item.GetLocalizedName());
    SetIcon(iconImage.get(), item.icon);
    const ItemAmountPair* first = item.items.empty() ? nullptr : item.items.front().get();
    SetIcon(itemIconImage.get(), first && first->inventoryItem ? first->inventoryItem->icon : std::string());
    // A single item shows no number: an amount of 100 reads "100", while 1 or an empty item list
    // gives blank text.
    if (itemCount)
        itemCount->SetText(first && first->amount > 1 ? std::to_string(first->amount) : std::string());
    ShowPrice(item, itemCostImage.get(), itemCost.get());
    if (cashPurchaseDelayNotif) cashPurchaseDelayNotif->SetActive(item.isCashItem);
    if (panel) panel->SetActive(true);
}

void PremiumShopMenuConfirmation::ShowPrice(const PremiumItem& item, engine::Image* costImage,
                                            engine::Text* costText) {
    // Money products leave here, before purchaseCost is looked at; their price text comes from
    // productID alone.
    if (item.isCashItem) {
        if (costImage) costImage->gameObject()->SetActive(false);
        if (costText) costText->SetText(PremiumShop::GetProductFormattedPrice(item.productID));
        return;
    }
    const bool hasPrice = item.purchaseCost && item.purchaseCost->inventoryItem;
    if (costImage) {
        // The icon object is switched on again as well as off, because an earlier money or free
        // product may have hidden it.
        costImage->gameObject()->SetActive(hasPrice);
        if (hasPrice) SetIcon(costImage, item.purchaseCost->inventoryItem->icon);
    }
    if (costText)
        costText->SetText(hasPrice ? std::to_string(item.purchaseCost->amount) : std::string("FREE"));
}

void PremiumShopMenuConfirmation::ConfirmPurchase() {
    PremiumShopMenu::ConfirmPurchase();
}

void PremiumShopMenuConfirmation::Close() {
    if (panel) panel->SetActive(false);
}

bool PremiumShopMenuConfirmation::IsShowing() const {
    return panel && panel->activeSelf();
}
