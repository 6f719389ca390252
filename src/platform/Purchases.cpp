/*
 * Turns exact decimal prices to and from text, and carries each purchase from request to
 * confirmation. The derived store decides outcomes through its Plan methods and Catalogue; results
 * are posted to one queue, so listeners hear of them from Pump. A successful purchase enters the
 * pending list and its file before delivery, and leaves when the game completes or confirms it or
 * its receipt is refused. Initialisation must succeed before a purchase can start, and it also
 * queues whatever the pending file held for delivery.
 */
#include "platform/Purchases.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/util/Log.h"
#include "platform/JsonRecord.h"
#include "platform/Platform.h"

namespace platform {

// Gathers all digits into one integer and counts those after the point: "-1.50" gives units -150,
// scale 2. Trailing zeros are kept, so "1.50" and "1.5" compare unequal. ".5" and "5." are
// accepted; empty text, a lone sign, a second point, spaces or an exponent give nullopt.
std::optional<DecimalAmount> DecimalAmount::Parse(std::string_view text) {
    DecimalAmount d;
    bool negative = false, digits = false, point = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        // Checked before the digit is added, so units * 10 + 9 still fits in 64 bits. The scale
        // stops at 18, and a further decimal is refused rather than rounded away.
        if (d.units > (INT64_MAX - 9) / 10 || d.scale >= 18) return std::nullopt;
        d.units = d.units * 10 + (c - '0');
        digits = true;
        if (point) ++d.scale;
    }
    if (!digits) return std::nullopt;
    if (negative) d.units = -d.units;
    return d;
}

// Pads with zeros until a digit stands before the point: units 5 at scale 2 grows from "5" to
// "005", then becomes "0.05". The sign goes on last so that the padding cannot land in front of
// it.
std::string DecimalAmount::ToString() const {
    std::string s = std::to_string(units < 0 ? -units : units);
    if (scale > 0) {
        while (static_cast<int>(s.size()) <= scale) s = "0" + s;
        s.insert(s.size() - static_cast<std::size_t>(scale), ".");
    }
    return (units < 0 ? "-" : "") + s;
}

// Reads the decimal text back, so 99 at scale 2 becomes the double for 0.99. Compare or store the
// amount itself where exactness matters.
double DecimalAmount::ToDouble() const {
    return std::stod(ToString());
}

const char* Purchases::FailureName(FailureReason reason) {
    switch (reason) {
        case FailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case FailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case FailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case FailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case FailureReason::UserCancelled:
            return "UserCancelled";
        case FailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case FailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case FailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new reason is left out.
    return "Unknown";
}

const char* Purchases::InitFailureName(InitFailureReason reason) {
    switch (reason) {
        case InitFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

Purchases::Purchases(std::optional<DataFolder> folder) : folder_(std::move(folder)) {
    LoadPending();
}

// Runs from the constructor, before there is a listener or catalogue, so it only fills the list;
// delivery waits for CompleteInitialization. A missing file means nothing is pending.
void Purchases::LoadPending() {
    pending_.clear();
    if (!folder_) return;
    auto text = folder_->ReadAllText(kPendingFile);
    if (!text) return;
    auto parsed = ParseJson(*text, kPendingFile);
    if (!parsed || !parsed->is_object() || !parsed->contains("purchases") ||
        !(*parsed)["purchases"].is_array()) {
        // Keep the file for a person to look at: it may hold paid purchases.
        std::string aside =
            "purchases/pending-unreadable-" + std::to_string(Clock::RealNow().ticks) + ".json";
        folder_->Rename(kPendingFile, aside);
        engine::Log::Error(std::string("Purchases: ") + kPendingFile + " is unreadable; moved to " + aside);
        return;
    }
    for (const auto& e : (*parsed)["purchases"]) {
        JsonReader r(e, kPendingFile);
        Purchase p{r.GetString("productId"), r.GetString("transactionId"), r.GetString("receipt"),
                   DateTime::FromTickText(r.GetString("time"))};
        // Delivery needs both ids: the product id finds the catalogue entry, and the transaction
        // id tells this purchase from the others.
        if (p.productId.empty() || p.transactionId.empty()) {
            engine::Log::Error(std::string("Purchases: an entry of ") + kPendingFile +
                               " has no product or transaction");
            continue;
        }
        pending_.push_back(std::move(p));
    }
    if (!pending_.empty())
        engine::Log::Info("Purchases: " + std::to_string(pending_.size()) +
                          " unconfirmed purchase(s) kept from before");
}

// Rewrites the whole file from the list, so it must follow every change to pending_. An empty list
// is written as an empty array, which LoadPending accepts. If the write fails, the purchases stay
// open in memory.
void Purchases::SavePending() {
    if (!folder_) return;
    OrderedJson list = OrderedJson::array();
    for (auto& p : pending_) {
        OrderedJson j;
        j["productId"] = p.productId;
        j["transactionId"] = p.transactionId;
        j["receipt"] = p.receipt;
        j["time"] = p.time.ToTickText();
        list.push_back(std::move(j));
    }
    OrderedJson root;
    root["purchases"] = std::move(list);
    if (!folder_->WriteAllText(kPendingFile, DumpJson(root)))
        engine::Log::Error("Purchases: cannot keep the unconfirmed purchases on disk");
}

// The newest listener replaces the old one even when initialisation is done or under way, and
// queued callbacks read listener_ when they run, so they reach the newest. The ids count only when
// a new attempt starts: a call during an attempt does not change them. After a failure the method
// may be called again.
void Purchases::Initialize(const std::vector<std::string>& consumableIds, Listener listener) {
    listener_ = std::move(listener);
    if (initialized_) {
        queue_.Post([this] {
            if (listener_.onInitialized) listener_.onInitialized();
        });
        return;
    }
    if (initializing_) return;
    ids_ = consumableIds;
    initializing_ = true;
    InitPlan plan = PlanInit();
    // With `never` set, initializing_ stays true and further calls start nothing until the derived
    // class calls CompleteInitialization.
    if (!plan.never) CompleteInitialization(plan);
}

void Purchases::CompleteInitialization(const InitPlan& plan) {
    queue_.Post(
        [this, plan] {
            // A second completion may already be queued; the first success wins, so the catalogue
            // is not replaced and pending purchases are not queued twice.
            if (initialized_) return;
            initializing_ = false;
            if (plan.ok) {
                products_ = Catalogue(ids_);
                if (products_.empty()) {
                    engine::Log::Error("Purchases: the store lists none of the products");
                    if (listener_.onInitializeFailed)
                        listener_.onInitializeFailed(InitFailureReason::NoProductsAvailable);
                    return;
                }
                initialized_ = true;
                engine::Log::Info("Purchases: initialised with " + std::to_string(products_.size()) +
                                  " product(s)");
                if (listener_.onInitialized) listener_.onInitialized();
                // Purchases paid for earlier and never confirmed come again, oldest first.
                for (auto& p : pending_) {
                    // The queued call owns a copy because pending_ may change before it runs.
                    // Deliver then looks the transaction up again and drops it if it was confirmed
                    // in between.
                    Purchase copy = p;
                    queue_.Post([this, copy] { Deliver(copy); });
                }
                return;
            }
            engine::Log::Error(std::string("Purchases: initialisation failed: ") +
                               InitFailureName(plan.reason));
            if (listener_.onInitializeFailed) listener_.onInitializeFailed(plan.reason);
        },
        plan.delaySeconds);
}

// The pointer leads into products_, which stays unchanged once initialisation has succeeded.
// Before that, the list is empty and the answer is nullptr.
const Purchases::Product* Purchases::FindProduct(const std::string& id) const {
    for (auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

void Purchases::ReportFailure(const std::string& productId, FailureReason reason) {
    const Product* known = FindProduct(productId);
    // The listener takes a Product by reference, so an unlisted id gets a bare one marked
    // unavailable, carrying just the id.
    Product product = known ? *known : Product{productId, "", {}, "", "", false};
    engine::Log::Warning("Purchases: purchase of " + productId + " failed: " + FailureName(reason));
    if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(product, reason);
}

// Posting keeps the failure callback from running inside InitiatePurchase, before its caller has
// returned.
void Purchases::Fail(const std::string& productId, FailureReason reason) {
    queue_.Post([this, productId, reason] { ReportFailure(productId, reason); });
}

void Purchases::InitiatePurchase(const std::string& productId) {
    if (!initialized_) return Fail(productId, FailureReason::PurchasingUnavailable);
    const Product* product = FindProduct(productId);
    if (!product || !product->availableToPurchase) return Fail(productId, FailureReason::ProductUnavailable);
    // Two sets cover the life of a purchase: inFlight_ until the store's answer, pending_ from
    // then until it is closed. A second tap on the same product is thus refused at either stage,
    // while other products can still be bought.
    bool open = inFlight_.count(productId) ||
                std::any_of(pending_.begin(), pending_.end(),
                            [&](const Purchase& p) { return p.productId == productId; });
    if (open) return Fail(productId, FailureReason::ExistingPurchasePending);
    inFlight_.insert(productId);
    // The outcome is settled here; the delay only postpones when it takes effect.
    PurchasePlan plan = PlanPurchase(*product);
    queue_.Post(
        [this, productId, plan] {
            // Cleared before any listener runs, so onPurchaseFailed may start a new attempt at
            // once.
            inFlight_.erase(productId);
            if (!plan.ok) {
                ReportFailure(productId, plan.reason);
                return;
            }
            // Built before its receipt because MakeReceipt reads the new transaction id and time.
            Purchase p{productId, NewTransactionId(), "", Clock::Now()};
            p.receipt = plan.receipt.empty() ? MakeReceipt(p) : plan.receipt;
            // On disk before the game hears of it: a crash from here on cannot lose the purchase.
            pending_.push_back(p);
            SavePending();
            Deliver(p);
        },
        plan.delaySeconds);
}

// Shared by new and kept purchases. The argument must not refer to an element of pending_, since
// its transaction id is still read while entries are being erased; both callers pass a copy.
void Purchases::Deliver(const Purchase& purchase) {
    auto still = std::find_if(pending_.begin(), pending_.end(),
                              [&](const Purchase& p) { return p.transactionId == purchase.transactionId; });
    if (still == pending_.end()) return;  // confirmed meanwhile
    const Product* product = FindProduct(purchase.productId);
    if (!product) {
        engine::Log::Warning("Purchases: kept purchase of " + purchase.productId +
                             " is not in the catalogue; it stays unconfirmed");
        return;
    }
    // Without a validator every receipt passes. A refused purchase is removed from the list and
    // file before the listener is told, so it does not come back at the next start.
    if (validator_ && !validator_(purchase)) {
        engine::Log::Error("Purchases: the receipt of a purchase of " + purchase.productId +
                           " failed validation");
        pending_.erase(still);
        SavePending();
        if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(*product, FailureReason::SignatureInvalid);
        return;
    }
    // With no handler the purchase stays pending rather than being consumed unseen.
    ProcessResult result =
        listener_.processPurchase ? listener_.processPurchase(*product, purchase) : ProcessResult::Pending;
    if (result == ProcessResult::Complete) {
        // Searched again by transaction, as the handler may have called ConfirmPendingPurchase
        // itself and invalidated `still`. In that case nothing is left to erase.
        std::erase_if(pending_, [&](const Purchase& p) { return p.transactionId == purchase.transactionId; });
        SavePending();
        Platform::Store().Checkpoint();  // the grant is a save that matters
    }
}

// The later half of a Pending answer, for a game that grants the product after processPurchase has
// returned. Entries are appended in order, so the first match is the oldest. Returns false,
// changing nothing, when none is open.
bool Purchases::ConfirmPendingPurchase(const std::string& productId) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Purchase& p) { return p.productId == productId; });
    if (it == pending_.end()) {
        engine::Log::Warning("Purchases: no open purchase of " + productId + " to confirm");
        return false;
    }
    pending_.erase(it);
    SavePending();
    Platform::Store().Checkpoint();  // granted: a save that matters
    return true;
}

std::string Purchases::MakeReceipt(const Purchase& p) {
    OrderedJson j;
    j["Store"] = "Desktop";
    j["TransactionID"] = p.transactionId;
    j["ProductId"] = p.productId;
    j["Time"] = p.time.ToTickText();
    return DumpJson(j);
}

// Makes "T" and 16 hex digits, four from the low 16 bits of each random draw, lowest digit first:
// a draw ending in 1a2b adds "b2a1". Pending purchases are told apart by this id alone.
std::string Purchases::NewTransactionId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id = "T";
    for (int i = 0; i < 4; ++i) {
        unsigned v = rd();
        for (int k = 0; k < 4; ++k) id += hex[(v >> (k * 4)) & 0xf];
    }
    return id;
}

}  // namespace platform
