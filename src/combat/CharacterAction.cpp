/*
 * Keeps the state flags and timers of a fighter's actions. Block and special calls switch their
 * flags on and off in pairs, while flinch, down and thrown calls load their timers with fixed
 * lengths. Start and Update pass straight on to AddStart and ImportantUpdate. A batch of hits goes
 * through IEHitTargets, which copies its targets and hands them to HitTargetsRoutine.
 */
#include "combat/CharacterAction.h"

#include "combat/Character.h"

// Looked up on each call instead of cached. The result can be null, so callers check it as
// GetFacingDirection does.
Character* CharacterAction::character() const { return GetComponent<Character>(); }
void CharacterAction::AddStart() {}
void CharacterAction::Stop() {}
void CharacterAction::Attack() {}
void CharacterAction::ItemAttack() {}
void CharacterAction::DashAttack() {}
void CharacterAction::EndCharge() { isCharging = false; }
void CharacterAction::ThrowItem() {}
void CharacterAction::Block() { isBlocking = true; }
void CharacterAction::OnBlock(engine::Transform*) {}
void CharacterAction::EndBlock() { isBlocking = false; }
void CharacterAction::JumpAttack() {}
void CharacterAction::Grab(HitBox*) {}
void CharacterAction::EndGrab() {}
void CharacterAction::OnBeingGrabbed(Character*) {}
void CharacterAction::ReleaseFromGrab() {}
void CharacterAction::StartSpecial() { isSpecialAttackMode = true; }
void CharacterAction::EndSpecial() { isSpecialAttackMode = false; }
// Each call restarts the full flinch time; it replaces what is left and does not add to it.
void CharacterAction::Flinch() { flinchTimer = kFlinchTime; }
void CharacterAction::Down(bool) { downTimer = kDownTime; }
void CharacterAction::Thrown() { thrownTimer = kThrownTime; }
void CharacterAction::OnFlinch() {}
void CharacterAction::KnockUp(const BezeirCurve&) {}
void CharacterAction::OnKnockUp() {}
// Sets only the flag, which Revive clears again. Neither call touches the timers.
void CharacterAction::OnDeath() { isDead = true; }
void CharacterAction::Revive() { isDead = false; }
void CharacterAction::ImportantUpdate() {}
void CharacterAction::RemoveInvulnerabe() { invulnerableTimer = 0.0f; }
void CharacterAction::UpdateGrabTimer() {}
void CharacterAction::UpdateInvulnerableTimer() {}
void CharacterAction::UpdateDownTimer() {}
void CharacterAction::UpdateThrownTimer() {}
void CharacterAction::UpdateFlinchTimer() {}
void CharacterAction::UpdateAttackTimer() {}
void CharacterAction::DoAttack(const AttackHitValues*) {}
HitBox::HitProperties CharacterAction::GetHitProperties(const AttackHitValues*) { return {}; }
HitBox::HitResult CharacterAction::TryHit(HitBox*, const AttackHitValues*, const HitBox::HitProperties&) { return {}; }
void CharacterAction::OnHit(HitBox*, const AttackHitValues*, int) {}
void CharacterAction::OnHasHitEffect(int, int, const HitBox::KillResult&, const AttackHitValues*) {}
void CharacterAction::OnBeingHit(engine::Transform*, const OnHitEffect*) {}
// The product is cut toward zero, not rounded, so 7.9 becomes 7. Going through float keeps whole
// damage values exact only up to 16777216.
int CharacterAction::ApplyCrit(int damage) { return static_cast<int>(static_cast<float>(damage) * kCritFactor); }
bool CharacterAction::CanCrit(AttackType) { return false; }
void CharacterAction::OnThrown(Direction2D) {}
void CharacterAction::Swap() {}
void CharacterAction::UpdateAttackCounterTimer() {}
void CharacterAction::SetAttackCounter(int newCounter) { attackCounter = newCounter; }
void CharacterAction::FaceTransform(engine::Transform*) {}
// Can only lengthen the protection: with 2.0 left, a call with 0.5 changes nothing and a call with
// 3.0 sets 3.0. RemoveInvulnerabe is the way to cut it short.
void CharacterAction::SetInvulnerableTimer(float duration) {
    if (invulnerableTimer < duration) invulnerableTimer = duration;
}
void CharacterAction::SetSuperArmor(int, int, bool) {}
void CharacterAction::RemoveFragmentArmor() {}
void CharacterAction::ToNormalSturdyness() { RemoveFragmentArmor(); }
void CharacterAction::InitializeNonAllocProperties() {}
bool CharacterAction::HasNonAllocProperties() const { return false; }
void CharacterAction::HitTargets(std::span<HitBox* const>, const AttackHitValues*, const HitBox::HitProperties&) {}
engine::Routine CharacterAction::IEHitTargets(std::span<HitBox* const> hitBoxes, const AttackHitValues* hitValues,
                                              const HitBox::HitProperties& hitProperties) {
    // The span only borrows the caller's array, which may be gone while the routine still runs, so
    // the targets are copied into an owned list first.
    std::vector<engine::Ref<HitBox>> targets(hitBoxes.begin(), hitBoxes.end());
    // The hit properties are copied into the routine's by-value parameter, but hitValues stays a
    // plain pointer and must outlive the routine.
    return HitTargetsRoutine(std::move(targets), hitValues, hitProperties);
}
void CharacterAction::SetAttackSpeed(float, float) {}
void CharacterAction::ResetAttackSpeed() {}
// Clears the count and its timer together, so no old time runs on against a new combo.
// SetAttackCounter changes the count alone.
void CharacterAction::BreakAttackCounter() {
    attackCounter = 0;
    attackCounterTimer = 0.0f;
}
Direction2D CharacterAction::GetFacingDirection() const {
    Character* c = character();
    // Without a character the direction falls back to RIGHT, so callers get a usable value either
    // way.
    return c ? c->GetFacingDirection() : Direction2D::RIGHT;
}
void CharacterAction::Start() { AddStart(); }
void CharacterAction::Update() { ImportantUpdate(); }
void CharacterAction::OnDestroy() {}
void CharacterAction::FinishHitTargets(int, int, const HitBox::KillResult&, const AttackHitValues*) {}
engine::Routine CharacterAction::HitTargetsRoutine(std::vector<engine::Ref<HitBox>>, const AttackHitValues*,
                                                   HitBox::HitProperties) {
    co_return;
}
void CharacterAction::OnOwnFlip(bool) {}
