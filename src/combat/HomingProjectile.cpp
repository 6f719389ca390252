/*
 * Takes its direction from Launch as given, without normalizing it, and passes Start on to
 * OnStart.
 */
#include "combat/HomingProjectile.h"

void HomingProjectile::Launch(engine::Vector2 initialDirection) { direction = initialDirection; }
void HomingProjectile::RotateToTarget() {}
void HomingProjectile::Start() { OnStart(); }
void HomingProjectile::OnStart() {}
void HomingProjectile::Update() {}
void HomingProjectile::FixedUpdate() {}
