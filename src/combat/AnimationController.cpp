#include "combat/AnimationController.h"

#include "engine/Animator.h"

void AnimationController::OnArmorChange(int, int) {}
void AnimationController::UpdateStatusIcon() {}
void AnimationController::ActivateAttack(const AttackHitValues*) {}
void AnimationController::ActivateSpecial() {}
void AnimationController::StopAttack() {
    if (animator) animator->SetTrigger("cancel attack");
}
void AnimationController::TriggerAttack() {}
void AnimationController::TriggerFlinch() {}
void AnimationController::SetFlinchVariation(int variationIndex) {
    if (animator) animator->SetInteger("flinch rng", variationIndex);
}
void AnimationController::TriggerChargeAttack() {
    if (animator) animator->SetTrigger("charge attack");
}
void AnimationController::TriggerDashAttack() {
    if (animator) animator->SetTrigger("dash attack");
}
void AnimationController::TriggerJumpAttack() {
    if (animator) animator->SetTrigger("jump attack");
}
void AnimationController::TriggerSpecialAttack() {
    if (animator) animator->SetTrigger("special attack");
}
void AnimationController::TriggerEndSpecialAttack() {
    if (animator) animator->SetTrigger("end special");
}
void AnimationController::CancelSpecial() {
    if (animator) animator->SetTrigger("cancel special");
}
void AnimationController::StartBlock() {
    if (animator) animator->SetBool("blocking", true);
}
void AnimationController::EndBlock() {
    if (animator) animator->SetBool("blocking", false);
}
void AnimationController::TriggerJump() {
    if (animator) animator->SetTrigger("jump");
}
void AnimationController::SetToIdle() {
    if (animator) animator->SetBool("dashing", false);
    if (animator) animator->SetInteger("movement speed", 0);
}
void AnimationController::SetToWalking() {
    if (animator) animator->SetBool("dashing", false);
    if (animator) animator->SetInteger("movement speed", 1);
}
void AnimationController::SetToRunning() {
    if (animator) animator->SetBool("dashing", false);
    if (animator) animator->SetInteger("movement speed", 2);
}
void AnimationController::TriggerDodgeRollAnimation() {
    if (animator) animator->SetTrigger("dodge roll");
}
void AnimationController::StartDash() {
    if (animator) animator->SetBool("dashing", true);
}
void AnimationController::EndDash() {
    if (animator) animator->SetBool("dashing", false);
}
void AnimationController::StartCharge() {
    if (animator) animator->SetBool("charging", true);
}
void AnimationController::EndCharge() {
    if (animator) animator->SetBool("charging", false);
}
void AnimationController::StartGrab() {
    if (animator) animator->SetBool("has grab", true);
}
void AnimationController::EndGrab() {
    if (animator) animator->SetBool("has grab", false);
}
void AnimationController::TriggerGrabThrow() {
    if (animator) animator->SetTrigger("grab throw");
}
void AnimationController::SetBeingGrabbed(bool isBeingGrabbed) {
    if (animator) animator->SetBool("grabbed", isBeingGrabbed);
}
void AnimationController::SetGrabbedTimer(float time) {
    if (animator) animator->SetFloat("grabbed timer", time);
}
void AnimationController::TriggerPickUp() {
    if (animator) animator->SetTrigger("pick up");
    if (animator) animator->SetBool("has item", true);
}
void AnimationController::TriggerThrowItem() {
    if (animator) animator->SetTrigger("throw item");
}
void AnimationController::TriggerDropItem() {
    if (animator) animator->SetBool("has item", false);
}
void AnimationController::SetHasItem(bool hasItem) {
    if (animator) animator->SetBool("has item", hasItem);
}
void AnimationController::TriggerKnockBack() {
    if (animator) animator->SetTrigger("knock back");
}
void AnimationController::SetKnockUpTimer(float timer) {
    if (animator) animator->SetFloat("knock up timer", timer);
}
void AnimationController::TriggerDown() {
    if (animator) animator->SetBool("down", true);
}
void AnimationController::TriggerGetUp() {
    if (animator) animator->SetBool("down", false);
}
void AnimationController::TriggerDeath() {
    if (animator) animator->SetTrigger("death");
}
void AnimationController::TriggerRevive() {
    if (animator) animator->SetTrigger("revive");
}
void AnimationController::TriggerSwapIn() {
    if (animator) animator->SetTrigger("swap in");
}
void AnimationController::TriggerSwapOut() {
    if (animator) animator->SetTrigger("swap out");
}
void AnimationController::TriggerVictory() {
    if (animator) animator->SetTrigger("victory");
}
void AnimationController::SetBlinking(bool isBlinking) {
    if (animator) animator->SetBool("blinking", isBlinking);
}
void AnimationController::SetAnimationSpeed(float speed) {
    if (animator) animator->SetSpeed(speed);
}
void AnimationController::StartDodgeRollInvulnerable() {}
void AnimationController::RemoveInvulnerabe() {}
void AnimationController::RemoveFragmentArmor() {}
void AnimationController::EndDodgeRoll() {}
void AnimationController::StartContinuousMovement(const ContinuousMovementData*) {}
void AnimationController::StopContinuousMovement() {}
void AnimationController::SwapInEnd() {}
void AnimationController::SwapOutEnd() {}
void AnimationController::PlayAudio(const ClipVolumeData*) {}
void AnimationController::SetFlair(const GameFlairValuesContainer*) {}
void AnimationController::InstantiateObject(const std::string&) {}
void AnimationController::InstantiateFlippableObject(const FlippableObjectData*) {}
void AnimationController::InstantiateEffect(InstantiatedEffect*) {}
void AnimationController::DisableRootTransform() {}
void AnimationController::DisableCharacter() {}
void AnimationController::DestroyCharacter() {}
void AnimationController::ActivateAttackEvent(const engine::AssetRef&) {}
void AnimationController::StartContinuousMovementEvent(const engine::AssetRef&) {}
void AnimationController::PlayAudioEvent(const engine::AssetRef&) {}
void AnimationController::SetFlairEvent(const engine::AssetRef&) {}
void AnimationController::InstantiateFlippableObjectEvent(const engine::AssetRef&) {}
void AnimationController::InstantiateEffectEvent(const std::string&) {}
void AnimationController::OnFlip(bool) {}
void AnimationController::UpdateBlinking() {}
void AnimationController::Awake() {}
void AnimationController::LateUpdate() {}
