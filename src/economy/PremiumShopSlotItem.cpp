/*
 * Gives a row's four button places numbers, so the menu can fill them and the screen can animate
 * them in a loop. Position yields the stored object itself for reading or assignment, while
 * PositionRef yields the marker whose anchored position a new button copies.
 */
#include "economy/PremiumShopSlotItem.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

engine::Ref<engine::GameObject>& PremiumShopSlotItem::Position(int n) {
    static engine::Ref<engine::GameObject> none;
    // The shared fallback is emptied on each call, so anything assigned through an invalid number
    // is gone by the next one.
    none.reset();
    switch (n) {
        case 1:
            return button1;
        case 2:
            return button2;
        case 3:
            return button3;
        case 4:
            return button4;
        default:
            return none;
    }
}

engine::RectTransform* PremiumShopSlotItem::PositionRef(int n) const {
    switch (n) {
        case 1:
            return button1Ref.get();
        case 2:
            return button2Ref.get();
        case 3:
            return button3Ref.get();
        case 4:
            return button4Ref.get();
        default:
            return nullptr;
    }
}

void PremiumShopSlotItem::StartAnimation(int n) {
    engine::GameObject* animation = Position(n).get();
    if (!animation) return;
    animation->SetActive(true);
    // ResetView hides the parent rather than the stored object, so the parent has to be switched
    // on here too. Both are active before the clip plays.
    if (engine::Transform* parent = animation->transform()->parent()) parent->gameObject()->SetActive(true);
    if (auto* clip = animation->GetComponent<engine::ClipPlayer>()) clip->Play();
}

void PremiumShopSlotItem::ResetView() {
    for (int n = 1; n <= 4; ++n) {
        engine::GameObject* animation = Position(n).get();
        if (!animation) continue;
        if (engine::Transform* parent = animation->transform()->parent())
            parent->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
}
