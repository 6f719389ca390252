#include "player/PlayerAction.h"

#include "player/Player.h"

Player* PlayerAction::player() const { return GetComponent<Player>(); }
void PlayerAction::AddStart() { CharacterAction::AddStart(); }
void PlayerAction::Attack() { ContinueAttack(); }
void PlayerAction::DashAttack() { CharacterAction::DashAttack(); }
void PlayerAction::EndCharge() { CharacterAction::EndCharge(); }
void PlayerAction::JumpAttack() { CharacterAction::JumpAttack(); }
void PlayerAction::StartSpecial() { CharacterAction::StartSpecial(); }
void PlayerAction::EndSpecial() { CharacterAction::EndSpecial(); }
void PlayerAction::Flinch() { CharacterAction::Flinch(); }
void PlayerAction::Down(bool isAbsolute) { CharacterAction::Down(isAbsolute); }
void PlayerAction::GetUp() {}
void PlayerAction::OnDeath() { CharacterAction::OnDeath(); }
void PlayerAction::UpdateDownTimer() { CharacterAction::UpdateDownTimer(); }
void PlayerAction::UpdateThrownTimer() { CharacterAction::UpdateThrownTimer(); }
void PlayerAction::DoAttack(const AttackHitValues*) {}
HitBox::HitProperties PlayerAction::GetHitProperties(const AttackHitValues* hitValues) {
    return CharacterAction::GetHitProperties(hitValues);
}
HitBox::HitResult PlayerAction::TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                                       const HitBox::HitProperties& hitProperties) {
    return CharacterAction::TryHit(hitBox, attackHitValues, hitProperties);
}
void PlayerAction::OnHit(HitBox*, const AttackHitValues*, int) {}
void PlayerAction::OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                                  const AttackHitValues* attackHitValues) {
    CharacterAction::OnHasHitEffect(hitCount, totalDamageDealt, killResult, attackHitValues);
}
void PlayerAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    CharacterAction::OnBeingHit(source, onHitEffect);
}
int PlayerAction::ApplyCrit(int damage) { return CharacterAction::ApplyCrit(damage); }
bool PlayerAction::CanCrit(AttackType) { return false; }
void PlayerAction::ContinueAttack() {}
void PlayerAction::DoLastAttack() {}
void PlayerAction::CheckSuperArmor(const OnHitEffect*) {}
void PlayerAction::OnRedArmorHit(const OnHitEffect*) {}
void PlayerAction::OnSuperArmorHit(const OnHitEffect*) {}
void PlayerAction::OnSuperArmorBreak(const OnHitEffect*) {}
void PlayerAction::Victory() {}
void PlayerAction::DoGrabAttack() {}
void PlayerAction::SwapIn(Player*) {}
void PlayerAction::OnSwapInEnd() {}
void PlayerAction::SwapOut(Player*) {}
void PlayerAction::OnSwapOutEnd() {}
void PlayerAction::GetPetBonusStats() {}
int PlayerAction::GetPetDamageEffect(const AttackHitValues*, int) const { return 0; }
bool PlayerAction::DetermineKnockUp(Character*, const AttackHitValues*) { return false; }
bool PlayerAction::IsLastAttackOfCombo(const AttackHitValues*) const { return false; }
bool PlayerAction::CheckAirborne(const HitBox*) const { return false; }
void PlayerAction::PetOnHitEffect(int, int, const AttackHitValues*) {}
void PlayerAction::RegisterKillResult(const HitBox::KillResult&) {}
void PlayerAction::RegisterActionKillEvent(const AttackHitValues*, int) {}
void PlayerAction::RegisterActionKillEvent(AttackType, int) {}
void PlayerAction::CreateOrOverrideOnHitEffect(const OnHitEffect*, const OnHitEffect*) {}
void PlayerAction::SetInvulnerable() { SetInvulnerableTimer(2.0f); }
void PlayerAction::TrySwap() {}
void PlayerAction::SetSwapConditions() {}
void PlayerAction::DisableController() {}
void PlayerAction::EnableController() {}
