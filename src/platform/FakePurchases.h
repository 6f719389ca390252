#pragma once
#include <deque>

#include "platform/Purchases.h"

namespace platform {

// Test double: initialisation succeeds, fails with a reason, or waits until FinishLate; the
// catalogue is set by the test (by default every id at $0.99); purchases take the next
// scripted outcome (by default success on the next pump).
class FakePurchases : public Purchases {
public:
    enum class InitScript { Succeed, Fail, Late };

    explicit FakePurchases(std::optional<DataFolder> folder = std::nullopt) : Purchases(std::move(folder)) {}

    void ScriptInit(InitScript script, InitFailureReason reason = InitFailureReason::PurchasingUnavailable) {
        init_ = script;
        reason_ = reason;
    }
    // A late initialisation answers now (on the next pump).
    void FinishLate(bool ok = true, InitFailureReason reason = InitFailureReason::PurchasingUnavailable) {
        CompleteInitialization({ok, reason, 0.0, false});
    }
    void SetCatalogue(std::vector<Product> products) { catalogue_ = std::move(products); }
    void ScriptPurchase(bool ok, FailureReason reason = FailureReason::Unknown,
                        const std::string& receipt = "") {
        purchases_.push_back({ok, reason, 0.0, receipt});
    }
    const std::vector<std::string>& PurchaseRequests() const { return requests_; }

protected:
    InitPlan PlanInit() override {
        return {init_ == InitScript::Succeed, reason_, 0.0, init_ == InitScript::Late};
    }
    std::vector<Product> Catalogue(const std::vector<std::string>& ids) override {
        if (catalogue_) return *catalogue_;
        std::vector<Product> out;
        for (auto& id : ids) out.push_back({id, "$0.99", {99, 2}, "USD", id, true});
        return out;
    }
    PurchasePlan PlanPurchase(const Product& product) override {
        requests_.push_back(product.id);
        if (purchases_.empty()) return {};
        auto p = purchases_.front();
        purchases_.pop_front();
        return p;
    }

private:
    InitScript init_ = InitScript::Succeed;
    InitFailureReason reason_ = InitFailureReason::PurchasingUnavailable;
    std::optional<std::vector<Product>> catalogue_;
    std::deque<PurchasePlan> purchases_;
    std::vector<std::string> requests_;
};

}  // namespace platform
