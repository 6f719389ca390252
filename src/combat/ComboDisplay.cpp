/*
 * Hide, Update and SetAlpha change nothing, and Fade finishes without waiting.
 */
#include "combat/ComboDisplay.h"

void ComboDisplay::Hide() {}
void ComboDisplay::Update() {}
void ComboDisplay::SetAlpha(float) {}
engine::Routine ComboDisplay::Fade() { co_return; }
