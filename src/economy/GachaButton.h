#pragma once
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/PremiumShopButton.h"
#include "platform/DateTime.h"

class DailyGachaPremiumItem;
class DisabledButtonSpriteChange;
class FeaturedGachaPremiumItem;
class GachaPremiumItem;

// A random draw's button in the premium shop: its click shows the draw dialog, and the confirmed
// purchase is paid, drawn, granted and revealed in the opening scene.
class GachaButton : public PremiumShopButton {
public:
    GachaPremiumItem* gachaPremiumItem() const;

    void OnClick() override;
    // Refused with the not-enough toast when the price is not held.
    void Buy() override;

protected:
    // The opening of `loots` (ending on the reward screen), their grant with the price spent, the
    // day's stock counted (not for the daily draw) and the button redrawn.
    void OpenAndGrant(const GachaPremiumItem& product, const std::vector<ItemAmountPair::Ptr>& loots,
                      bool isDaily);
};

// A featured draw: the featured item's range, its orbs and gems, its stock left today and a
// countdown to the shop's reset (or the remote text of the offer's end). Bought with coins or gems
// it opens at once; with money, when the store grants it.
class FeaturedGachaButton : public GachaButton {
public:
    engine::Ref<engine::Image> featuredImage;
    engine::Ref<engine::Image> bg;
    engine::Ref<DisabledButtonSpriteChange> buyButton;
    engine::Ref<engine::Image> capIcon;
    engine::Ref<engine::Text> capCount;
    engine::Ref<engine::Image> orbIcon;
    engine::Ref<engine::Text> orbCount;
    engine::Ref<engine::Image> gemIcon;
    engine::Ref<engine::Text> gemCount;
    engine::Ref<engine::Text> availableCount;
    engine::Ref<engine::Text> endsInLable;
    engine::Ref<engine::Text> resetTimer;
    platform::DateTime resetTime;
    int availableStock = 0;  // not used

    FeaturedGachaPremiumItem* featuredGachaPremiumItem() const;

    // Listens to the store's purchase results once, for as long as the button lives.
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void SetResetTime();
    void OnResetReached() { SetResetTime(); }
    void SetLocalAvailableLabel();
    // Out of stock: redraws and toasts "Out of stock. Come back tomorrow.".
    void OnClick() override;
    // The stock is looked at again here: a second confirmation of the last one is refused.
    void Buy() override;
    void OnPurchase(const std::string& productId, bool isSuccess);
    void UpdateDisplay() override;
};

// The free daily draw: once a local calendar day, again from midnight on. Whether today's draw is
// taken is worked out from the stored claim time every frame, so the button turns free again at
// midnight with the shop open.
class DailyGachaButton : public GachaButton {
public:
    platform::DateTime lastClaimDate;
    bool received = false;

    DailyGachaPremiumItem* dailyGachaPremiumItem() const;

    void Init() override;
    void Update() override;
    // No dialog: the draw is taken at once.
    void OnClick() override;
    // A second draw the same day is refused with a log line only.
    void Buy() override;
    bool CanBuyItem() const override;
    void UpdateDisplay() override;
    bool HasNotif() const override;

    // The time left to the next local midnight, "hh:mm:ss".
    static std::string CountdownToMidnight(platform::DateTime now);
};
