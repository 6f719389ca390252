/*
 * Gives an animator one of two assigned controllers on request; a missing animator or controller
 * makes the call do nothing.
 */
#include "combat/animation/RuntimeAnimControlSwapping.h"

#include "engine/animation/Animator.h"

void RuntimeAnimControlSwapping::Start() {
    // An animator assigned beforehand wins over the one on this object.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator) defaultAnimControl = animator->runtimeAnimatorController();
}

void RuntimeAnimControlSwapping::Swap1() {
    if (animator && animControl1) animator->SetController(animControl1);
}

void RuntimeAnimControlSwapping::Swap2() {
    if (animator && animControl2) animator->SetController(animControl2);
}

void RuntimeAnimControlSwapping::Trigger1() {
    if (animator) animator->SetTrigger("1");
}
