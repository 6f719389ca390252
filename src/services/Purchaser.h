#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "platform/Purchases.h"

// The adapter between the premium shop and the platform's purchase service. It registers the
// shop's money products, starts purchases, and keeps each reported purchase pending until the game
// has granted it: one purchase a frame, then confirmed to the store on the next frame.
//
// A grant and the record that its transaction was granted are written in the same frame, which the
// store commits as one; the confirmation comes a frame later. So a crash anywhere grants a
// purchase once: before the commit nothing was granted and the store delivers it again; after it,
// the delivered-again purchase finds its record and is only confirmed.
//
// A persistent manager: the first one is kept across scenes, later copies destroy themselves.
class Purchaser : public engine::Component {
public:
    // (productId, isSuccess), once for each finished or failed purchase.
    using OnPurchaseEvent = engine::Event<const std::string&, bool>;

    // What the adapter asks of the shop; the premium shop fills it while it lives.
    class Shop {
    public:
        virtual ~Shop() = default;
        // The store ids of every money product, in registration order.
        virtual std::vector<std::string> CashProductIds() const = 0;
        // Grants the product of that id and shows what it gave; false when no product has it.
        virtual bool GrantCashProduct(const std::string& productId) = 0;
        // The store is ready: the shop redraws with prices.
        virtual void OnStoreReady() = 0;
    };
    struct PendingProduct {
        platform::Purchases::Product product;
        platform::Purchases::Purchase purchase;
        bool granted = false;  // granted this run; confirmed at the next step
    };

    // "PURCHASEGRANTED" + transaction id: granted, not yet confirmed to the store.
    static constexpr const char* GRANTED_KEY = "PURCHASEGRANTED";

    static engine::FirstInstance<Purchaser> instance;
    static bool failedToInitialize;
    static platform::Purchases::InitFailureReason failureReason;
    // Callbacks end with their owners (Add with the owner's LifeToken).
    static OnPurchaseEvent onPurchaseHandler;

    // Reported and not yet confirmed, oldest first.
    std::vector<PendingProduct> pendingProducts;
    // Purchases no product of the shop matches: reported once, left unconfirmed with the store.
    std::vector<PendingProduct> setAside;

    static void SetShop(engine::Component* owner, Shop* shop);
    static Shop* CurrentShop();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static bool IsInitialized();
    void InitializePurchasing();
    void BuyProduct(const std::string& productId);
    // The store's local price text; "" and a toast when the store does not list the product.
    std::string GetFormattedLocalPrice(const std::string& productId);

    // The service's listener.
    void OnInitializeFailed(platform::Purchases::InitFailureReason reason);
    platform::Purchases::ProcessResult ProcessPurchase(const platform::Purchases::Product& product,
                                                       const platform::Purchases::Purchase& purchase);
    void OnPurchaseFailed(const platform::Purchases::Product& product,
                          platform::Purchases::FailureReason reason);
    void OnInitialized();

    // A receipt is the store's own for this purchase: it parses and names the transaction and
    // the product. The desktop store signs nothing, so this is as far as a check can go here.
    static bool ValidateReceipt(const platform::Purchases::Purchase& purchase);

private:
    // One purchase: confirm the one granted last frame, or grant the next.
    void ProcessFirstPending();
    static std::string GrantedKey(const std::string& transactionId);

    bool initialized_ = false;
};
