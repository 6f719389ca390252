/*
 * Fills reward lines and item slots with an icon and an amount. The SetItem overloads of a line
 * record what it stands for and end in its SetDisplay, where the amount also decides visibility.
 */
#include "economy/RewardMenuItem.h"

#include "core/items/InventoryItem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void SetIcon(engine::Image* image, const std::string& sprite) {
    // An empty name clears the sprite, so a reused line does not keep its previous icon.
    if (image) image->SetSprite(sprite.empty() ? nullptr : engine::SpriteRegistry::Find(sprite));
}
}  // namespace

void RewardMenuItem::SetItem(const ItemAmountPair& pair) {
    SetItem(pair.inventoryItem, pair.amount);
}

void RewardMenuItem::SetItem(InventoryItem* newItem, int count) {
    item = newItem;
    amount = count;
    SetDisplay(newItem ? newItem->icon : std::string(), count);
}

void RewardMenuItem::SetItem(const std::string& iconSprite, int count) {
    item = nullptr;
    amount = count;
    SetDisplay(iconSprite, count);
}

void RewardMenuItem::SetDisplay(const std::string& iconSprite, int count) {
    SetIcon(iconImage.get(), iconSprite);
    const bool shown = count >= 1;
    if (amountText) {
        amountText->SetText(shown ? std::to_string(count) : std::string());
        amountText->gameObject()->SetActive(shown);
    }
    // Sets both states, since a pooled line may have been hidden earlier.
    gameObject()->SetActive(shown);
}

void RewardItemSlot::SetDisplay(const std::string& iconSprite, int amount) {
    SetIcon(itemIconImage.get(), iconSprite);
    if (amountText) amountText->SetText(amount <= 1 ? std::string() : std::to_string(amount));
    // Unlike a reward line, the slot stays visible at any amount: 5 reads "5", while 1 or 0 leaves
    // just the icon.
    gameObject()->SetActive(true);
}
