#pragma once
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "platform/DateTime.h"

class StageInfo;

// One entry of the token shop's catalogue, and the counters of the slot that shows it.
struct ShopItemStock {
    ItemAmountPair::Ptr item;  // one purchase, before the multiplier
    int availablePurchase = 0;
    int maxPurchase = 0;            // purchases of a fresh stock
    int forcedRestockPurchase = 0;  // purchases after a paid restock
    ItemAmountPair::Ptr purchaseCost;
    ItemAmountPair::Ptr restockCost;
    ItemAmountPair::Ptr restockedPurchaseCost;
    bool isForcedRestock = false;
    bool active = true;  // inactive: never drawn nor fixed, and a stored sale holding it is redrawn

    ShopItemStock& ToNewStock();
    InventoryItem* GetInventoryItem() const;
    // The price of the next purchase: the restocked one once the slot was restocked.
    const ItemAmountPair::Ptr& CurrentPurchaseCost() const;
};

// The token shop: three slots drawn from the catalogue for a period that ends at the next of the
// day's reset hours, each selling a few times and restockable for a price once sold out. The sale
// and its counters are kept in the "shop/" files, so a hub load goes on with the same period.
//
// Each slot holds its own copy of its catalogue entry, so two slots never share counters. The
// random draw takes active entries only, leaves out the fixed slots' entries and never the last
// entry, which only a fixed index brings.
class Shop : public engine::Component {
public:
    static constexpr int kSlotCount = 3;
    static engine::Ref<Shop> instance;  // the newest

    std::vector<double> resetTimes;  // hours after the period start's midnight, ascending
    std::vector<ShopItemStock> allItems;
    std::vector<ShopItemStock> currentSale;
    std::vector<int> fixedItemIndexes;  // per slot; -1: the random pick
    std::vector<int> tutorialItemIndexes;
    ItemAmountPair::Ptr refreshCost;
    platform::DateTime resetTime;
    const StageInfo* requiredCompleteStage = nullptr;
    // A new sale was made or a stored one loaded: the screen rebuilds its slots.
    engine::Event<> onSaleChanged;

    bool isUnlocked() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Goes on with the stored sale while its period runs and it names active entries only;
    // otherwise a new sale.
    void LoadOrReset();
    void Reset();
    void SetTutorialItems();
    // One purchase from a slot: spends the current price (unless free), grants multiplier times
    // the entry's amount and counts one purchase for the daily quests. A sold-out slot or a stock
    // not in the sale is refused (false): the stock is checked here, where it is spent.
    bool BuyItemStock(ShopItemStock& itemStock, int multiplier, bool free);
    // A paid restock: the slot sells forcedRestockPurchase more at the restocked price.
    void RestockItemStock(ShopItemStock& itemStock);
    int GetItemStockIndex(const ShopItemStock& itemStock) const;
    // The end of the period that began at the stored start: the first reset hour after it, or,
    // when the day has none left, the next day's first.
    platform::DateTime GetNextResetTime() const;

private:
    void MakeSale(const std::vector<int>& indexes);
    void StoreNewSale(const std::vector<int>& indexes);
    bool IsValidSale(const std::vector<int>& indexes) const;
    bool IsUsableFixed(int index) const;
};
