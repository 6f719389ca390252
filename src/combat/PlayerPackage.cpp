/*
 * Answers false when asked whether the package's player is alive.
 */
#include "combat/PlayerPackage.h"

bool PlayerPackage::IsPlayerAlive() const { return false; }
