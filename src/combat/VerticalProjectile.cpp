/*
 * Stores the two ends of the flight. Both are set in one call, so an old launch point is not
 * paired with a new landing point.
 */
#include "combat/VerticalProjectile.h"

void VerticalProjectile::SetPositions(engine::Vector2 launchPos, engine::Vector2 landPos) {
    launchingPosition = launchPos;
    landingPosition = landPos;
}
void VerticalProjectile::OnCanHitHeightReached() {}
void VerticalProjectile::Launch() {}
void VerticalProjectile::Land() {}
void VerticalProjectile::TryHit(HitBox*) {}
void VerticalProjectile::Start() {}
void VerticalProjectile::Update() {}
void VerticalProjectile::OnTriggerEnter2D(engine::Collider2D*) {}
void VerticalProjectile::OnTriggerExit2D(engine::Collider2D*) {}
