/*
 * Answers false to each attempt to throw, and gives halfWidth as the free distance in any
 * direction.
 */
#include "combat/ThrownObject.h"

Character* ThrownObject::thrownCharacter() const { return nullptr; }
bool ThrownObject::TryThrow(engine::GameObject*, Direction2D, Character*, HitBox*) { return false; }
void ThrownObject::ResetValues() {}
void ThrownObject::DetectThrowCollision() {}
// The component is disabled, not destroyed, so it can be enabled again.
void ThrownObject::OnEnd() { SetEnabled(false); }
void ThrownObject::SetFlipScale() {}
float ThrownObject::GetFreeDistance(engine::Vector2) const { return halfWidth; }
bool ThrownObject::HasCollided(const HitBox*) const { return false; }
void ThrownObject::Start() {}
void ThrownObject::Update() {}
