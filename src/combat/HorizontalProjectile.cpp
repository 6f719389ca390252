/*
 * Its start, physics step and trigger hooks leave the projectile unchanged.
 */
#include "combat/HorizontalProjectile.h"

void HorizontalProjectile::Start() {}
void HorizontalProjectile::FixedUpdate() {}
void HorizontalProjectile::OnTriggerEnter2D(engine::Collider2D*) {}
