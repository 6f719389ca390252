/*
 * Its health change, start and destroy hooks leave all state alone.
 */
#include "combat/HealthNotifier.h"

void HealthNotifier::TempOnHpChange(float) {}
void HealthNotifier::Start() {}
void HealthNotifier::OnDestroy() {}
