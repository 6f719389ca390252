/*
 * GetCorners returns four value-initialised vectors, whatever the object's state.
 */
#include "combat/AttackHitVisualizer.h"

std::array<engine::Vector3, 4> AttackHitVisualizer::GetCorners() { return {}; }
