#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/DropRateList.h"

class LootJar;

// A product of the premium shop: a gem pack, a bundle, a refill or a draw, sold for coins, gems
// or real money. Design data (data/premium_shop.json); what changes at run time (today's stock)
// lives in the data folder, never here.
struct OverworldBannerData;

class PremiumItem {
public:
    static constexpr const char* DEFAULT_STOCK_KEY = "featured_purchase_count";

    virtual ~PremiumItem() = default;

    std::string id;  // the design record's id
    std::string productName;
    std::string term;                        // localisation term of the name; blank: productName
    std::string icon;                        // sprite id
    std::vector<ItemAmountPair::Ptr> items;  // granted on purchase (a draw: its loot jar)
    ItemAmountPair::Ptr purchaseCost;        // none or no item: free
    int maxPurchase = 1;                     // per shop day; 0 or less: not counted
    bool isCashItem = false;
    std::string productID;  // the store's id of a cash item
    std::string remoteKey;
    std::string remoteDurationKey;                    // remote text telling when the offer ends
    std::string stockKey = DEFAULT_STOCK_KEY;         // offers left at the default share one counter
    PremiumItem* remoteCounterpart = nullptr;         // not read
    float premiumShopChance = 1;                      // weight in the daily featured pick
    std::string premiumShopButton = "product";        // the shop screen's button template for it
    std::shared_ptr<OverworldBannerData> bannerData;  // its banner on the hub's carousel; none: no banner

    bool IsActive() const;
    std::string GetLocalizedName() const;
    // maxPurchase less today's count of stockKey, at least 0.
    int GetAvailableStock() const;
    // One more bought today (nothing when maxPurchase is 0 or less).
    void SetPurchaseCount() const;
    // Always none.
    InventoryItem* GetInventoryItem() const { return nullptr; }
};

// A random draw: its contents come out of the loot jar among its items.
class GachaPremiumItem : public PremiumItem {
public:
    std::vector<RemoteItemDrop> remoteItemDrops;
    std::string closedBot, closedTop, openGacha;  // capsule sprites
    std::string particlesStart, particlesOpen;    // effects of the opening

    // The item of the first pair whose item is exactly a LootJar; none.
    LootJar* GetLootJar() const;
    // The active remote drops, then coins and gems when the jar gives them, then the jar's loot.
    std::vector<ItemAmountPair::Ptr> GetRandomLoots() const;
    std::vector<ItemAmountPair::Ptr> AddActiveRemoteItems(
        const std::vector<ItemAmountPair::Ptr>& loots) const;
    // The opening scene of `loots` in this draw's capsule, ending on the reward screen (with the
    // streak panel for the daily draw); where there is no opening scene, the reward screen at once.
    void ShowOpening(const std::vector<ItemAmountPair::Ptr>& loots, bool isDaily) const;
};

// A draw that also gives minCount..maxCount of its featured item; a featured klonder token takes
// that many token draws off the jar.
class FeaturedGachaPremiumItem : public GachaPremiumItem {
public:
    InventoryItem* featuredItem = nullptr;
    int minCount = 10;
    int maxCount = 20;
    std::string featuredImage, bgSprite;

    ItemAmountPair::Ptr GetFeaturedItem() const;
    std::vector<ItemAmountPair::Ptr> GetRandomLootsWFeatured() const;
    // The grant of one bought with money: reported, counted, drawn, granted and shown.
    void OpenGacha();
};

// The free daily draw.
class DailyGachaPremiumItem : public GachaPremiumItem {};
