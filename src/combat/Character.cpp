/*
 * Holds a fighter's facing, position and attack value. Facing rests on isFlipped alone, which Flip
 * sets and GetFacingDirection reads.
 */
#include "combat/Character.h"

#include "combat/CharacterAction.h"

void Character::SetHP() {}
void Character::SetPickedUpItem() {}
bool Character::CanBeHit(bool) { return true; }
void Character::SetNewPosition(engine::Vector3 newPosition) { transform()->SetPosition(newPosition); }
void Character::ComputeAttackSpeed() {}
// Looked up from the current level on each call, so a level change shows at once.
int Character::GetBaseAttack() { return attackStatGrowth.GetLevelValue(level); }
void Character::Flip(bool flip) {
    // Stored before the event, so listeners that ask for the facing get the new side. The event
    // fires even when the value is unchanged.
    isFlipped = flip;
    OnFlipChange.Invoke(flip);
}
void Character::FaceDirection(engine::Vector3) {}
void Character::FaceDestination(engine::Vector3) {}
bool Character::IsFacingDirection(engine::Vector3) const { return false; }
Direction2D Character::GetFacingDirection() const { return isFlipped ? Direction2D::LEFT : Direction2D::RIGHT; }
bool Character::PointIsAtFront(engine::Vector2, engine::Vector2, float) const { return false; }
Character::Damage Character::GetDamage(int, AttackType) { return {}; }
void Character::DropCoins() {}
void Character::SetBounded(bool) {}
void Character::ShowOnHitEffect(const OnHitEffect*) {}
void Character::Start() {}
