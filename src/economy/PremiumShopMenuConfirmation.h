#pragma once
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

class PremiumItem;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The dialog before a product is bought: its name, picture, first item and price (a money
// product says that its grant arrives a moment later). Confirming buys through the selected button.
class PremiumShopMenuConfirmation : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<engine::Text> itemCount;
    engine::Ref<engine::Image> itemCostImage;
    engine::Ref<engine::Text> itemCost;
    engine::Ref<engine::GameObject> cashPurchaseDelayNotif;

    void Show(const PremiumItem& item);
    void ConfirmPurchase();
    void Close();
    bool IsShowing() const;
    // A money product: the store's price, no icon; another: the price item's icon and amount, or
    // "FREE" without a price item.
    static void ShowPrice(const PremiumItem& item, engine::Image* costImage, engine::Text* costText);

    KLONDERS_METHODS(PremiumShopMenuConfirmation, engine::Component,
                     {"ConfirmPurchase", &PremiumShopMenuConfirmation::ConfirmPurchase},
                     {"Close", &PremiumShopMenuConfirmation::Close})
};
