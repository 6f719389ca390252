/*
 * Leaves the bars as they are, whatever player or value it is given.
 */
#include "combat/PlayerVitalsVisualizer.h"

void PlayerVitalsVisualizer::SetBars(Player*) {}
void PlayerVitalsVisualizer::SetHPBar(float) {}
void PlayerVitalsVisualizer::SetStaminaBar(float) {}
void PlayerVitalsVisualizer::Awake() {}
void PlayerVitalsVisualizer::OnDestroy() {}
void PlayerVitalsVisualizer::Unbind() {}
