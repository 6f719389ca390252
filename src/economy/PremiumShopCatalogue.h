#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/PremiumItem.h"
#include "engine/data/EnumNames.h"

namespace engine {
class DataRegistry;
}
class ItemCatalogue;

// One product of data/premium_shop.json as the design data states it:
//
//     { "products": [ { "id": "gems_small", "kind": "product", "productName": "Pouch of Gems",
//       "icon": "shop_gems_small", "items": [ { "item": 0, "amount": 100 } ],
//       "isCashItem": true, "productID": "klonders.gems.small" }, ... ],
//       "featuredGachaResetTime": 24, "items": [ "gems_small", ... ],
//       "dailyFeaturedGachas": [ ... ], "regularEventFeaturedGachas": [ ... ],
//       "discountedEventFeaturedGachas": [ ... ], "streakRewards": [ { "item": 0, "amount": 5 } ] }
//
// kind: product (default), gacha, featuredGacha (with featuredItem, minCount, maxCount) or
// dailyGacha. Optional: term, cost {item, amount} (none: free), maxPurchase (1), remoteKey,
// remoteDurationKey, stockKey (a plain identifier; default "featured_purchase_count"),
// premiumShopChance (1), button (the screen's template: product, featuredGem), remoteItemDrops
// [{item, amount, remoteKey}], the draws' sprites, and banner, the offer's banner on the hub's
// carousel when it is featured: { "view": "featuredGacha" | "featuredGem", "data": "featuredGacha"
// (default) | "featuredGem", "typeTerm", "infoTerm", "bg" (a sprite) }. A money product has
// isCashItem and its store productID; the discounted offers must be featured draws.
struct PremiumProductRecord {
    enum class Kind { PRODUCT = 0, GACHA = 1, FEATURED_GACHA = 2, DAILY_GACHA = 3 };
    static constexpr auto kKindNames =
        engine::MakeEnumNames<Kind>("product", "gacha", "featuredGacha", "dailyGacha");
    struct Line {
        int item = -1;
        int amount = 0;
        std::string remoteKey;
    };

    Kind kind = Kind::PRODUCT;
    std::string id, productName, term, icon, productID, remoteKey, remoteDurationKey, button;
    std::string stockKey = PremiumItem::DEFAULT_STOCK_KEY;
    std::vector<Line> items, remoteItemDrops;
    Line cost;  // item -1: free
    int maxPurchase = 1;
    bool isCashItem = false;
    float premiumShopChance = 1;
    std::string closedBot, closedTop, openGacha, particlesStart, particlesOpen, featuredImage, bgSprite;
    int featuredItem = -1, minCount = 10, maxCount = 20;

    struct Banner {
        enum class View { FEATURED_GACHA = 0, FEATURED_GEM = 1 };
        static constexpr auto kViewNames = engine::MakeEnumNames<View>("featuredGacha", "featuredGem");
        View view = View::FEATURED_GACHA;
        View data = View::FEATURED_GACHA;  // the record's kind, named as the views
        std::string typeTerm, infoTerm, bg;
    };
    std::optional<Banner> banner;
};

// The premium shop's products, made from the loaded design data and kept in file order, with the
// shop's lists and the login streak's rewards.
class PremiumShopCatalogue {
public:
    static constexpr const char* kType = "premiumProduct";
    static constexpr const char* kShopType = "premiumShop";
    static constexpr const char* kShopId = "shop";

    static void Register(engine::DataRegistry& registry);
    // Makes the products of a clean load; false (and empty) otherwise.
    bool Take(const engine::DataRegistry& registry, const ItemCatalogue& items);
    void Clear();

    PremiumItem* Find(const std::string& id) const;

    std::vector<std::unique_ptr<PremiumItem>> products;
    std::vector<PremiumItem*> items, dailyFeaturedGachas, regularEventFeaturedGachas;
    std::vector<FeaturedGachaPremiumItem*> discountedEventFeaturedGachas;
    std::vector<ItemAmountPair::Ptr> streakRewards;
    double featuredGachaResetTime = 24.0;
};
