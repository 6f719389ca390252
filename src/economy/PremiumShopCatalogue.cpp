/*
 * Turns premium_shop.json into the shop's product objects and offer lists. The registry parses the
 * file into plain records with the functions given in Register, and LinkShop checks the ids
 * between them. Take then builds every product and resolves the lists, so it needs a loaded
 * registry and an item catalogue that can already find the items. The products vector owns the
 * objects; the lists only point into it.
 */
#include "economy/PremiumShopCatalogue.h"

#include <algorithm>
#include <cctype>

#include "economy/ItemCatalogue.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "hub/EventStageBannerData.h"

using Kind = PremiumProductRecord::Kind;

namespace {

// Holds ids rather than pointers, because the product objects do not exist until Take builds them.
struct ShopRecord {
    double featuredGachaResetTime = 24.0;
    std::vector<std::string> items, daily, regular, discounted;
    std::vector<PremiumProductRecord::Line> streakRewards;
};

// Only remote drops may carry a remoteKey; in any other line it is not among the accepted fields.
PremiumProductRecord::Line ParseLine(const engine::DataReader& r, bool withKey) {
    if (withKey)
        r.OnlyFields({"item", "amount", "remoteKey"});
    else
        r.OnlyFields({"item", "amount"});
    PremiumProductRecord::Line line;
    line.item = engine::DataReader::Number(r.Ref("item", ItemCatalogue::kType));
    line.amount = r.Int("amount", 1);
    if (withKey) line.remoteKey = r.OptString("remoteKey");
    return line;
}

// Takes "gem_pack-2" but neither "gem pack" nor an empty key. The characters pass as unsigned char
// because isalnum is undefined for negative values.
bool IsPlainKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

PremiumProductRecord ParseProduct(engine::DataReader& r) {
    r.OnlyFields({"id",
                  "kind",
                  "productName",
                  "term",
                  "icon",
                  "items",
                  "cost",
                  "maxPurchase",
                  "isCashItem",
                  "productID",
                  "remoteKey",
                  "remoteDurationKey",
                  "stockKey",
                  "premiumShopChance",
                  "button",
                  "remoteItemDrops",
                  "closedBot",
                  "closedTop",
                  "openGacha",
                  "particlesStart",
                  "particlesOpen",
                  "featuredItem",
                  "minCount",
                  "maxCount",
                  "featuredImage",
                  "bgSprite",
                  "banner"});
    PremiumProductRecord p;
    p.id = r.RecordId();
    p.kind = r.OptEnum("kind", PremiumProductRecord::kKindNames, Kind::PRODUCT);
    p.productName = r.String("productName");
    p.term = r.OptString("term");
    p.icon = r.OptRef("icon", engine::SpriteRegistry::kType).id;
    for (engine::DataReader& line : r.List("items", 1)) p.items.push_back(ParseLine(line, false));
    // Without a cost the record keeps its default line, whose negative item number MakeProduct
    // reads as no price.
    if (r.Has("cost")) p.cost = ParseLine(r.Object("cost"), false);
    // No lower limit is given, since 0 or less is a valid way to say that purchases are not
    // counted.
    p.maxPurchase = r.OptInt("maxPurchase", 1);
    p.isCashItem = r.OptBool("isCashItem", false);
    p.productID = r.OptString("productID");
    // These three checks keep the two ways of paying apart: a money product has a store id and no
    // cost, any other has no store id. GetCashItem relies on it when it matches by store id.
    if (p.isCashItem && p.productID.empty()) r.Error("productID", "a money product needs its store id");
    if (!p.isCashItem && r.Has("productID")) r.Error("productID", "only a money product has a store id");
    if (p.isCashItem && r.Has("cost")) r.Error("cost", "a money product has no coin or gem price");
    p.remoteKey = r.OptString("remoteKey");
    p.remoteDurationKey = r.OptString("remoteDurationKey");
    p.stockKey = r.OptString("stockKey", PremiumItem::DEFAULT_STOCK_KEY);
    // The key names a saved counter, so it is limited to plain characters.
    if (!IsPlainKey(p.stockKey)) r.Error("stockKey", "must be letters, digits, '_' or '-'");
    p.premiumShopChance = r.OptFloat("premiumShopChance", 1, 0);
    p.button = r.OptString("button", "product");
    // True for all three draw kinds, the daily one included.
    const bool draw = p.kind != Kind::PRODUCT;
    for (engine::DataReader& line : r.OptList("remoteItemDrops"))
        p.remoteItemDrops.push_back(ParseLine(line, true));
    if (!draw && r.Has("remoteItemDrops")) r.Error("remoteItemDrops", "only a draw has remote drops");
    // The capsule fields are read for every kind without complaint, but MakeProduct copies them
    // only into draws.
    p.closedBot = r.OptString("closedBot");
    p.closedTop = r.OptString("closedTop");
    p.openGacha = r.OptString("openGacha");
    p.particlesStart = r.OptString("particlesStart");
    p.particlesOpen = r.OptString("particlesOpen");
    if (p.kind == Kind::FEATURED_GACHA) {
        p.featuredItem = engine::DataReader::Number(r.OptRef("featuredItem", ItemCatalogue::kType));
        p.minCount = r.OptInt("minCount", 10, 0);
        p.maxCount = r.OptInt("maxCount", 20, 0);
        // Defaults count too: minCount 30 with no maxCount is an error, because maxCount is then
        // 20. Equal values are allowed and give a fixed number.
        if (p.maxCount < p.minCount) r.Error("maxCount", "below minCount");
        p.featuredImage = r.OptString("featuredImage");
        p.bgSprite = r.OptString("bgSprite");
    } else {
        // Refuses the fields instead of ignoring them, so a wrong kind shows up as a data error.
        for (const char* field : {"featuredItem", "minCount", "maxCount", "featuredImage", "bgSprite"})
            if (r.Has(field)) r.Error(field, "only a featured draw has it");
    }
    if (r.Has("banner")) {
        engine::DataReader b = r.Object("banner");
        b.OnlyFields({"view", "data", "typeTerm", "infoTerm", "bg"});
        using Banner = PremiumProductRecord::Banner;
        Banner banner;
        banner.view = b.Enum("view", Banner::kViewNames);
        // Independent of view: a banner that names only its view gets the featured draw's data,
        // even if that view is the gem one.
        banner.data = b.OptEnum("data", Banner::kViewNames, Banner::View::FEATURED_GACHA);
        banner.typeTerm = b.String("typeTerm");
        banner.infoTerm = b.String("infoTerm");
        banner.bg = b.OptRef("bg", engine::SpriteRegistry::kType).id;
        p.banner = banner;
    }
    return p;
}

std::shared_ptr<OverworldBannerData> MakeBanner(const PremiumProductRecord::Banner& b,
                                                const engine::DataRegistry& registry) {
    using View = PremiumProductRecord::Banner::View;
    std::shared_ptr<OverworldBannerData> data;
    // The data field picks the class here, while view only supplies the name stored in viewName.
    if (b.data == View::FEATURED_GEM)
        data = std::make_shared<FeaturedGemBannerData>();
    else
        data = std::make_shared<FeaturedGachaBannerData>();
    data->bannerTypeTerm = b.typeTerm;
    data->bannerInfoTerm = b.infoTerm;
    // Looked up in the registry passed in, the one the products are being built from. No id means
    // no background sprite.
    data->bg = b.bg.empty() ? nullptr : engine::SpriteRegistry::Find(b.bg, registry);
    data->viewName = std::string(PremiumProductRecord::Banner::kViewNames.Name(b.view));
    return data;
}

ShopRecord ParseShop(engine::DataReader& r) {
    r.OnlyFields({"featuredGachaResetTime", "items", "dailyFeaturedGachas", "regularEventFeaturedGachas",
                  "discountedEventFeaturedGachas", "streakRewards"});
    ShopRecord shop;
    // A missing value means 24 hours; the accepted range is 0 to 48.
    shop.featuredGachaResetTime = r.OptFloat("featuredGachaResetTime", 24, 0, 48);
    auto refs = [&r](const char* key) {
        std::vector<std::string> ids;
        // Only the strings are taken here; whether each names a product is checked in LinkShop.
        for (engine::DataReader& e : r.OptList(key)) ids.push_back(e.AsString());
        return ids;
    };
    shop.items = refs("items");
    shop.daily = refs("dailyFeaturedGachas");
    shop.regular = refs("regularEventFeaturedGachas");
    shop.discounted = refs("discountedEventFeaturedGachas");
    for (engine::DataReader& line : r.OptList("streakRewards"))
        shop.streakRewards.push_back(ParseLine(line, false));
    return shop;
}

// Runs on the parsed records, when products can be looked up by id, and reports bad entries by
// position, such as "items[2]" for the third.
void LinkShop(ShopRecord& shop, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    auto check = [&](const char* field, const std::vector<std::string>& ids, bool featuredOnly) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto* p = registry.Find<PremiumProductRecord>(PremiumShopCatalogue::kType, ids[i]);
            const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
            if (!p)
                ctx.Error(where, "no product \"" + ids[i] + "\"");
            else if (featuredOnly && p->kind != Kind::FEATURED_GACHA)
                ctx.Error(where, "\"" + ids[i] + "\" is not a featured draw");
        }
    };
    check("items", shop.items, false);
    check("dailyFeaturedGachas", shop.daily, false);
    check("regularEventFeaturedGachas", shop.regular, false);
    // Only this list demands featured draws, because the shop keeps these offers as
    // FeaturedGachaPremiumItem pointers.
    check("discountedEventFeaturedGachas", shop.discounted, true);
}

// The kind decides the concrete class, which matters later: GrantCashProduct compares the exact
// type to choose between opening a draw and granting the items.
std::unique_ptr<PremiumItem> MakeProduct(const PremiumProductRecord& p, const ItemCatalogue& catalogue,
                                         const engine::DataRegistry& registry) {
    std::unique_ptr<PremiumItem> item;
    switch (p.kind) {
        case Kind::PRODUCT:
            item = std::make_unique<PremiumItem>();
            break;
        case Kind::GACHA:
            item = std::make_unique<GachaPremiumItem>();
            break;
        case Kind::FEATURED_GACHA: {
            // Filled through its own type before the move, since the base pointer cannot reach
            // these fields.
            auto featured = std::make_unique<FeaturedGachaPremiumItem>();
            featured->featuredItem = catalogue.Find(p.featuredItem);
            featured->minCount = p.minCount;
            featured->maxCount = p.maxCount;
            featured->featuredImage = p.featuredImage;
            featured->bgSprite = p.bgSprite;
            item = std::move(featured);
            break;
        }
        case Kind::DAILY_GACHA:
            item = std::make_unique<DailyGachaPremiumItem>();
            break;
    }
    // Matches every draw kind, as the featured and daily classes derive from this one, so their
    // common fields are copied in one place.
    if (auto* gacha = dynamic_cast<GachaPremiumItem*>(item.get())) {
        for (const auto& drop : p.remoteItemDrops)
            gacha->remoteItemDrops.push_back(
                {ItemAmountPair(catalogue.Find(drop.item), drop.amount), drop.remoteKey});
        gacha->closedBot = p.closedBot;
        gacha->closedTop = p.closedTop;
        gacha->openGacha = p.openGacha;
        gacha->particlesStart = p.particlesStart;
        gacha->particlesOpen = p.particlesOpen;
    }
    item->id = p.id;
    item->productName = p.productName;
    item->term = p.term;
    item->icon = p.icon;
    for (const auto& line : p.items)
        item->items.push_back(ItemAmountPair::Make(catalogue.Find(line.item), line.amount));
    // With no price purchaseCost stays null, which the shop button shows as "FREE" and CanBuyItem
    // accepts.
    if (p.cost.item >= 0)
        item->purchaseCost = ItemAmountPair::Make(catalogue.Find(p.cost.item), p.cost.amount);
    item->maxPurchase = p.maxPurchase;
    item->isCashItem = p.isCashItem;
    item->productID = p.productID;
    item->remoteKey = p.remoteKey;
    item->remoteDurationKey = p.remoteDurationKey;
    item->stockKey = p.stockKey;
    item->premiumShopChance = p.premiumShopChance;
    item->premiumShopButton = p.button;
    if (p.banner) item->bannerData = MakeBanner(*p.banner, registry);
    return item;
}

}  // namespace

void PremiumShopCatalogue::Register(engine::DataRegistry& registry) {
    // Both types read the same file: this one makes a record of each entry under "products", the
    // next a single record of the file's shop settings and lists.
    registry.RegisterType<PremiumProductRecord>(kType, "premium_shop.json", "products", ParseProduct);
    registry.RegisterFileType<ShopRecord>(kShopType, "premium_shop.json", kShopId, ParseShop, LinkShop);
}

// Destroys the products, so pointers from Find or copied out of the lists dangle afterwards. Take
// calls this first, and whoever holds such pointers must fetch them again.
void PremiumShopCatalogue::Clear() {
    products.clear();
    items.clear();
    dailyFeaturedGachas.clear();
    regularEventFeaturedGachas.clear();
    discountedEventFeaturedGachas.clear();
    streakRewards.clear();
    featuredGachaResetTime = 24.0;
}

// Null for an unknown id; with a repeated id the first product wins.
PremiumItem* PremiumShopCatalogue::Find(const std::string& id) const {
    for (const auto& p : products)
        if (p->id == id) return p.get();
    return nullptr;
}

bool PremiumShopCatalogue::Take(const engine::DataRegistry& registry, const ItemCatalogue& catalogue) {
    // Emptied before the checks, so a failed Take leaves an empty catalogue, not the previous one.
    Clear();
    const auto* shop = registry.Find<ShopRecord>(kShopType, kShopId);
    if (!registry.Loaded() || !shop) return false;
    // All products are built before any list, because the lists are resolved through Find. The
    // objects sit behind unique_ptr, so the growing vector does not move them.
    for (const auto* record : registry.All<PremiumProductRecord>(kType))
        products.push_back(MakeProduct(*record, catalogue, registry));
    // Keeps the file's order and repeats, on which the shop's stored pick indexes depend. An id
    // without a product is skipped and the later ones move up a place.
    auto list = [this](const std::vector<std::string>& ids) {
        std::vector<PremiumItem*> out;
        for (const auto& id : ids)
            if (PremiumItem* p = Find(id)) out.push_back(p);
        return out;
    };
    items = list(shop->items);
    dailyFeaturedGachas = list(shop->daily);
    regularEventFeaturedGachas = list(shop->regular);
    // The cast gives the pointer type this list needs and drops a product of any other kind.
    for (PremiumItem* p : list(shop->discounted))
        if (auto* featured = dynamic_cast<FeaturedGachaPremiumItem*>(p))
            discountedEventFeaturedGachas.push_back(featured);
    for (const auto& line : shop->streakRewards)
        streakRewards.push_back(ItemAmountPair::Make(catalogue.Find(line.item), line.amount));
    featuredGachaResetTime = shop->featuredGachaResetTime;
    return true;
}
