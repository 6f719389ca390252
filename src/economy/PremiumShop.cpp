/*
 * Chooses each shop day's featured offers, keeps the two for-sale lists and carries out purchases.
 * SetItems, run at start and on each hub load, settles the picks stored through DataManager and
 * rebuilds the lists, which OnInitialized hands to the shop screen. A coin or gem purchase goes
 * straight through BuyItems. A money purchase starts in BuyCashItem, which passes it to Purchaser;
 * GrantCashProduct then finds the product by its store id and grants it.
 */
#include "economy/PremiumShop.h"

#include <typeinfo>

#include "core/events/ProgressEvents.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"
#include "economy/PremiumShopButton.h"
#include "economy/PremiumShopMenu.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/OverworldBanner.h"
#include "hub/StageInfo.h"
#include "services/NotificationManager.h"
#include "ui/overlays/Notif.h"

engine::FirstInstance<PremiumShop> PremiumShop::instance;

namespace {
constexpr float kToastSeconds = 1.0f;

// Compares pointers, so an item listed twice gives its first position; an absent or unlisted one
// gives -1.
int IndexOf(const std::vector<PremiumItem*>& list, const PremiumItem* item) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == item) return static_cast<int>(i);
    return -1;
}
}  // namespace

// With no gate stage set the shop counts as locked.
bool PremiumShop::isUnlocked() const {
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

void PremiumShop::Awake() {
    // A second shop stops here and never becomes the Purchaser's shop; Start and OnDestroy make
    // the same test, so only the kept one subscribes and releases.
    if (!instance.Keep(this)) return;
    Purchaser::SetShop(this, this);
}

void PremiumShop::OnDestroy() {
    if (instance.get() != this) return;
    engine::SceneManager::sceneLoaded.Remove(sceneLoadedId_);
    instance.Release(this);
}

void PremiumShop::Start() {
    if (instance.get() != this) return;
    if (isUnlocked()) NotificationManager::CreateDailyLootBoxRepeat();
    engine::Ref<PremiumShop> self = this;
    // The id is kept for OnDestroy to unsubscribe with, and the handler tests its Ref before
    // touching the shop.
    sceneLoadedId_ = engine::SceneManager::sceneLoaded.Add(
        [self](engine::Scene scene, engine::LoadSceneMode) {
            if (self && scene.name() == GlobalConstants::SCENE_NAME_OVERWORLD) self->SetItems();
        },
        this, LifeToken());
    // Fills the lists at once instead of waiting for the next hub load.
    SetItems();
}

// The end of the day is counted from the midnight before the pick. With a reset time of 5, a pick
// on Monday at 03:00 holds until Monday 05:00; one at 08:00 finds 05:00 already past, so a day is
// added and it holds until Tuesday 05:00. With 24 it ends at the next midnight. Both ends are
// inclusive.
bool PremiumShop::IsSameDay() const {
    const platform::DateTime last = DataManager::GetLastFeaturedGachaTime();
    platform::DateTime reset = last.Date().AddHours(featuredGachaResetTime);
    if (reset < last) reset = reset.AddDays(1);
    const platform::DateTime now = platform::Clock::Now();
    return last <= now && now <= reset;
}

// Offers sharing a stockKey just write the same zero again. The discounted list needs its own loop
// because its element type differs.
void PremiumShop::ZeroFeaturedCounters() const {
    for (const auto* list : {&dailyFeaturedGachas, &regularEventFeaturedGachas})
        for (const PremiumItem* item : *list)
            if (item) DataManager::SetFeaturedGachaPurchaseCount(0, item->stockKey);
    for (const PremiumItem* item : discountedEventFeaturedGachas)
        if (item) DataManager::SetFeaturedGachaPurchaseCount(0, item->stockKey);
}

// A stored index is kept only while the day lasts and it still fits the list. It is a position,
// not an id, so reordering the list in the data changes which product a stored pick means.
PremiumItem* PremiumShop::Pick(const std::vector<PremiumItem*>& list, int index, void (*save)(int)) {
    // A negative index other than -1 can only come from a damaged file: it holds no pick either.
    if (index < 0 || !IsSameDay() || index >= static_cast<int>(list.size())) {
        // Drawn from a generator of its own, seeded by the moment, so that opening the hub does not
        // move the engine's random sequence that the fights play from.
        const std::uint64_t salt = save == &DataManager::SaveCurrentFeaturedGacha ? 1 : 2;
        // The salt separates the daily and the regular draw, which can fall on the same clock tick
        // and would otherwise share a seed. The unsigned arithmetic wraps by design.
        std::uint64_t seed =
            static_cast<std::uint64_t>(platform::Clock::Now().ticks) + 0x9E3779B97F4A7C15ull * salt;
        // These steps spread the few bits that differ between close moments over the whole value,
        // since only its low 32 bits reach the generator.
        seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ull;
        seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBull;
        engine::XorShiftRandomSource random(static_cast<std::uint32_t>(seed ^ (seed >> 31)));
        if (PremiumItem* drawn = GenerateRatedFeatured(list).GetRandomDrop(random)) {
            index = IndexOf(list, drawn);
            save(index);
            // A fresh pick starts with its full stock, even if its counter was used earlier.
            DataManager::SetFeaturedGachaPurchaseCount(0, drawn->stockKey);
        } else {
            // Nothing could be drawn: no index is saved, so the next call tries again.
            index = -1;
        }
    }
    // The range is tested again because a failed draw leaves -1 here.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

void PremiumShop::SetItems() {
    if (!IsSameDay()) {
        // Clearing the stored index makes Pick draw a new daily offer below, whatever its own day
        // test then says.
        DataManager::SaveCurrentFeaturedGacha(-1);
        engine::Log::Info("Resetting stock count...");
        // Pick zeroes only the counter of an offer it draws, so the discounted offers and a
        // regular pick that carries over need this reset.
        ZeroFeaturedCounters();
    }
    generatedItemsForSale_ = items;
    selectedDailyFeaturedGacha = Pick(dailyFeaturedGachas, DataManager::GetFeaturedGachaIndex(),
                                      &DataManager::SaveCurrentFeaturedGacha);
    // Its day test reads the daily pick's time, just renewed: the regular pick carries over.
    selectedRegularEventFeaturedGacha =
        Pick(regularEventFeaturedGachas, DataManager::GetRegularFeaturedGachaIndex(),
             &DataManager::SaveCurrentRegularFeaturedGacha);
    // Must follow both picks, since it reads the two selected pointers.
    BuildFeaturedForSale();
    if (OverworldBannerMenu::instance) OverworldBannerMenu::instance->Reload();
}

// Any active discounted offer displaces the regular pick. Two active discounts and a daily pick
// give three entries; with no discount the list is the regular pick, then the daily one.
void PremiumShop::BuildFeaturedForSale() {
    generatedFeaturedForSale_.clear();
    for (FeaturedGachaPremiumItem* item : discountedEventFeaturedGachas)
        if (item && item->IsActive()) generatedFeaturedForSale_.push_back(item);
    if (generatedFeaturedForSale_.empty() && selectedRegularEventFeaturedGacha)
        generatedFeaturedForSale_.push_back(selectedRegularEventFeaturedGacha);
    if (selectedDailyFeaturedGacha) generatedFeaturedForSale_.push_back(selectedDailyFeaturedGacha);
}

void PremiumShop::OnInitialized(bool forceRefresh) {
    PremiumShopMenu* menu = PremiumShopMenu::instance.get();
    if (!menu) return;
    // Old rows go before Init adds the new ones.
    if (forceRefresh) menu->RemoveEntries();
    menu->Init(generatedItemsForSale_, generatedFeaturedForSale_);
    if (menu->IsShowing()) {
        PremiumShopMenu::CloseMenu();
        PremiumShopMenu::ShowMenu();
    }
}

// A null cost, or one without an item, charges nothing; money purchases are granted this way.
void PremiumShop::BuyItems(const std::vector<ItemAmountPair::Ptr>& loots, const ItemAmountPair::Ptr& cost) {
    Inventory* inventory = Inventory::instance.get();
    // Tested before the charge, so without an inventory nothing is taken and nothing is given.
    if (!inventory) {
        engine::Log::Error("PremiumShop: no inventory to grant the purchase into");
        return;
    }
    if (cost && cost->inventoryItem) inventory->AddItem(cost->inventoryItem, -cost->amount, false, true);
    for (const auto& pair : loots) {
        if (!pair || !pair->inventoryItem) continue;
        inventory->AddItem(pair->inventoryItem, pair->amount, false, true);
        // Runs after the item is added, so its script already finds it in the inventory.
        pair->inventoryItem->OnPurchase(pair->amount);
    }
}

void PremiumShop::BuyCashItem(const std::string& productId,
                              Purchaser::OnPurchaseEvent::Handler onPurchaseEvent,
                              const engine::Object* owner) {
    if (!Purchaser::instance || !Purchaser::IsInitialized()) {
        Notif::Show(Purchaser::failedToInitialize ? "Error: Please check internet connection."
                                                  : "Loading product info",
                    kToastSeconds);
        // The handler is not registered for a refused purchase, so it hears nothing of it; the
        // toast is the only answer.
        return;
    }
    // Subscribed before the purchase starts, so that its result cannot be missed.
    if (onPurchaseEvent) {
        if (owner)
            Purchaser::onPurchaseHandler.Add(std::move(onPurchaseEvent), owner, owner->LifeToken());
        else
            Purchaser::onPurchaseHandler.Add(std::move(onPurchaseEvent));
    }
    Purchaser::instance->BuyProduct(productId);
}

// The lists are searched in a fixed order, discounted offers last, and the first match wins if two
// products share a store id. IsActive is not asked, so a purchase that completes after its offer
// ended still finds its product.
PremiumItem* PremiumShop::GetCashItem(const std::string& productId) const {
    for (const auto* list : {&items, &dailyFeaturedGachas, &regularEventFeaturedGachas})
        for (PremiumItem* item : *list)
            if (item && item->isCashItem && item->productID == productId) return item;
    for (FeaturedGachaPremiumItem* item : discountedEventFeaturedGachas)
        if (item && item->isCashItem && item->productID == productId) return item;
    return nullptr;
}

std::string PremiumShop::GetProductFormattedPrice(const std::string& productId) {
    // The price stays blank until the store answers; OnStoreReady then has the buttons redraw.
    if (!Purchaser::instance || !Purchaser::IsInitialized()) return "";
    return Purchaser::instance->GetFormattedLocalPrice(productId);
}

void PremiumShop::TutorialDailyGacha() {
    engine::Ref<PremiumShop> self = this;
    // Subscribed before the click below, so the confirmation of that draw's reward screen is
    // heard.
    tutorialConfirm_ = RewardMenu::onConfirmEvent.Add([self] {
        if (self) self->CheckTutorialEvent();
    });
    PremiumShopMenu* menu = PremiumShopMenu::instance.get();
    if (!menu) return;
    // A copy, so a click that changes the menu's rows cannot upset the loop.
    const auto buttons = menu->premiumShopButtons;
    for (const auto& button : buttons)
        if (button && button->buttonType == PremiumShopButton::ButtonType::DAILY_GACHA) button->OnClick();
}

void PremiumShop::CheckTutorialEvent() {
    // Removed before the event is raised, so one confirmation raises it once, even if a listener
    // opens another reward screen.
    RewardMenu::RemoveListener(tutorialConfirm_);
    tutorialEvent.Invoke();
}

// Null entries are left out and can never be drawn. The chances are relative weights and need not
// add up to a fixed sum.
GenericDropRateList<PremiumItem> PremiumShop::GenerateRatedFeatured(const std::vector<PremiumItem*>& list) {
    GenericDropRateList<PremiumItem> rated;
    for (PremiumItem* item : list)
        if (item) rated.AddRate(item, item->premiumShopChance);
    rated.SetTotalAsMaxRate();
    return rated;
}

int PremiumShop::GetDailyFeaturedItemIndex(const PremiumItem* item) const {
    return IndexOf(dailyFeaturedGachas, item);
}

int PremiumShop::GetRegularFeaturedItemIndex(const PremiumItem* item) const {
    return IndexOf(regularEventFeaturedGachas, item);
}

void PremiumShop::ResetFeaturedGachas() {
    if (!dailyFeaturedGachas.empty()) {
        // Each daily offer is equally likely here, whatever its weight, and the engine's shared
        // random sequence moves, unlike in Pick. The regular pick stays.
        const int index = engine::Random::Range(0, static_cast<int>(dailyFeaturedGachas.size()));
        DataManager::SaveCurrentFeaturedGacha(index);
        selectedDailyFeaturedGacha = dailyFeaturedGachas[static_cast<std::size_t>(index)];
    }
    BuildFeaturedForSale();
    ZeroFeaturedCounters();
    if (OverworldBannerMenu::instance) OverworldBannerMenu::instance->Reload();
    OnInitialized(true);
}

void PremiumShop::MoveGachaDate() {
    DataManager::MoveFeaturedGachaTime();
    DataManager::MoveGachaStreakTime();
    // Comes after the stored times have moved, because its day test reads them.
    SetItems();
    OnInitialized(true);
}

// Inactive discounted offers are included, and a product standing in two lists gives its id twice.
std::vector<std::string> PremiumShop::CashProductIds() const {
    std::vector<std::string> ids;
    auto add = [&ids](const PremiumItem* item) {
        if (item && item->isCashItem) ids.push_back(item->productID);
    };
    for (const PremiumItem* item : discountedEventFeaturedGachas) add(item);
    for (const auto* list : {&regularEventFeaturedGachas, &dailyFeaturedGachas, &items})
        for (const PremiumItem* item : *list) add(item);
    return ids;
}

bool PremiumShop::GrantCashProduct(const std::string& productId) {
    PremiumItem* item = GetCashItem(productId);
    if (!item) return false;
    engine::Log::Info("Item found " + item->id);
    // An exact type test: a class derived from the featured draw would take the other branch.
    // OpenGacha grants and shows its own rewards, so nothing is added for it here.
    if (typeid(*item) == typeid(FeaturedGachaPremiumItem)) {
        static_cast<FeaturedGachaPremiumItem*>(item)->OpenGacha();
    } else {
        // No cost is passed, as the player has paid in money.
        BuyItems(item->items, nullptr);
        item->SetPurchaseCount();
        RewardMenu::Initialize();
        for (const auto& line : item->items) {
            RewardMenu::AddItem(line);
            // Each gem line reports its own amount, so two lines of 50 and 20 gems make two
            // reports.
            if (line && line->inventoryItem &&
                line->inventoryItem->currencyType == InventoryItem::CurrencyType::GEM)
                ProgressEvents::ReportAchievement(AchievementEvent::BUY_GEMS, line->amount, false);
        }
        RewardMenu::Show(RewardMenu::RewardAdditionalOption::DEFAULT);
    }
    // The purchase may have used up stock, which the selected button has to show.
    PremiumShopMenu::UpdateSelectedPremiumButton();
    return true;
}

void PremiumShop::OnStoreReady() {
    // Rows made before the store answered (the shop was opened first) only take its prices:
    // rebuilt, they would drop off the open screen until their entrance played again.
    if (PremiumShopMenu* menu = PremiumShopMenu::instance.get(); menu && menu->isInitialized) {
        for (const auto& button : menu->premiumShopButtons)
            if (button) button->UpdateDisplay();
        return;
    }
    // Reached when there is no screen, which OnInitialized ignores, or when its rows are not built
    // yet.
    OnInitialized(true);
}
