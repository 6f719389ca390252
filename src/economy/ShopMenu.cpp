/*
 * Draws the token shop from the live Shop and carries the player's purchases, restocks and
 * refreshes to it. A ShopEntry keeps only a slot number and looks its stock up at each use, so the
 * counters live in Shop alone. A purchase runs from the entry through ShopMenu to
 * Shop::BuyItemStock, which spends and grants at once; the animation that follows only shows the
 * result and ends on the reward screen. When the sale changes, Initialize rebuilds the entries.
 * Show and Close frame the routines: Close stops whatever is running and puts the screen back to
 * its hidden state.
 */
#include "economy/ShopMenu.h"

#include <cstdio>

#include "core/items/Inventory.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/NotEnoughToast.h"
#include "economy/RewardMenu.h"
#include "economy/Shop.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "ui/screens/Back.h"
#include "ui/screens/EventSystemController.h"
#include "ui/screens/PanelsManager.h"

engine::NewestInstance<ShopMenu> ShopMenu::instance;

namespace {
// An item that is missing or has no icon name clears the sprite, so the image never keeps the icon
// of what it showed before.
void SetIcon(engine::Image* image, const InventoryItem* item) {
    if (image)
        image->SetSprite(item && !item->icon.empty() ? engine::SpriteRegistry::Find(item->icon) : nullptr);
}

// A missing price, or one without an item, counts as payable. A price that names an item needs a
// live inventory with at least that amount: 5 held pays a price of 5, 4 does not.
bool Holds(const ItemAmountPair::Ptr& price) {
    if (!price || !price->inventoryItem) return true;
    return Inventory::instance && Inventory::instance->GetItemCount(price->inventoryItem) >= price->amount;
}
}  // namespace

// ---- ShopEntry

ShopItemStock* ShopEntry::itemStock() const {
    // The result points into currentSale, so it is good only until that vector is rebuilt; fetch
    // it again instead of keeping it. An entry that was not given a slot yet (-1) gets null.
    Shop* shop = Shop::instance.get();
    if (!shop || slot < 0 || slot >= static_cast<int>(shop->currentSale.size())) return nullptr;
    return &shop->currentSale[static_cast<std::size_t>(slot)];
}

bool ShopEntry::HasAvailablePurchase() const {
    const ShopItemStock* stock = itemStock();
    return stock && stock->availablePurchase > 0;
}

void ShopEntry::Buy() {
    ShopItemStock* stock = itemStock();
    if (!stock || !ShopMenu::instance) return;
    // The toast names the price that was checked: the restocked one once restocked.
    const ItemAmountPair::Ptr& price = stock->CurrentPurchaseCost();
    if (!Holds(price)) {
        ShowNotEnoughToast(price ? price->inventoryItem : nullptr);
        return;
    }
    // This overload rolls the multiplier and charges the price. Shop has settled the purchase by
    // the time it returns, so the redraw below shows the new count while the animation still runs.
    ShopMenu::instance->BuyItem(*stock);
    UpdateDisplay();
}

void ShopEntry::Restock() {
    ShopItemStock* stock = itemStock();
    if (!stock || !Shop::instance) return;
    // Holds refuses only a price that names an item, so restockCost is not null inside this
    // branch.
    if (!Holds(stock->restockCost)) {
        engine::Log::Info("not enough " + (stock->restockCost->inventoryItem
                                               ? stock->restockCost->inventoryItem->name
                                               : std::string()));
        return;
    }
    Shop::instance->RestockItemStock(*stock);
    UpdateDisplay();
}

void ShopEntry::TutorialBuy(int multiplier) {
    ShopItemStock* stock = itemStock();
    if (!stock || !ShopMenu::instance) return;
    engine::Ref<ShopEntry> self = this;
    // Add returns the id only after the lambda is built, so the lambda holds a shared box that is
    // filled afterwards. With it the listener removes itself at the first confirm and does not
    // fire for later rewards. The entry may be destroyed by a rebuild before then, hence the test
    // of self.
    auto id = std::make_shared<RewardMenu::ConfirmId>();
    *id = RewardMenu::onConfirmEvent.Add([self, id] {
        RewardMenu::RemoveListener(*id);
        if (self && self->onGetRewards) self->onGetRewards();
    });
    ShopMenu::instance->BuyItem(*stock, multiplier);
    for (auto& entry : ShopMenu::instance->entries)
        if (entry) entry->UpdateDisplay();
}

void ShopEntry::UpdateDisplay() {
    const ShopItemStock* stock = itemStock();
    if (!stock) return;
    const InventoryItem* item = stock->GetInventoryItem();
    if (itemNameText) itemNameText->SetText(item ? item->name : std::string());
    SetIcon(itemIcon.get(), item);
    const bool soldOut = stock->availablePurchase <= 0;
    if (soldOutImage) soldOutImage->SetActive(soldOut);
    // A sold-out slot shows what a restock costs, because the restock button takes the place of
    // the buy button then.
    const ItemAmountPair::Ptr& price = soldOut ? stock->restockCost : stock->CurrentPurchaseCost();
    if (purchaseCostText) purchaseCostText->SetText(price ? std::to_string(price->amount) : std::string());
    SetIcon(purchaseCostIcon.get(), price ? price->inventoryItem : nullptr);
    // The bar and the count are measured against the stock now being sold. With maxPurchase 4 and
    // 3 left they show 0.75 and "3/4"; after a restock with forcedRestockPurchase 2 they show 1
    // and "2/2". A capacity of 0 gives an empty bar instead of a division by zero.
    const int capacity = stock->isForcedRestock ? stock->forcedRestockPurchase : stock->maxPurchase;
    if (purchaseFillImage)
        purchaseFillImage->SetFillAmount(
            capacity > 0 ? static_cast<float>(stock->availablePurchase) / capacity : 0);
    if (purchaseCountText)
        purchaseCountText->SetText(std::to_string(stock->availablePurchase) + "/" + std::to_string(capacity));
    if (buyButton) buyButton->SetActive(!soldOut);
    if (restockButton) restockButton->SetActive(soldOut);
}

// ---- ShopMenu

void ShopMenu::Awake() {
    instance.Claim(this);
    engine::Ref<ShopMenu> self = this;
    // Showing and closing go through the static functions and so reach the newest menu, while the
    // visibility test is bound to this one.
    PanelsManager::RegisterMenu(
        PanelsManager::Menu::TOKEN_SHOP, this,
        {[] { ShowMenu(); }, [] { CloseMenu(); }, [self] { return self && self->IsShowing(); }});
}

void ShopMenu::OnDestroy() {
    PanelsManager::UnregisterMenu(PanelsManager::Menu::TOKEN_SHOP, this);
    // The tag is the one given to Add in Start; without the removal Shop would keep a listener for
    // a destroyed menu.
    if (Shop::instance) Shop::instance->onSaleChanged.RemoveTag(this);
    instance.Release(this);
}

void ShopMenu::Start() {
    if (Shop::instance) {
        engine::Ref<ShopMenu> self = this;
        // Listening and the direct Initialize below together cover both orders: a sale made before
        // this menu starts is drawn right away, a later one through the event.
        Shop::instance->onSaleChanged.Add(
            [self] {
                if (self) self->Initialize();
            },
            this, LifeToken());
    }
    Initialize();
    if (hidesOnStart) CloseMenu();
}

void ShopMenu::Update() {
    UpdateRestockTimer();
}

void ShopMenu::ShowMenu() {
    if (instance) instance->Show();
}

void ShopMenu::CloseMenu() {
    if (instance) instance->Close();
}

bool ShopMenu::IsShowing() const {
    return panel && panel->activeSelf();
}

void ShopMenu::Initialize() {
    for (auto& entry : entries)
        if (entry) {
            // Detached first, so that the old entries leave the content at once, whenever Destroy
            // takes effect.
            entry->transform()->SetParent(nullptr, false);
            Destroy(entry->gameObject());
        }
    entries.clear();
    Shop* shop = Shop::instance.get();
    if (shop && entryPrefab) {
        auto* templateRect = dynamic_cast<engine::RectTransform*>(entryPrefab->transform());
        const float width = templateRect ? templateRect->sizeDelta().x : 0;
        const float y = templateRect ? templateRect->anchoredPosition().y : 0;
        for (std::size_t i = 0; i < shop->currentSale.size(); ++i) {
            ShopEntry* entry = Instantiate(entryPrefab.get(), contentRectTransform.get());
            const std::string name = "Token Shop Entry " + std::to_string(i + 1);
            entry->gameObject()->SetName(name);
            // Each entry's buttons by its own name, so that one slot's can be told from another's.
            if (entry->buyButton) entry->buyButton->SetName(name + " Buy Button");
            if (entry->restockButton) entry->restockButton->SetName(name + " Restock Button");
            entry->slot = static_cast<int>(i);
            entry->gameObject()->SetActive(true);
            // The offset of one puts the middle of three slots at the centre: with width 100 and
            // spacing 5 the entries stand at x = -105, 0 and 105. Another number of slots would
            // need another offset.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(entry->transform()))
                rect->SetAnchoredPosition({(width + spacing) * (static_cast<float>(i) - 1), y});
            entry->UpdateDisplay();
            entries.emplace_back(entry);
        }
    }
    const ItemAmountPair::Ptr cost = shop ? shop->refreshCost : nullptr;
    SetIcon(refreshCostIconImage.get(), cost ? cost->inventoryItem : nullptr);
    if (refreshCostText) refreshCostText->SetText(cost ? std::to_string(cost->amount) : std::string());
}

void ShopMenu::Refresh() {
    Shop* shop = Shop::instance.get();
    if (!shop) return;
    const ItemAmountPair::Ptr& cost = shop->refreshCost;
    if (!Holds(cost)) {
        ShowNotEnoughToast(cost->inventoryItem);
        return;
    }
    // Inventory::instance needs no test here: for a price that names an item, Holds passes only
    // when there is an inventory.
    if (cost && cost->inventoryItem)
        Inventory::instance->AddItem(cost->inventoryItem, -cost->amount, false, true);
    shop->Reset();
    // Close comes before Initialize because it deactivates the entries it finds; the fresh ones
    // are built active, and Show then plays the entrance for them.
    Close();
    Initialize();
    Show();
}

int ShopMenu::MultiplierFor(float roll) {
    // The comparison is strict: 0.7 itself gives 1, 0.71 gives 2.
    return roll > 0.7f ? 2 : 1;
}

int ShopMenu::GetMultiplier() {
    return MultiplierFor(engine::Random::Range(0.0f, 1.0f));
}

void ShopMenu::BuyItem(ShopItemStock& itemStock) {
    if (isAnimating) return;
    Purchase(itemStock, GetMultiplier(), false);
}

// The overload with a given multiplier is the free one: no roll and no price.
void ShopMenu::BuyItem(ShopItemStock& itemStock, int multiplier) {
    if (isAnimating) return;
    Purchase(itemStock, multiplier, true);
}

void ShopMenu::Purchase(ShopItemStock& itemStock, int multiplier, bool free) {
    // The price before the purchase: the last purchase of a fresh stock is still at its first price.
    const ItemAmountPair::Ptr cost = itemStock.CurrentPurchaseCost();
    // Shop has the last word: a refused purchase returns before input is turned off and before any
    // animation starts.
    if (!Shop::instance || !Shop::instance->BuyItemStock(itemStock, multiplier, free)) return;
    EventSystemController::Disable();
    const int amount = itemStock.item ? itemStock.item->amount : 0;
    // The drop count is the granted amount: an entry of 3 with multiplier 2 drops 6 icons.
    StartRoutine(BuyAnimation(cost, itemStock.GetInventoryItem(), multiplier * amount, multiplier));
}

// Clones the template image beside itself, x units to the side of the template's own position. The
// copy must be listed in flyingIcons, since ClearFlyingIcons destroys only what is listed there.
engine::GameObject* ShopMenu::FlyIcon(const engine::Image& image, const InventoryItem* item, float x) {
    engine::Image* copy = Instantiate(&image, image.transform()->parent());
    SetIcon(copy, item);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform())) {
        auto* from = dynamic_cast<const engine::RectTransform*>(image.transform());
        engine::Vector2 p = from ? from->anchoredPosition() : engine::Vector2{0, 0};
        rect->SetAnchoredPosition({p.x + x, p.y});
    }
    copy->gameObject()->SetActive(true);
    flyingIcons.emplace_back(copy->gameObject());
    return copy->gameObject();
}

void ShopMenu::ClearFlyingIcons() {
    for (auto& icon : flyingIcons)
        if (icon) Destroy(icon.get());
    flyingIcons.clear();
}

engine::Routine ShopMenu::BuyAnimation(ItemAmountPair::Ptr costItem, InventoryItem* dropItem, int dropCount,
                                       int multiplier) {
    isAnimating = true;
    ClearFlyingIcons();
    if (animatedCoin)
        FlyIcon(*animatedCoin, costItem ? costItem->inventoryItem : nullptr,
                engine::Random::Range(-coinPlusMinusX, coinPlusMinusX));
    co_await engine::WaitForSeconds(coinFlightTime);
    co_await engine::WaitForSeconds(sidewaysDuration);
    if (multiplier > 1) {
        co_await engine::WaitForSeconds(x2EffectDelay);
        if (x2Effects) x2Effects->SetActive(true);
        co_await engine::WaitForSeconds(x2EffectDuration);
        if (x2Effects) x2Effects->SetActive(false);
    }
    for (int i = 0; i < dropCount; ++i) {
        // Spreads the icons evenly around the template: with a step of 5, three icons get the
        // offsets -5, 0 and 5, two get -2.5 and 2.5.
        if (animatedDropItem)
            FlyIcon(*animatedDropItem, dropItem,
                    dropItemPlusMinusX * static_cast<float>(i) - (dropCount - 1) * 0.5f * dropItemPlusMinusX);
        co_await engine::WaitForSeconds(dropInterval);
    }
    co_await engine::WaitForSeconds(multiplier > 1 ? 0.7f : 0.2f);
    RewardMenu::Initialize();
    RewardMenu::AddItem(ItemAmountPair::Make(dropItem, dropCount));
    // The icons stay under the reward screen and go once it is confirmed.
    engine::Ref<ShopMenu> self = this;
    auto id = std::make_shared<RewardMenu::ConfirmId>();
    *id = RewardMenu::Show([self, id] {
        RewardMenu::RemoveListener(*id);
        if (self) self->ClearFlyingIcons();
    });
    // From here on Close no longer turns input back on, since it does so only for an animation cut
    // short.
    isAnimating = false;
}

void ShopMenu::Show() {
    if (!Shop::instance || !Shop::instance->isUnlocked() || !panel) return;
    panel->SetActive(true);
    StartRoutine(Entrance());
}

engine::Routine ShopMenu::Entrance() {
    // The looks are hidden first and then revealed one by one. At an interval of 0.5 the three
    // entries appear after 1, 1.5 and 2 seconds, and the restock info after 2.5.
    for (auto& entry : entries)
        if (entry && entry->entryAnimation) entry->entryAnimation->SetActive(false);
    if (slotsAnimation) slotsAnimation->SetActive(true);
    co_await engine::WaitForSeconds(2 * entryAnimationInterval);
    // Runs by index, as Initialize can clear and refill entries during a wait, which would
    // invalidate an iterator.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i < entries.size() && entries[i]) {
            // Close left the entry objects inactive, so a reopened screen needs them switched on
            // here as well as their looks.
            entries[i]->gameObject()->SetActive(true);
            if (entries[i]->entryAnimation) entries[i]->entryAnimation->SetActive(true);
        }
        co_await engine::WaitForSeconds(entryAnimationInterval);
    }
    if (restockInfoAnimation) restockInfoAnimation->SetActive(true);
}

void ShopMenu::Close() {
    // Stopped first, so that no waiting routine can show something again after the panel is
    // hidden. A stopped routine never reaches its own last steps, which is why the flag, the
    // flying icons and x2Effects are reset below.
    StopAllRoutines();
    // A purchase stopped midway has its grant made already; only the input lock is left to undo.
    if (isAnimating) EventSystemController::Enable();
    isAnimating = false;
    ClearFlyingIcons();
    if (panel) panel->SetActive(false);
    if (slotsAnimation) slotsAnimation->SetActive(false);
    if (restockInfoAnimation) restockInfoAnimation->SetActive(false);
    for (auto& entry : entries)
        if (entry) entry->gameObject()->SetActive(false);
    if (x2Effects) x2Effects->SetActive(false);
}

std::string ShopMenu::FormatCountdown(platform::TimeSpan span) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    return text;
}

void ShopMenu::UpdateRestockTimer() {
    Shop* shop = Shop::instance.get();
    if (!shop) return;
    // Measured from the clock each frame rather than counted down, so time spent away from this
    // screen is included.
    const platform::TimeSpan span = shop->resetTime - platform::Clock::Now();
    if (span.ticks < 0) {
        if (countdownText) countdownText->SetText("00:00:00");
        // Relies on Reset moving resetTime into the future; with a past time the sale would be
        // redrawn every frame.
        shop->Reset();
        if (IsShowing()) {
            // An open screen is closed and reopened, which ends a running purchase animation and
            // plays the entrance for the new sale. A closed one stays closed.
            CloseMenu();
            ShowMenu();
        }
        return;
    }
    if (countdownText) countdownText->SetText(FormatCountdown(span));
}

void ShopMenu::BackToPlayMenu() {
    Close();
    PlayMenu::Show();
    if (OverworldMenu::instance)
        OverworldMenu::instance->SelectButton(OverworldMenu::OverworldScreen::PLAY_PANEL);
}

// ---- ShopScreen

void ShopScreen::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::VENDO_MACHINE, true,
                                             OverworldMenu::OverworldScreen::TOKEN_SHOP);
    if (Back::instance) {
        // Remembers which Back was joined, so that OnDisable leaves that same one even if
        // Back::instance has changed by then.
        joinedBack_ = Back::instance.get();
        Back::instance->OnClick.Add(
            [] {
                if (ShopMenu::instance) ShopMenu::instance->BackToPlayMenu();
            },
            this);
    }
}

void ShopScreen::OnDisable() {
    // The cast holds because OnEnable stores nothing but a Back in joinedBack_.
    if (auto* back = static_cast<Back*>(joinedBack_.get())) back->OnClick.RemoveTag(this);
    joinedBack_.reset();
}
