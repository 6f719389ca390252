#pragma once
#include <string>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class InventoryItem;

// One line of the reward screen and of the quick-loot preview: an icon and an amount.
class RewardMenuItem : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> amountText;
    InventoryItem* item = nullptr;
    int amount = 0;

    void SetItem(const ItemAmountPair& pair);
    void SetItem(InventoryItem* item, int count);
    // A line of a bare sprite holds no item.
    void SetItem(const std::string& iconSprite, int count);
    // The icon; an amount of 1 or more is written in digits and shows the line, 0 or less hides
    // the amount and the whole line.
    void SetDisplay(const std::string& iconSprite, int count);
};

// The victory screen's item slot: the amount is blank for 1 or less.
class RewardItemSlot : public engine::Component {
public:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<engine::Text> amountText;

    void SetDisplay(const std::string& iconSprite, int amount);
};
