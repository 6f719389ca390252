#pragma once
#include "stage/ConsumableItem.h"

// A consumable that gives back a share of the consumer's hit points (never above their total).
class HealingItem : public ConsumableItem {
public:
    enum class HealType { HEAL_HP = 0 };

    HealType healType = HealType::HEAL_HP;
    float healPercent = 0.5f;  // of the consumer's total HP

    void Consume(Character* character) override;
};
