/*
 * Covers a premium offer from its stock count to the opening on screen. An offer finds the jar
 * among its items, joins the jar's random loot with fixed coins and gems and any featured or
 * remote items, and gets one list of pairs. OpenGacha draws that list once and passes it to both
 * the purchase and the display, so the player sees exactly what was bought.
 */
#include "economy/PremiumItem.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "core/events/ProgressEvents.h"
#include "core/items/InventoryItem.h"
#include "core/save/DataManager.h"
#include "economy/GachaMenu.h"
#include "economy/LootJar.h"
#include "economy/PremiumShop.h"
#include "economy/RewardMenu.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"

namespace {
// True for an empty string too. The unsigned char parameter matters, as std::isspace is undefined
// for negative values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

bool PremiumItem::IsActive() const {
    return RemoteConfigManager::IsActive(remoteKey);
}

std::string PremiumItem::GetLocalizedName() const {
    if (IsBlank(term)) return productName;
    const auto text = platform::Platform::Localization().Find(term);
    return text && !text->empty() ? *text : productName;
}

// A maxPurchase of 3 with 1 bought leaves 2; a count above the maximum gives 0, not a negative
// stock.
int PremiumItem::GetAvailableStock() const {
    return std::max(0, maxPurchase - DataManager::GetFeaturedGachaPurchaseCount(stockKey));
}

void PremiumItem::SetPurchaseCount() const {
    // An offer without a purchase limit keeps no count in the save data.
    if (maxPurchase <= 0) return;
    DataManager::SetFeaturedGachaPurchaseCount(DataManager::GetFeaturedGachaPurchaseCount(stockKey) + 1,
                                               stockKey);
}

LootJar* GachaPremiumItem::GetLootJar() const {
    // The typeid test wants a LootJar exactly, so an item of a class derived from it would be
    // passed over. The first match wins.
    for (const auto& pair : items)
        if (pair && pair->inventoryItem && typeid(*pair->inventoryItem) == typeid(LootJar))
            return static_cast<LootJar*>(pair->inventoryItem);
    return nullptr;
}

std::vector<ItemAmountPair::Ptr> GachaPremiumItem::AddActiveRemoteItems(
    const std::vector<ItemAmountPair::Ptr>& loots) const {
    std::vector<ItemAmountPair::Ptr> out = loots;
    for (const RemoteItemDrop& drop : remoteItemDrops)
        if (drop.IsActive()) out.push_back(std::make_shared<ItemAmountPair>(drop.itemAmountPair));
    // The added pairs are new copies, so a caller that changes an amount leaves the offer's own
    // drops as they were.
    return out;
}

std::vector<ItemAmountPair::Ptr> GachaPremiumItem::GetRandomLoots() const {
    std::vector<ItemAmountPair::Ptr> loots = AddActiveRemoteItems({});
    LootJar* jar = GetLootJar();
    if (!jar) return loots;
    if (jar->goldCount > 0) loots.push_back(jar->GetGold());
    if (jar->gemCount > 0) loots.push_back(jar->GetGem());
    return ItemAmountPair::ExtendItems(loots, jar->GetLoots(0, 0, 0));
}

ItemAmountPair::Ptr FeaturedGachaPremiumItem::GetFeaturedItem() const {
    if (!featuredItem) return nullptr;
    // The upper bound is excluded, hence the + 1: a range of 2 to 4 can give 2, 3 or 4.
    return ItemAmountPair::Make(featuredItem, engine::Random::Range(minCount, maxCount + 1));
}

std::vector<ItemAmountPair::Ptr> FeaturedGachaPremiumItem::GetRandomLootsWFeatured() const {
    std::vector<ItemAmountPair::Ptr> loots;
    int tokenDecrease = 0;
    if (ItemAmountPair::Ptr featured = GetFeaturedItem()) {
        loots.push_back(featured);
        // Featured tokens take the place of the jar's token draws: 2 featured tokens leave 3 of 5
        // draws. A featured item of another currency takes none away.
        if (featured->inventoryItem->currencyType == InventoryItem::CurrencyType::TANSAN)
            tokenDecrease = featured->amount;
    }
    LootJar* jar = GetLootJar();
    if (!jar) return loots;
    loots = ItemAmountPair::ExtendItems(loots, jar->GetLoots(tokenDecrease, 0, 0));
    if (jar->goldCount > 0) loots.push_back(jar->GetGold());
    if (jar->gemCount > 0) loots.push_back(jar->GetGem());
    return loots;
}

void FeaturedGachaPremiumItem::OpenGacha() {
    Analytics::OpenLootBox(productName);
    ProgressEvents::ReportAchievement(AchievementEvent::OPEN_GATCHA, 1, false);
    engine::Log::Info("OPENNING GACHA");
    const std::vector<ItemAmountPair::Ptr> loots = GetRandomLootsWFeatured();
    PremiumShop::BuyItems(loots, purchaseCost);
    SetPurchaseCount();
    ShowOpening(loots, false);
}

// Without a GachaMenu in the scene the same loots go to the RewardMenu, where isDaily selects the
// streak option. Initialize comes before the items are added.
void GachaPremiumItem::ShowOpening(const std::vector<ItemAmountPair::Ptr>& loots, bool isDaily) const {
    if (GachaMenu::instance) {
        GachaMenu::instance->Show(loots, closedBot, closedTop, openGacha, particlesStart, particlesOpen,
                                  isDaily);
        return;
    }
    RewardMenu::Initialize();
    for (const auto& loot : loots) RewardMenu::AddItem(loot);
    RewardMenu::Show(isDaily ? RewardMenu::RewardAdditionalOption::GACHA_STREAK
                             : RewardMenu::RewardAdditionalOption::DEFAULT);
}
