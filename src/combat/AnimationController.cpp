/*
 * Accepts the fighter's animation triggers, state changes, clip events and engine callbacks with
 * empty bodies, so each call returns at once and leaves the controller and its arguments
 * unchanged. As nothing is stored, the calls need no order among themselves.
 */
#include "combat/AnimationController.h"
void AnimationController::OnArmorChange(int, int) {}
void AnimationController::UpdateStatusIcon() {}
// The pointer is not read, so null is accepted here, as it is in the other methods of this class
// that take a pointer.
void AnimationController::ActivateAttack(const AttackHitValues*) {}
void AnimationController::ActivateSpecial() {}
void AnimationController::StopAttack() {}
void AnimationController::TriggerAttack() {}
void AnimationController::TriggerFlinch() {}
void AnimationController::SetFlinchVariation(int) {}
void AnimationController::TriggerChargeAttack() {}
void AnimationController::TriggerDashAttack() {}
void AnimationController::TriggerJumpAttack() {}
void AnimationController::TriggerSpecialAttack() {}
void AnimationController::TriggerEndSpecialAttack() {}
void AnimationController::CancelSpecial() {}
// Start and end calls keep no count or flag, so a repeated start or an end without a start has no
// effect.
void AnimationController::StartBlock() {}
void AnimationController::EndBlock() {}
void AnimationController::TriggerJump() {}
void AnimationController::SetToIdle() {}
void AnimationController::SetToWalking() {}
void AnimationController::SetToRunning() {}
void AnimationController::TriggerDodgeRollAnimation() {}
void AnimationController::StartDash() {}
void AnimationController::EndDash() {}
void AnimationController::StartCharge() {}
void AnimationController::EndCharge() {}
void AnimationController::StartGrab() {}
void AnimationController::EndGrab() {}
void AnimationController::TriggerGrabThrow() {}
// The value is dropped, not kept for a later frame, as with the other setters here.
void AnimationController::SetBeingGrabbed(bool) {}
void AnimationController::SetGrabbedTimer(float) {}
void AnimationController::TriggerPickUp() {}
void AnimationController::TriggerThrowItem() {}
void AnimationController::TriggerDropItem() {}
void AnimationController::SetHasItem(bool) {}
void AnimationController::TriggerKnockBack() {}
void AnimationController::SetKnockUpTimer(float) {}
void AnimationController::TriggerDown() {}
void AnimationController::TriggerGetUp() {}
void AnimationController::TriggerDeath() {}
void AnimationController::TriggerRevive() {}
void AnimationController::TriggerSwapIn() {}
void AnimationController::TriggerSwapOut() {}
void AnimationController::TriggerVictory() {}
void AnimationController::SetBlinking(bool) {}
void AnimationController::SetAnimationSpeed(float) {}
void AnimationController::StartDodgeRollInvulnerable() {}
void AnimationController::RemoveInvulnerabe() {}
void AnimationController::RemoveFragmentArmor() {}
void AnimationController::EndDodgeRoll() {}
// No reference to the movement data is kept, so this call does not tie the data's lifetime to the
// controller.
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
// The event forms take an asset reference or a name in place of a data pointer. They do not
// resolve it or pass it on to the method of the similar name, so an empty or unknown reference
// raises no error here.
void AnimationController::ActivateAttackEvent(const engine::AssetRef&) {}
void AnimationController::StartContinuousMovementEvent(const engine::AssetRef&) {}
void AnimationController::PlayAudioEvent(const engine::AssetRef&) {}
void AnimationController::SetFlairEvent(const engine::AssetRef&) {}
void AnimationController::InstantiateFlippableObjectEvent(const engine::AssetRef&) {}
void AnimationController::InstantiateEffectEvent(const std::string&) {}
void AnimationController::OnFlip(bool) {}
void AnimationController::UpdateBlinking() {}
// Awake and LateUpdate set up and advance nothing, so the calls above do not depend on either
// having run.
void AnimationController::Awake() {}
void AnimationController::LateUpdate() {}
