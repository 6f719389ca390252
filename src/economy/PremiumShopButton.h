#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

class PremiumItem;
namespace engine {
class Image;
class Text;
}  // namespace engine

// A product's button in the premium shop's rows or carousel; the base of the featured gem offer
// and of the draw buttons. Its click opens the confirmation dialog, which buys through it.
class PremiumShopButton : public engine::Component {
public:
    // The button's kind, as the rows lay it out: a featured draw takes a row alone.
    enum class ButtonType { PRODUCT, FEATURED_GEM, GACHA, FEATURED_GACHA, DAILY_GACHA };

    ButtonType buttonType = ButtonType::PRODUCT;
    engine::Ref<engine::Text> productNameText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> priceIconImage;
    PremiumItem* item = nullptr;
    // A direct child of the button: the row's position shows it by showing the button.
    engine::Ref<engine::GameObject> animation;

    void OnEnable() override;

    // Redraws; when enabled also the name.
    virtual void Init();
    // A money product while the store is not ready only toasts; otherwise this button becomes the
    // selected one and the confirmation shows its product.
    virtual void OnClick();
    // Through the confirmation: a money product asks the store; another is charged and granted
    // when the player holds the price, with the reward screen; else the not-enough toast.
    virtual void Buy();
    virtual bool CanBuyItem() const;
    virtual void SetLocalName();
    virtual void UpdateDisplay();
    virtual bool HasNotif() const { return false; }

protected:
    // A money product while the store is not ready: the toast (`failedText` once its start
    // failed, else "Loading product info") and true.
    bool ToastWhileStoreNotReady(const std::string& failedText) const;

public:
    KLONDERS_METHODS(PremiumShopButton, engine::Component, {"OnClick", &PremiumShopButton::OnClick})
};
