/*
 * Adds a truncated share of total HP before the base class consumes the item: half of 75 gives 37.
 */
#include "stage/HealingItem.h"

#include "combat/fighter/Character.h"
#include "combat/vitals/Vital.h"

void HealingItem::Consume(Character* character) {
    Vital* hp = character ? character->hpVital.get() : nullptr;
    if (healType == HealType::HEAL_HP && hp)
        hp->Add(static_cast<float>(static_cast<int>(healPercent * hp->total)));
    ConsumableItem::Consume(character);
}
