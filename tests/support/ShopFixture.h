/*
 * Builds a small shop on top of the base fixture's clean engine. SetUp creates the inventory and
 * the products, and MakeShop then puts them on sale, so a test can still alter a product in
 * between. The scene's components hold raw pointers into the catalogue, the jar and the product
 * list, which belong to the fixture. That is sound because the base TearDown resets the engine
 * before the fixture's members are destroyed.
 */
#pragma once
// A premium shop over the found catalogue: a gem pack of two gem lines for money, a coin pack and
// an energy refill for gems, two daily featured gem offers on the default stock key and a featured
// draw for money, with the inventory, the shop model and the purchase adapter in the scene.
#include <memory>
#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/items/Inventory.h"
#include "economy/LootJar.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "platform/FakePurchases.h"
#include "platform/Platform.h"
#include "services/Purchaser.h"
#include "support/FoundFixture.h"

class ShopFixture : public FoundFixture {
protected:
    void SetUp() override {
        // Must run first: it resets the engine, and the inventory object below has to be created
        // after that.
        FoundFixture::SetUp();
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        jar.name = "Featured Loot Jar";
        jar.tokens.dropRates = {{catalogue.token, 1, 10, -1, ""}};
        jar.tokenCount = 2;
        jar.goldCount = 50;

        // The same item appears on two lines on purpose, 100 and 20, so code that handles lines
        // one by one can be told apart from code that adds them up to 120.
        gemPack = Product<PremiumItem>("gem_pack", {{catalogue.gems, 100}, {catalogue.gems, 20}});
        gemPack->isCashItem = true;
        gemPack->productID = "test.gems";
        gemPack->maxPurchase = 0;
        coinPack = Product<PremiumItem>("coin_pack", {{catalogue.coins, 500}});
        coinPack->purchaseCost = ItemAmountPair::Make(catalogue.gems, 20);
        refill = Product<PremiumItem>("refill", {{catalogue.energy, 20}});
        refill->purchaseCost = ItemAmountPair::Make(catalogue.gems, 10);
        refill->maxPurchase = 0;
        dailyA = Product<PremiumItem>("daily_a", {{catalogue.gems, 60}});
        dailyA->premiumShopChance = 3;
        dailyB = Product<PremiumItem>("daily_b", {{catalogue.gems, 150}});
        // The product line points at the fixture's own `jar`. `jar` is declared before `products`,
        // so it is destroyed after them.
        draw = Product<FeaturedGachaPremiumItem>("draw", {{&jar, 1}});
        draw->isCashItem = true;
        draw->productID = "test.draw";
        draw->featuredItem = catalogue.orb;
        draw->maxPurchase = 0;
        regular = Product<PremiumItem>("regular", {{catalogue.orb, 5}});
        // Its own key keeps this offer's stock apart from the daily ones, which stay on the
        // default key.
        regular->stockKey = "regular_offer";
    }

    // Builds a product whose id doubles as its name, with one item line per pair. `products` keeps
    // ownership through the base type, while the caller gets the concrete T, so fields such as
    // `featuredItem` on the draw can be set without a cast.
    template <typename T>
    T* Product(const std::string& id, std::initializer_list<std::pair<InventoryItem*, int>> lines) {
        auto p = std::make_unique<T>();
        p->id = id;
        p->productName = id;
        for (auto [item, amount] : lines) p->items.push_back(ItemAmountPair::Make(item, amount));
        // Taken before the move, which leaves `p` null.
        T* raw = p.get();
        products.push_back(std::move(p));
        return raw;
    }

    // The shop model (and, with `purchaser`, the adapter) in the scene; a frame starts them.
    PremiumShop* MakeShop(bool purchaser = true) {
        auto* object = engine::GameObject::Create("Premium Shop");
        // Held inactive until the lists are filled, so the shop does not wake with empty ones.
        object->SetActive(false);
        shop = object->AddComponent<PremiumShop>();
        shop->items = {gemPack, coinPack, refill, draw};
        shop->dailyFeaturedGachas = {dailyA, dailyB};
        shop->regularEventFeaturedGachas = {regular};
        object->SetActive(true);
        // Without a purchaser `adapter` stays null.
        if (purchaser) adapter = engine::GameObject::Create("Purchaser")->AddComponent<Purchaser>();
        return shop;
    }
    static platform::FakePurchases& Purchases() {
        // Throws std::bad_cast unless the fake purchases are installed, which the base SetUp does.
        return dynamic_cast<platform::FakePurchases&>(platform::Platform::Purchases());
    }
    int Count(const InventoryItem* item) const { return inventory->GetItemCount(item); }
    // The queued rewards as text in queue order, for example "Gems x100" then "Gems x20" for two
    // separate gem entries. Reading them leaves the queue unchanged.
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (const auto& p : RewardMenu::items)
            out.push_back(p->inventoryItem->name + " x" + std::to_string(p->amount));
        return out;
    }

    FoundCatalogue catalogue;
    LootJar jar;
    std::vector<std::unique_ptr<PremiumItem>> products;
    Inventory* inventory = nullptr;
    PremiumShop* shop = nullptr;
    Purchaser* adapter = nullptr;
    // These have no initial value and are valid only after SetUp.
    PremiumItem *gemPack, *coinPack, *refill, *dailyA, *dailyB, *regular;
    FeaturedGachaPremiumItem* draw;
};
