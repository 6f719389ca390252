#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A row of the premium shop: up to three small buttons, or one large one. Each position holds
// the animation object of the button placed there (empty when free); showing a position shows
// that button.
class PremiumShopSlotItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> button1, button2, button3, button4;
    engine::Ref<engine::Text> price1, price2, price3;  // not used
    engine::Ref<engine::RectTransform> button1Ref, button2Ref, button3Ref, button4Ref;

    // Position 1..4; empty for another number.
    engine::Ref<engine::GameObject>& Position(int n);
    engine::RectTransform* PositionRef(int n) const;
    // Shows the button at position n and plays its entrance.
    void StartAnimation(int n);
    // Hides every button and the row.
    void ResetView();
};
