/*
 * Launch keeps the direction exactly as given, without normalising it, and Start passes straight
 * on to OnStart.
 */
#include "combat/AcceleratedProjectile.h"

void AcceleratedProjectile::Launch(engine::Vector2 launchDirection) { direction = launchDirection; }
void AcceleratedProjectile::Start() { OnStart(); }
void AcceleratedProjectile::OnStart() {}
void AcceleratedProjectile::FixedUpdate() {}
// The co_return is what makes this body a coroutine, and it ends without waiting.
engine::Routine AcceleratedProjectile::IERamp() { co_return; }
