/*
 * Reports -1 as the current base state and changes nothing per frame.
 */
#include "combat/Paperdoll.h"

int Paperdoll::GetCurrentBaseState() const { return -1; }
void Paperdoll::Start() {}
void Paperdoll::LateUpdate() {}
