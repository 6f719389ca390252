/*
 * Its swaps, trigger and start hook leave the animation unchanged.
 */
#include "combat/RuntimeAnimControlSwapping.h"

void RuntimeAnimControlSwapping::Swap1() {}
void RuntimeAnimControlSwapping::Swap2() {}
void RuntimeAnimControlSwapping::Trigger1() {}
void RuntimeAnimControlSwapping::Start() {}
