/*
 * Stands between the giant's clips and its logic. In one direction the action asks for an attack,
 * and the counter and trigger are set on the animator; in the other, clip events are passed on to
 * the action or the movement. The class keeps no progress of its own, so the order of a skill's
 * steps is the order of the events in its clip.
 */
#include "enemies/bosses/TaongGEnemyAnimationController.h"

#include "combat/animation/AnimatorParameters.h"
#include "enemies/bosses/TaongGEnemyAction.h"
#include "enemies/bosses/TaongGEnemyMovement.h"
#include "engine/animation/Animator.h"
#include "engine/util/Random.h"

// Null if the action is missing or of another type; the event is then dropped.
TaongGEnemyAction* TaongGEnemyAnimationController::Action() const {
    return dynamic_cast<TaongGEnemyAction*>(characterAction.get());
}

TaongGEnemyMovement* TaongGEnemyAnimationController::Movement() const {
    return dynamic_cast<TaongGEnemyMovement*>(characterMovement.get());
}

void TaongGEnemyAnimationController::TriggerMudUpperCut() {
    if (!animator || mudUpperCutAttackIndexs.empty()) return;
    // Picks a position in the list, and the value there goes to the animator: with {3, 4}, a pick
    // of 1 sends 4.
    const int pick = engine::Random::Range(0, static_cast<int>(mudUpperCutAttackIndexs.size()));
    animator->SetInteger(AnimatorParameters::kAttackCounter,
                         mudUpperCutAttackIndexs[static_cast<std::size_t>(pick)]);
    animator->SetTrigger(AnimatorParameters::kAttack);
}

void TaongGEnemyAnimationController::Trigger3rdAttack() {
    if (!animator) return;
    // Counted from zero, so 2 is the third attack, the same clip DashAttack times with
    // mAttackClips[2]. The counter is set before the trigger so that the transition sees the new
    // value.
    animator->SetInteger(AnimatorParameters::kAttackCounter, 2);
    animator->SetTrigger(AnimatorParameters::kAttack);
}

// Must come before the MudUpperCut event, or the hand has no warning to rise from.
void TaongGEnemyAnimationController::MudUpperCutSignal() {
    if (TaongGEnemyAction* a = Action()) a->MudUpperCutSignal();
}

void TaongGEnemyAnimationController::MudUpperCut() {
    if (TaongGEnemyAction* a = Action()) a->MudUpperCut();
}

void TaongGEnemyAnimationController::LongArmReady() {
    if (TaongGEnemyAction* a = Action()) a->ExpandLongArm();
}

void TaongGEnemyAnimationController::ShowTantrumArmsIndicators() {
    if (TaongGEnemyAction* a = Action()) a->StartTantrumIndicators();
}

void TaongGEnemyAnimationController::ShowTantrumArms() {
    if (TaongGEnemyAction* a = Action()) a->StartTantrumHands();
}

void TaongGEnemyAnimationController::TriggerJumpToCenter() {
    if (TaongGEnemyMovement* m = Movement()) m->JumpToCenter();
}

void TaongGEnemyAnimationController::TriggerEndDash() {
    if (characterMovement) characterMovement->EndDash();
}

void TaongGEnemyAnimationController::StartCD(const std::string& skill) {
    if (TaongGEnemyAction* a = Action()) a->StartSkillCooldown(skill);
}
