/*
 * Fills and shows the dialog that stands between clicking a draw and paying for it. Show copies
 * the product's name, icon, possible contents and price into the widgets, hiding the rows whose
 * count is zero, and then raises the panel. The dialog keeps no reference to the product:
 * confirming goes to PremiumShopMenu, which has to know the selected button already.
 */
#include "economy/GachaMenuConfirmation.h"

#include <string>
#include <typeinfo>

#include "core/items/InventoryItem.h"
#include "economy/LootJar.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShopMenu.h"
#include "economy/PremiumShopMenuConfirmation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/TextFormat.h"

namespace {
void SetIcon(engine::Image* image, const InventoryItem* item) {
    if (image)
        image->SetSprite(item && !item->icon.empty() ? engine::SpriteRegistry::Find(item->icon) : nullptr);
}

// Inside the class this must be called as ::Show, because the member function of the same name
// hides it.
void Show(engine::GameObject* display, bool show) {
    if (display) display->SetActive(show);
}

// A count with its optional maximum; hidden at zero or less.
void ShowRange(engine::GameObject* display, engine::Text* text, int count, int maxCount) {
    Show(display, count > 0);
    if (count > 0 && text) text->SetText(GachaMenuConfirmation::RangeText(count, maxCount));
}

void ShowCount(engine::GameObject* display, engine::Text* text, int count) {
    Show(display, count > 0);
    if (count > 0 && text) text->SetText(std::to_string(count));
}
}  // namespace

std::string GachaMenuConfirmation::RangeText(int count, int maxCount) {
    // A maximum of zero or less means a fixed amount: 5 and 10 give "5 to 10", 5 and 0 give just
    // "5".
    return maxCount > 0 ? platform::Format("{0} to {1}", count, maxCount) : std::to_string(count);
}

void GachaMenuConfirmation::Show(const GachaPremiumItem& product) {
    if (itemName) itemName->SetText(product.GetLocalizedName());
    if (iconImage)
        iconImage->SetSprite(product.icon.empty() ? nullptr : engine::SpriteRegistry::Find(product.icon));
    ::Show(featuredDisplay.get(), false);
    // The featured row is hidden just before this, since the dialog is reused and may still show
    // the last product's. The typeid test matches this exact class only, so a class derived from
    // it would be shown without the row.
    if (typeid(product) == typeid(FeaturedGachaPremiumItem)) {
        const auto& featured = static_cast<const FeaturedGachaPremiumItem&>(product);
        SetIcon(featuredIcon.get(), featured.featuredItem);
        if (featuredCount)
            featuredCount->SetText(platform::Format("{0} - {1}", featured.minCount, featured.maxCount));
        ::Show(featuredDisplay.get(), true);
    }
    if (const LootJar* jar = product.GetLootJar()) {
        ShowCount(coinsDisplay.get(), coinsText.get(), jar->goldCount);
        ShowCount(gemsDisplay.get(), gemsText.get(), jar->gemCount);
        ShowRange(tokensDisplay.get(), tokensText.get(), jar->tokenCount, jar->maxTokenCount);
        ShowRange(orbsDisplay.get(), orbsText.get(), jar->orbCount, jar->maxOrbCount);
        // The first entry of the drop table stands for all the orbs, as there is a single icon for
        // the row.
        if (jar->maxOrbCount > 0 && !jar->orbs.dropRates.empty())
            SetIcon(orbIcon.get(), jar->orbs.dropRates.front().inventoryItem);
        ShowRange(petsDisplay.get(), petsText.get(), jar->petFoodCount, jar->maxPetFoodCount);
    }
    PremiumShopMenuConfirmation::ShowPrice(product, itemCostImage.get(), itemCost.get());
    // Raised last, so the panel never appears with the previous product's details.
    if (panel) panel->SetActive(true);
}

void GachaMenuConfirmation::ConfirmPurchase() {
    // Confirming does not close this panel here; Close is a separate call.
    PremiumShopMenu::ConfirmPurchase();
}

void GachaMenuConfirmation::Close() {
    if (panel) panel->SetActive(false);
}

bool GachaMenuConfirmation::IsShowing() const {
    // Reads the panel's own flag, so it stays true even while a parent object is hidden.
    return panel && panel->activeSelf();
}
