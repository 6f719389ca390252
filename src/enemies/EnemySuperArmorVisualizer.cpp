/*
 * Sizes a segmented bar from the enemy's armour count, then copies the remaining count into it
 * every frame. Initialize must run after enemyCharacter is set, or the bar gets no segments.
 */
#include "enemies/EnemySuperArmorVisualizer.h"

#include "combat/fighter/Character.h"
#include "enemies/EnemyAction.h"
#include "ui/widgets/SegmentedBar.h"

void EnemySuperArmorVisualizer::Initialize() {
    Character* enemy = enemyCharacter.get();
    auto* action = enemy ? dynamic_cast<EnemyAction*>(enemy->action.get()) : nullptr;
    if (SegmentedBar* bar = segmentedBar.get()) bar->Initialize(action ? action->GetFragmentArmorCount() : 0);
}

void EnemySuperArmorVisualizer::Update() {
    Character* enemy = enemyCharacter.get();
    SegmentedBar* bar = segmentedBar.get();
    if (!enemy || !bar || !enemy->action) return;
    const CharacterAction& a = *enemy->action;
    // At level 0 no segment is lit, whatever the count still holds.
    bar->SetValue(a.fragmentArmorLevel > 0 ? a.fragmentArmorCount : 0);
}
