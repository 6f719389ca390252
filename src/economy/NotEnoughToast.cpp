/*
 * Chooses the message by the price item's id and shows it through Notif.
 */
#include "economy/NotEnoughToast.h"

#include <string>

#include "core/items/InventoryItem.h"
#include "core/settings/GlobalConstants.h"
#include "core/settings/LocalizationTermConstants.h"
#include "ui/overlays/Notif.h"

void ShowNotEnoughToast(const InventoryItem* priceItem) {
    std::string text;
    // Gold and gems have localised texts of their own. The last branch also takes a null item,
    // which adds no name to the message.
    if (priceItem && priceItem->id == GlobalConstants::GOLD_ID)
        text = LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GOLD);
    else if (priceItem && priceItem->id == GlobalConstants::GEM_ID)
        text = LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GEMS);
    else
        text = "Not enough " + (priceItem ? priceItem->name : std::string());
    Notif::Show(text, 1.0f);
}
