#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/DropRateList.h"
#include "economy/PremiumItem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "services/Purchaser.h"

class StageInfo;

// The premium shop's model: the fixed catalogue, the featured offers of the shop day (a daily
// pick, a regular event pick, remote-switched discounted offers), their daily stock, the grants of
// coin and gem purchases, and the products of money purchases for the purchase adapter.
//
// The shop day starts when the daily pick is stored and ends featuredGachaResetTime hours after
// the midnight of that day (a clock set back before the pick also starts a new day). A persistent
// manager: the first one is kept across scenes; it rebuilds its lists at start and on every
// "Over World" load.
class PremiumShop : public engine::Component, public Purchaser::Shop {
public:
    static engine::FirstInstance<PremiumShop> instance;

    std::vector<FeaturedGachaPremiumItem*> discountedEventFeaturedGachas;
    std::vector<PremiumItem*> regularEventFeaturedGachas;
    std::vector<PremiumItem*> dailyFeaturedGachas;
    std::vector<PremiumItem*> items;
    PremiumItem* selectedDailyFeaturedGacha = nullptr;
    PremiumItem* selectedRegularEventFeaturedGacha = nullptr;
    double featuredGachaResetTime = 24.0;  // hours after the midnight that starts the shop day
    const StageInfo* requiredCompleteStage = nullptr;
    engine::Event<> tutorialEvent;  // after the tutorial's free draw

    const std::vector<PremiumItem*>& generatedItemsForSale() const { return generatedItemsForSale_; }
    const std::vector<PremiumItem*>& generatedFeaturedForSale() const { return generatedFeaturedForSale_; }
    // The gate stage's EASY level is completed.
    bool isUnlocked() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The new-day check and the rebuild of both lists.
    void SetItems();
    bool IsSameDay() const;
    // Builds (forceRefresh: rebuilds) the shop screen's rows when a screen exists, and redraws a
    // shown one.
    void OnInitialized(bool forceRefresh);

    // Spends exactly the cost (when it has an item), then grants every pair and runs its
    // purchase script. Checks nothing: the callers check what the player can afford.
    static void BuyItems(const std::vector<ItemAmountPair::Ptr>& loots, const ItemAmountPair::Ptr& cost);
    // A money purchase through the adapter; `onPurchaseEvent` (ending with `owner`) hears its end.
    // Refused with a toast while the adapter is not ready.
    static void BuyCashItem(const std::string& productId,
                            Purchaser::OnPurchaseEvent::Handler onPurchaseEvent = {},
                            const engine::Object* owner = nullptr);
    PremiumItem* GetCashItem(const std::string& productId) const;
    static std::string GetProductFormattedPrice(const std::string& productId);

    void TutorialDailyGacha();
    void CheckTutorialEvent();

    static GenericDropRateList<PremiumItem> GenerateRatedFeatured(const std::vector<PremiumItem*>& list);
    int GetDailyFeaturedItemIndex(const PremiumItem* item) const;
    int GetRegularFeaturedItemIndex(const PremiumItem* item) const;

    // Testing aids, no flow calls them.
    void ResetFeaturedGachas();
    void MoveGachaDate();

    // Purchaser::Shop.
    std::vector<std::string> CashProductIds() const override;
    bool GrantCashProduct(const std::string& productId) override;
    void OnStoreReady() override;

private:
    void ZeroFeaturedCounters() const;
    // Active discounted offers (or else the regular pick), then the daily pick.
    void BuildFeaturedForSale();
    // The stored pick when it still holds, else a new weighted pick (stored, its counter zeroed).
    PremiumItem* Pick(const std::vector<PremiumItem*>& list, int storedIndex, void (*save)(int));

    std::vector<PremiumItem*> generatedItemsForSale_;
    std::vector<PremiumItem*> generatedFeaturedForSale_;
    std::uint64_t tutorialConfirm_ = 0;
    std::uint64_t sceneLoadedId_ = 0;
};
