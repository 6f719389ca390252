/*
 * Both calls have empty bodies, so they change no state.
 */
#include "combat/AttackCaller.h"

void AttackCaller::CallAttack() {}
void AttackCaller::ShakeCamera() {}
