#pragma once
#include "platform/Purchases.h"

namespace platform {

// The desktop store takes no payment: every purchase succeeds a second later. Prices come from
// store_catalogue.json in the data folder ([{"id": "...", "price": "0.99", "currency": "USD",
// "priceString": "$0.99", "title": "..."}]); without it every product sells at $0.99.
class DesktopPurchases : public Purchases {
public:
    static constexpr const char* kCatalogueFile = "store_catalogue.json";
    explicit DesktopPurchases(DataFolder folder) : Purchases(folder), folder_(std::move(folder)) {}

protected:
    InitPlan PlanInit() override { return {true, InitFailureReason::PurchasingUnavailable, 0.5, false}; }
    std::vector<Product> Catalogue(const std::vector<std::string>& ids) override;
    PurchasePlan PlanPurchase(const Product& product) override;

private:
    DataFolder folder_;
};

}  // namespace platform
