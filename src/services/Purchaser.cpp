/*
 * Carries money purchases from the platform's store to the shop and confirms them back. Awake
 * claims the instance and Start initialises the store with the shop's product ids and a set of
 * callbacks. Those callbacks fill pendingProducts, which Update works off from the front. The shop
 * is looked up afresh at each use, so purchases can arrive while there is none and wait for it.
 */
#include "services/Purchaser.h"

#include <algorithm>

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "platform/JsonRecord.h"
#include "platform/Platform.h"
#include "services/Analytics.h"
#include "ui/overlays/Notif.h"

using platform::Purchases;

engine::FirstInstance<Purchaser> Purchaser::instance;
bool Purchaser::failedToInitialize = false;
Purchases::InitFailureReason Purchaser::failureReason = Purchases::InitFailureReason::PurchasingUnavailable;
Purchaser::OnPurchaseEvent Purchaser::onPurchaseHandler;

namespace {

// The shop is a plain pointer that cannot tell when its object is gone, so the owning component is
// kept beside it as a Ref. CurrentShop gives out the pointer only while that Ref still holds.
struct ShopSlot {
    engine::Ref<engine::Component> owner;
    Purchaser::Shop* shop = nullptr;
};
ShopSlot& Slot() {
    static ShopSlot slot;
    return slot;
}

// The initialiser runs at load and registers a reset that puts these statics back to their
// starting values, drops the purchase callbacks and empties the shop slot.
const bool kResetRegistered = engine::StaticState::Register("Purchaser", [] {
    Purchaser::failedToInitialize = false;
    Purchaser::failureReason = Purchases::InitFailureReason::PurchasingUnavailable;
    Purchaser::onPurchaseHandler.Clear();
    Slot() = {};
});

bool SameTransaction(const Purchaser::PendingProduct& p, const std::string& transactionId) {
    return p.purchase.transactionId == transactionId;
}

}  // namespace

void Purchaser::SetShop(engine::Component* owner, Shop* shop) {
    // A null owner clears the slot whatever shop is passed with it.
    Slot() = {owner, owner ? shop : nullptr};
}

Purchaser::Shop* Purchaser::CurrentShop() {
    return Slot().owner ? Slot().shop : nullptr;
}

std::string Purchaser::GrantedKey(const std::string& transactionId) {
    return std::string(GRANTED_KEY) + transactionId;
}

void Purchaser::Awake() {
    instance.Keep(this);
}

void Purchaser::OnDestroy() {
    instance.Release(this);
}

void Purchaser::Start() {
    // Only the kept instance goes on, so a later copy does not set up the store again.
    if (instance.get() != this) return;
    // When the store is ready already, no initialisation callback will follow, so the shop is told
    // here.
    if (!IsInitialized())
        InitializePurchasing();
    else if (Shop* shop = CurrentShop())
        shop->OnStoreReady();
}

bool Purchaser::IsInitialized() {
    // Both sides must be ready: this component has had its callback and the service says so
    // itself. With no instance the answer is false.
    return instance && instance->initialized_ && platform::Platform::Purchases().IsInitialized();
}

bool Purchaser::ValidateReceipt(const Purchases::Purchase& purchase) {
    auto receipt = platform::ParseJson(purchase.receipt, "receipt");
    if (!receipt || !receipt->is_object()) return false;
    auto text = [&](const char* key) {
        auto it = receipt->find(key);
        return it != receipt->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // A missing or non-text field reads as "", so without the first test a receipt lacking its
    // transaction id would match a purchase whose id is empty.
    return !purchase.transactionId.empty() && text("TransactionID") == purchase.transactionId &&
           text("ProductId") == purchase.productId;
}

void Purchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    std::vector<std::string> ids;
    // The ids are those of the shop present at this moment; with no shop the list is empty.
    if (Shop* shop = CurrentShop()) ids = shop->CashProductIds();
    auto& store = platform::Platform::Purchases();
    store.SetReceiptValidator(&Purchaser::ValidateReceipt);
    // The service holds the callbacks and may outlive this component, so each one captures a Ref
    // and tests it instead of using a bare pointer.
    engine::Ref<Purchaser> self = this;
    Purchases::Listener listener;
    listener.onInitialized = [self] {
        if (self) self->OnInitialized();
    };
    listener.onInitializeFailed = [self](Purchases::InitFailureReason reason) {
        if (self) self->OnInitializeFailed(reason);
    };
    listener.processPurchase = [self](const Purchases::Product& product,
                                      const Purchases::Purchase& purchase) {
        // With the component gone the answer is still Pending, so a purchase nobody granted is not
        // taken as finished.
        return self ? self->ProcessPurchase(product, purchase) : Purchases::ProcessResult::Pending;
    };
    listener.onPurchaseFailed = [self](const Purchases::Product& product, Purchases::FailureReason reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    store.Initialize(ids, std::move(listener));
}

void Purchaser::BuyProduct(const std::string& productId) {
    if (!IsInitialized()) {
        engine::Log::Info("Not initialized");
        return;
    }
    auto& store = platform::Platform::Purchases();
    const Purchases::Product* product = store.FindProduct(productId);
    // An unknown or unavailable product ends here without an event. For the others the outcome
    // arrives later through ProcessPurchase or OnPurchaseFailed.
    if (!product || !product->availableToPurchase) return;
    engine::Log::Info("Purchasing " + productId);
    store.InitiatePurchase(productId);
}

std::string Purchaser::GetFormattedLocalPrice(const std::string& productId) {
    engine::Log::Info("Loading  product " + productId + " price");
    // Before initialisation the product counts as not found, which leads to the same toast and
    // empty text as an unknown id.
    const Purchases::Product* product =
        IsInitialized() ? platform::Platform::Purchases().FindProduct(productId) : nullptr;
    if (product && product->availableToPurchase) {
        engine::Log::Info("Price loaded: " + product->localizedPriceString);
        return product->localizedPriceString;
    }
    Notif::Show("Product price not found!", 1.0f);
    return "";
}

void Purchaser::OnInitialized() {
    failedToInitialize = false;
    // Set before the shop is told, because its redraw asks for prices and GetFormattedLocalPrice
    // needs IsInitialized to be true.
    initialized_ = true;
    // Purchases reported before stay: the list is only ever made once.
    if (Shop* shop = CurrentShop()) shop->OnStoreReady();
}

void Purchaser::OnInitializeFailed(Purchases::InitFailureReason reason) {
    failedToInitialize = true;
    failureReason = reason;
}

Purchases::ProcessResult Purchaser::ProcessPurchase(const Purchases::Product& product,
                                                    const Purchases::Purchase& purchase) {
    const std::string& txn = purchase.transactionId;
    auto known = [&](const std::vector<PendingProduct>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const PendingProduct& p) { return SameTransaction(p, txn); });
    };
    // The same transaction can be reported more than once; a second entry would be granted a
    // second time.
    if (known(pendingProducts) || known(setAside)) return Purchases::ProcessResult::Pending;
    engine::Log::Info("Purchase started, id " + product.id + " - will be pending.");
    // An entry that starts as granted goes straight to the confirming step of ProcessFirstPending
    // and does not reach the shop.
    const bool granted = DataManager::Store().HasKey(GrantedKey(txn));
    pendingProducts.push_back({product, purchase, granted});
    // One granted before a restart was reported then.
    if (!granted) Analytics::Purchase(product.id, product.localizedPrice, product.isoCurrencyCode);
    return Purchases::ProcessResult::Pending;
}

void Purchaser::OnPurchaseFailed(const Purchases::Product& product, Purchases::FailureReason reason) {
    onPurchaseHandler.Invoke(product.id, false);
    engine::Log::Info(std::string("Purchase failed! Error: ") + Purchases::FailureName(reason));
}

void Purchaser::Update() {
    if (instance.get() != this || !IsInitialized()) return;
    ProcessFirstPending();
}

// With A and B waiting, the first frame grants A, the second confirms A and grants B, and the
// third confirms B.
void Purchaser::ProcessFirstPending() {
    if (pendingProducts.empty()) return;
    // Granted on an earlier frame, whose writes the store has committed since: confirm it, then
    // go on to the next purchase in this frame.
    if (pendingProducts.front().granted) {
        // A copy, because the erase destroys the front entry while its ids are still needed.
        const PendingProduct done = pendingProducts.front();
        pendingProducts.erase(pendingProducts.begin());
        platform::Platform::Purchases().ConfirmPendingPurchase(done.product.id);
        // Removed only after the store has been told, since this record is what marks a purchase
        // delivered again as already granted.
        DataManager::Store().DeleteKey(GrantedKey(done.purchase.transactionId));
        if (pendingProducts.empty()) return;
    }
    Shop* shop = CurrentShop();
    if (!shop) return;  // the shop is not there yet: the purchase waits
    // This refers into the vector, so it holds only while no entry is added or removed. The id is
    // copied because it is used again after the erase below.
    PendingProduct& next = pendingProducts.front();
    const std::string id = next.product.id;
    engine::Log::Info("Processing item " + id);
    if (shop->GrantCashProduct(id)) {
        DataManager::Store().SetInt(GrantedKey(next.purchase.transactionId), 1);
        // The entry stays at the front, and the next frame takes the confirming branch for it.
        next.granted = true;
        onPurchaseHandler.Invoke(id, true);
        return;
    }
    engine::Log::Error("Purchaser: no product of the shop has the id " + id +
                       "; the purchase is set aside unconfirmed");
    // ProcessPurchase checks this list too, so a repeated report is ignored for the rest of the
    // run. The list is only in memory, so a purchase delivered again after a restart gets another
    // try.
    setAside.push_back(next);
    pendingProducts.erase(pendingProducts.begin());
    onPurchaseHandler.Invoke(id, false);
}
