/*
 * Varies the basic attack with a random clip and lets an immortal fighter survive zero health.
 * OnDeath then knocks it up instead of killing it and turns its hit box off; GetUp refills the
 * vital, returns control and turns the hit box on again.
 */
#include "enemies/kinds/ComboEnemyAction.h"

#include "combat/animation/ActionClips.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/vitals/Vital.h"
#include "enemies/EnemyController.h"
#include "engine/util/Random.h"

void ComboEnemyAction::Attack() {
    SetSuperArmor(1, 2, false);
    const int clips = actionClips ? static_cast<int>(actionClips->mAttackClips.size()) : 0;
    // No clips leaves the counter at 0 rather than drawing from an empty range.
    attackCounter = clips > 0 ? engine::Random::Range(0, clips) : 0;
    EnemyAction::Attack();
}

void ComboEnemyAction::OnDeath() {
    if (!isImmortal) {
        EnemyAction::OnDeath();
        return;
    }
    if (isGrabbed()) ReleaseFromGrab();
    KnockUp(knockUpDefault);
    if (Character* self = character(); self && self->hitBox) self->hitBox->SetEnabled(false);
}

void ComboEnemyAction::GetUp() {
    if (isImmortal) {
        Character* self = character();
        Vital* hp = self ? self->hpVital.get() : nullptr;
        // An ordinary knockdown with health left skips the refill; at 0 of 50 it adds 50.
        if (hp && hp->current <= 0) {
            hp->Add(hp->total);
            if (auto* brain = GetComponent<EnemyController>()) brain->hasControl = true;
            if (self->hitBox) self->hitBox->SetEnabled(true);
        }
    }
    EnemyAction::GetUp();
}

void ComboEnemyAction::CheckStageObjectives() {
    if (BattleState::RunningStage* stage = BattleState::CurrentStage())
        stage->RemoveFromObjectives(gameObject());
}
