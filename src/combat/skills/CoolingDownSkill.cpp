/*
 * Decides whether a skill may be used, spends its uses, and swaps the caster's animator controller
 * for the move. stack and cdTime tie the methods together: Activate lowers the one and may start
 * the other, Update runs cdTime down and refills the stack, and CanBeUsed reads both.
 */
#include "combat/skills/CoolingDownSkill.h"

#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/hits/HitBox.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"

namespace {

engine::Animator* AnimatorOf(Character* caster) {
    if (!caster) return nullptr;
    if (auto* a = caster->GetComponent<engine::Animator>()) return a;
    return caster->gameObject()->GetComponentInChildren<engine::Animator>(true);
}

}  // namespace

bool CoolingDownSkill::CanBeUsed() {
    if (const GameManager* manager = GameManager::instance.get())
        if (manager->stageDifficulty < difficulty) return false;
    // Stacks are counted with or without a game manager: a stacking skill out of uses waits.
    if (hasStack && stack < 1) return false;
    if (cdTime > 0.0f) return false;
    return isUnlocked;
}

void CoolingDownSkill::Activate() {
    bool startCooldown = true;
    if (hasStack) {
        --stack;
        // With maxStack 2 the first use leaves 1 and starts no cooldown; the second leaves 0 and
        // starts it.
        startCooldown = stack <= 0;
    }
    if (startCooldown) StartCD();
    ApplyAnimatorController();
}

void CoolingDownSkill::ApplyAnimatorController() {
    if (!customAnimController || !caster) return;
    engine::Animator* animator = AnimatorOf(caster.get());
    if (!animator) return;
    if (animator->runtimeAnimatorController() != customAnimController)
        defaultAnimController = animator->runtimeAnimatorController();
    animator->SetController(customAnimController);
}

void CoolingDownSkill::ResetAnimatorController() {
    if (!defaultAnimController || !caster) return;
    if (engine::Animator* animator = AnimatorOf(caster.get())) animator->SetController(defaultAnimController);
}

bool CoolingDownSkill::IsInRange(Character* target) {
    return Reaches(chargeAttackHitValues, caster.get(), target);
}

bool CoolingDownSkill::Reaches(const AttackHitValues* values, Character* from, Character* target) {
    if (!target || !from || !values) return false;
    const std::vector<HitBox*> found =
        HitBox::GetHitBoxes(values, engine::Vector2::zero(), from, false, true, true);
    return HitBox::Contains<Character>(found, target);
}

bool CoolingDownSkill::IsHeld() const {
    if (BattleState::Paused()) return true;
    // Without a caster there is no control to lose, so the cooldown runs on.
    if (!caster) return false;
    return !caster->HasControl();
}

void CoolingDownSkill::Update() {
    if (IsHeld() || cdTime <= 0.0f) return;
    cdTime -= engine::Time::deltaTime();
    // Reached only in the frame in which cdTime crosses 0, as the test above returns early from
    // then on. The uses come back all together, not one by one.
    if (cdTime <= 0.0f && hasStack) stack = maxStack;
}
