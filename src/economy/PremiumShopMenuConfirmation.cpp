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
    if (image) image->SetSprite(sprite.empty() ? nullptr : engine::SpriteRegistry::Find(sprite));
}
}  // namespace

void PremiumShopMenuConfirmation::Show(const PremiumItem& item) {
    if (itemName) itemName->SetText(item.GetLocalizedName());
    SetIcon(iconImage.get(), item.icon);
    const ItemAmountPair* first = item.items.empty() ? nullptr : item.items.front().get();
    SetIcon(itemIconImage.get(), first && first->inventoryItem ? first->inventoryItem->icon : std::string());
    if (itemCount)
        itemCount->SetText(first && first->amount > 1 ? std::to_string(first->amount) : std::string());
    if (item.isCashItem) {
        if (itemCostImage) itemCostImage->gameObject()->SetActive(false);
        if (itemCost) itemCost->SetText(PremiumShop::GetProductFormattedPrice(item.productID));
        if (cashPurchaseDelayNotif) cashPurchaseDelayNotif->SetActive(true);
    } else {
        const bool hasPrice = item.purchaseCost && item.purchaseCost->inventoryItem;
        if (itemCostImage) {
            itemCostImage->gameObject()->SetActive(hasPrice);
            if (hasPrice) SetIcon(itemCostImage.get(), item.purchaseCost->inventoryItem->icon);
        }
        if (itemCost)
            itemCost->SetText(hasPrice ? std::to_string(item.purchaseCost->amount) : std::string("FREE"));
        if (cashPurchaseDelayNotif) cashPurchaseDelayNotif->SetActive(false);
    }
    if (panel) panel->SetActive(true);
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
