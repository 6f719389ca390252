/*
 * Awake stores this controller in instance, replacing any earlier one. The show and hide calls
 * change nothing, and GetOpacity gives 0 for any input.
 */
#include "combat/OverlayController.h"

void OverlayController::Borderlay::SetColor(engine::Color) const {}
void OverlayController::ShowOverlay(engine::Color) {}
void OverlayController::ShowUnderlay(engine::Color) {}
void OverlayController::HideOverlay() {}
void OverlayController::HideUnderlay() {}
void OverlayController::ShowOverlayText(const std::string&, engine::Color) {}
float OverlayController::GetOpacity(float) const { return 0; }
void OverlayController::ShowBorderlay(engine::Color, float) {}
void OverlayController::ShowOneShotBorderlay(engine::Color, float, bool) {}
void OverlayController::Awake() { instance = this; }
