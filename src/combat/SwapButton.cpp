/*
 * Reports that the button should not be shown; Swap changes nothing.
 */
#include "combat/SwapButton.h"

void SwapButton::Swap() {}
bool SwapButton::CanShowButton() const { return false; }
void SwapButton::Update() {}
