/*
 * Builds the desktop store's product list from a JSON file and answers each purchase with a fixed,
 * successful plan. An unusable or absent file gives every requested id a default price, while a
 * readable list is filtered down to the requested ids.
 */
#include "platform/DesktopPurchases.h"

#include <algorithm>

#include "engine/util/Log.h"
#include "platform/JsonRecord.h"

namespace platform {

std::vector<Purchases::Product> DesktopPurchases::Catalogue(const std::vector<std::string>& ids) {
    std::vector<Product> listed;
    auto text = folder_.ReadAllText(kCatalogueFile);
    std::optional<nlohmann::json> parsed;
    if (text) parsed = ParseJson(*text, kCatalogueFile);
    if (text && (!parsed || !parsed->is_array()))
        engine::Log::Error(std::string("Purchases: ") + kCatalogueFile +
                           " is not a list of products; using $0.99");
    if (!parsed || !parsed->is_array()) {
        for (auto& id : ids) listed.push_back({id, "$0.99", {99, 2}, "USD", id, true});
        return listed;
    }
    // A list that parses decides what is sold: a requested id without an entry is left out, not
    // given the default price.
    for (const auto& e : *parsed) {
        JsonReader r(e, kCatalogueFile);
        std::string id = r.GetString("id");
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
        auto price = DecimalAmount::Parse(r.GetString("price", "0.99"));
        if (!price) {
            engine::Log::Error(std::string("Purchases: ") + kCatalogueFile + " has a bad price for " + id);
            continue;
        }
        // The fallback label puts a dollar sign before the price, even when the entry names
        // another currency.
        listed.push_back({id, r.GetString("priceString", "$" + price->ToString()), *price,
                          r.GetString("currency", "USD"), r.GetString("title", id),
                          r.GetBool("available", true)});
    }
    return listed;
}

Purchases::PurchasePlan DesktopPurchases::PlanPurchase(const Product& product) {
    engine::Log::Info("Purchases: desktop purchase of " + product.id + " (no payment is taken)");
    return {true, FailureReason::Unknown, 1.0, ""};
}

}  // namespace platform
