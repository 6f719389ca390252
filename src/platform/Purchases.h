#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/MainThreadQueue.h"

namespace platform {

// An exact decimal amount (a price as the store states it): units x 10^-scale.
struct DecimalAmount {
    std::int64_t units = 0;
    int scale = 0;

    static std::optional<DecimalAmount> Parse(std::string_view text);  // "0.99", "120", "-1.5"
    std::string ToString() const;
    double ToDouble() const;
    bool operator==(const DecimalAmount&) const = default;
};

// The platform's in-app purchase service for consumable products. Purchases the game has not
// confirmed are kept in the data folder and delivered again after the next initialisation, so
// a purchase paid for is never lost to a crash or a quit. Listener calls come on later Pumps.
class Purchases {
public:
    struct Product {
        std::string id;
        std::string localizedPriceString;  // "$0.99"
        DecimalAmount localizedPrice;      // 0.99
        std::string isoCurrencyCode;       // "USD"
        std::string title;
        bool availableToPurchase = true;
    };
    struct Purchase {
        std::string productId;
        std::string transactionId;
        std::string receipt;  // JSON text from the store
        DateTime time;
    };
    enum class InitFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class FailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown,
    };
    enum class ProcessResult { Complete, Pending };
    struct Listener {
        std::function<void()> onInitialized;
        std::function<void(InitFailureReason)> onInitializeFailed;
        // Answer Pending to keep the purchase open until ConfirmPendingPurchase.
        std::function<ProcessResult(const Product&, const Purchase&)> processPurchase;
        std::function<void(const Product&, FailureReason)> onPurchaseFailed;
    };
    // Answers whether a receipt is genuine; a purchase whose receipt fails is reported as
    // SignatureInvalid and never delivered.
    using ReceiptValidator = std::function<bool(const Purchase&)>;

    static constexpr const char* kPendingFile = "purchases/pending.json";

    // `folder`: where unconfirmed purchases are kept (none: in memory only).
    explicit Purchases(std::optional<DataFolder> folder);
    virtual ~Purchases() = default;

    void Initialize(const std::vector<std::string>& consumableIds, Listener listener);
    bool IsInitialized() const { return initialized_; }
    // nullptr when the store does not list the product.
    const Product* FindProduct(const std::string& id) const;
    const std::vector<Product>& Products() const { return products_; }

    void InitiatePurchase(const std::string& productId);
    // Closes the oldest open purchase of the product; the store then forgets it.
    bool ConfirmPendingPurchase(const std::string& productId);
    const std::vector<Purchase>& PendingPurchases() const { return pending_; }

    void SetReceiptValidator(ReceiptValidator validator) { validator_ = std::move(validator); }
    void Pump(double dt) { queue_.Pump(dt); }

    static const char* FailureName(FailureReason reason);
    static const char* InitFailureName(InitFailureReason reason);

protected:
    struct InitPlan {
        bool ok = true;
        InitFailureReason reason = InitFailureReason::PurchasingUnavailable;
        double delaySeconds = 0.0;
        bool never = false;  // the store never answers (until CompleteInitialization)
    };
    struct PurchasePlan {
        bool ok = true;
        FailureReason reason = FailureReason::Unknown;
        double delaySeconds = 0.0;
        std::string receipt;  // empty: the store's own receipt
    };
    virtual InitPlan PlanInit() = 0;
    // The store's listing for the registered ids (ids it does not know are left out).
    virtual std::vector<Product> Catalogue(const std::vector<std::string>& ids) = 0;
    virtual PurchasePlan PlanPurchase(const Product& product) = 0;
    // Finishes a late initialisation (a store that answers when it is ready).
    void CompleteInitialization(const InitPlan& plan);

private:
    void LoadPending();
    void SavePending();
    void Deliver(const Purchase& purchase);
    void Fail(const std::string& productId, FailureReason reason);  // on a later pump
    void ReportFailure(const std::string& productId, FailureReason reason);
    static std::string MakeReceipt(const Purchase& p);
    static std::string NewTransactionId();

    std::optional<DataFolder> folder_;
    std::vector<std::string> ids_;
    std::vector<Product> products_;
    std::vector<Purchase> pending_;
    std::set<std::string> inFlight_;  // product ids being bought
    Listener listener_;
    ReceiptValidator validator_;
    bool initialized_ = false;
    bool initializing_ = false;
    MainThreadQueue queue_;
};

}  // namespace platform
