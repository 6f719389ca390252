#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/DateTime.h"

struct ShopItemStock;
namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

// One slot of the token shop screen: the item, its price, a fill bar of purchases left and a buy
// or restock button. It shows the sale's slot `slot` of the live Shop.
class ShopEntry : public engine::Component {
public:
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> purchaseCostText;
    engine::Ref<engine::Image> purchaseCostIcon;
    engine::Ref<engine::Image> purchaseFillImage;
    engine::Ref<engine::Text> purchaseCountText;
    engine::Ref<engine::GameObject> soldOutImage;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> restockButton;
    engine::Ref<engine::GameObject> entryAnimation;  // the entry's look: the entrance shows it
    int slot = -1;
    std::function<void()> onGetRewards;  // the tutorial's step, optional

    ShopItemStock* itemStock() const;
    bool HasAvailablePurchase() const;
    // Checks the price of the next purchase (the restocked one once restocked), then buys or toasts.
    void Buy();
    // Without the restock price it only logs.
    void Restock();
    // The free purchase of the tutorial; its step fires when the reward screen is confirmed.
    void TutorialBuy(int multiplier);
    void UpdateDisplay();

    KLONDERS_METHODS(ShopEntry, engine::Component, {"Buy", &ShopEntry::Buy}, {"Restock", &ShopEntry::Restock})
};

// The token shop's hub screen: one entry per slot of the current sale, the countdown to the next
// redraw, the paid refresh, and after each purchase a short vending animation (UI input off) that
// ends on the reward screen. A purchase gives twice the slot's amount on a roll above 0.7.
// It registers with PanelsManager as the token shop while it lives.
class ShopMenu : public engine::Component {
public:
    static engine::NewestInstance<ShopMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> refreshCostIconImage;
    engine::Ref<engine::Text> refreshCostText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::RectTransform> contentRectTransform;
    float spacing = 5;
    engine::Ref<ShopEntry> entryPrefab;
    std::vector<engine::Ref<ShopEntry>> entries;
    engine::Ref<engine::GameObject> slotsAnimation;
    engine::Ref<engine::GameObject> restockInfoAnimation;
    float entryAnimationInterval = 0.5f;
    float sidewaysDuration = 0.5f;  // the vending move of the panel during a purchase
    engine::Ref<engine::Image> animatedCoin;
    float coinPlusMinusX = 5;
    float coinFlightTime = 0.4f;
    engine::Ref<engine::Image> animatedDropItem;
    float dropItemPlusMinusX = 5;
    float dropInterval = 0.1f;
    engine::Ref<engine::GameObject> x2Effects;
    float x2EffectDelay = 0.5f;
    float x2EffectDuration = 1;
    bool hidesOnStart = false;
    bool isAnimating = false;
    // The flying icons of the last purchase (its price icon first), gone once its reward screen is
    // confirmed, at the next purchase or at Close.
    std::vector<engine::Ref<engine::GameObject>> flyingIcons;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ShowMenu();
    static void CloseMenu();
    bool IsShowing() const;

    void Initialize();
    void Refresh();
    void BuyItem(ShopItemStock& itemStock);
    void BuyItem(ShopItemStock& itemStock, int multiplier);
    void BackToPlayMenu();
    void Show();
    void Close();

    // 2 for a roll above 0.7 (up to 1), else 1.
    static int MultiplierFor(float roll);
    static int GetMultiplier();
    // The hours component of the span (whole days are not shown), its minutes and seconds.
    static std::string FormatCountdown(platform::TimeSpan span);
    void UpdateRestockTimer();

    KLONDERS_METHODS(ShopMenu, engine::Component, {"Refresh", &ShopMenu::Refresh},
                     {"BackToPlayMenu", &ShopMenu::BackToPlayMenu})

private:
    void Purchase(ShopItemStock& itemStock, int multiplier, bool free);
    engine::Routine BuyAnimation(ItemAmountPair::Ptr costItem, InventoryItem* dropItem, int dropCount,
                                 int multiplier);
    engine::Routine Entrance();
    engine::GameObject* FlyIcon(const engine::Image& image, const InventoryItem* item, float x);
    void ClearFlyingIcons();
};

// Binds the hub header ("VENDO_MACHINE") and the back key to the token shop while it is enabled.
class ShopScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Component> joinedBack_;
};
