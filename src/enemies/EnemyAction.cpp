#include "enemies/EnemyAction.h"

#include "enemies/Enemy.h"

Enemy* EnemyAction::enemy() const { return GetComponent<Enemy>(); }
void EnemyAction::AddStart() { CharacterAction::AddStart(); }
void EnemyAction::Flinch() { CharacterAction::Flinch(); }
void EnemyAction::Down(bool isAbsolute) { CharacterAction::Down(isAbsolute); }
void EnemyAction::Thrown() {}
void EnemyAction::GetUp() {}
void EnemyAction::KnockUp(const BezeirCurve& knockUpCurve) { CharacterAction::KnockUp(knockUpCurve); }
void EnemyAction::OnDeath() { CharacterAction::OnDeath(); }
void EnemyAction::UpdateDownTimer() { CharacterAction::UpdateDownTimer(); }
void EnemyAction::UpdateThrownTimer() { CharacterAction::UpdateThrownTimer(); }
void EnemyAction::DoAttack(const AttackHitValues*) {}
void EnemyAction::OnHit(HitBox*, const AttackHitValues*, int) {}
void EnemyAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    CharacterAction::OnBeingHit(source, onHitEffect);
}
bool EnemyAction::CanAttack() { return false; }
bool EnemyAction::CanUseSpecialAttack() { return false; }
bool EnemyAction::IsInSpecialAttackRange(Character*) { return false; }
bool EnemyAction::IsInAttackRange(Character*) { return false; }
void EnemyAction::CheckSuperArmor(const OnHitEffect*) {}
void EnemyAction::OnRedArmorHit(const OnHitEffect*) {}
void EnemyAction::OnSuperArmorHit(const OnHitEffect*) {}
void EnemyAction::OnSuperArmorBreak(const OnHitEffect*) {}
void EnemyAction::CancelSpecial() {}
void EnemyAction::ReduceSpecialAttackCount() {}
int EnemyAction::GetFragmentArmorCount() const { return 0; }
void EnemyAction::Update() { CharacterAction::Update(); }
bool EnemyAction::IsInRange(Character*, const AttackHitValues*) { return false; }
void EnemyAction::ShowArmorSpark(const OnHitEffect*, const OnHitEffect*) {}
