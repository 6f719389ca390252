#pragma once
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

class GachaPremiumItem;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The dialog before a draw is bought: what its jar can give (the featured item's range, coins,
// gems, tokens, orbs, pet foods; a part the jar lacks is hidden) and the price. Confirming buys
// through the selected button.
class GachaMenuConfirmation : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::GameObject> featuredDisplay;
    engine::Ref<engine::Image> featuredIcon;
    engine::Ref<engine::Text> featuredCount;
    engine::Ref<engine::GameObject> coinsDisplay;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::GameObject> gemsDisplay;
    engine::Ref<engine::Text> gemsText;
    engine::Ref<engine::GameObject> tokensDisplay;
    engine::Ref<engine::Text> tokensText;
    engine::Ref<engine::GameObject> orbsDisplay;
    engine::Ref<engine::Image> orbIcon;
    engine::Ref<engine::Text> orbsText;
    engine::Ref<engine::GameObject> petsDisplay;
    engine::Ref<engine::Text> petsText;
    engine::Ref<engine::Image> itemCostImage;
    engine::Ref<engine::Text> itemCost;

    void Show(const GachaPremiumItem& product);
    void ConfirmPurchase();
    void Close();
    bool IsShowing() const;

    // "{count}", or "{count} to {max}" when a maximum is set.
    static std::string RangeText(int count, int maxCount);

    KLONDERS_METHODS(GachaMenuConfirmation, engine::Component,
                     {"ConfirmPurchase", &GachaMenuConfirmation::ConfirmPurchase},
                     {"Close", &GachaMenuConfirmation::Close})
};
