/*
 * Colours the screen layers, sets the caption and shows the warning borders, skipping any layer
 * whose reference is unset. ShowOverlay and ShowUnderlay change only the colour, while the Hide
 * methods switch the object off, so a hidden layer stays hidden until other code activates it. The
 * two borders do activate their canvas group and take their alpha from GetOpacity.
 */
#include "combat/feedback/OverlayController.h"

#include <algorithm>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void OverlayController::Borderlay::SetColor(engine::Color color) const {
    for (const engine::Ref<engine::Image>& image : images)
        if (image) image->SetColor(color);
}

void OverlayController::ShowOverlay(engine::Color color) {
    if (overlayRenderer) overlayRenderer->SetColor(color);
}

void OverlayController::ShowUnderlay(engine::Color color) {
    if (underlayRenderer) underlayRenderer->color = color;
}

void OverlayController::HideOverlay() {
    if (overlayRenderer) overlayRenderer->gameObject()->SetActive(false);
}

void OverlayController::HideUnderlay() {
    if (underlayRenderer) underlayRenderer->gameObject()->SetActive(false);
}

void OverlayController::ShowOverlayText(const std::string& text, engine::Color color) {
    if (!overlayText) return;
    // The argument is a term to look up, not the words to display.
    overlayText->SetText(LocalizationTermConstants::GetLocalized(text));
    overlayText->SetColor(color);
}

float OverlayController::GetOpacity(float intensity) const {
    // With the default line, intensity 0.4 gives 0.4; a curve value of 1.3 would be cut to 1.
    const float opacity = opacityCurve.Evaluate(intensity);
    // A broken curve must not hand NaN to the canvas group.
    if (!(opacity == opacity)) return 0.0f;
    return std::clamp(opacity, 0.0f, 1.0f);
}

void OverlayController::ShowBorderlay(engine::Color color, float intensity) {
    borderlay.SetColor(color);
    if (borderlay.canvasGroup) {
        // Alpha is set before activation, so the border does not come on with its previous
        // opacity.
        borderlay.canvasGroup->SetAlpha(GetOpacity(intensity));
        borderlay.canvasGroup->gameObject()->SetActive(true);
    }
}

void OverlayController::ShowOneShotBorderlay(engine::Color color, float intensity, bool restartIfVisible) {
    engine::GameObject* border =
        oneShotBorderlay.canvasGroup ? oneShotBorderlay.canvasGroup->gameObject() : nullptr;
    // Switching it off and on restarts its fade animation.
    if (border && restartIfVisible && border->activeSelf()) border->SetActive(false);
    // Without restartIfVisible, a border already on just takes the new colour and alpha, with no
    // restart.
    oneShotBorderlay.SetColor(color);
    if (oneShotBorderlay.canvasGroup) {
        oneShotBorderlay.canvasGroup->SetAlpha(GetOpacity(intensity));
        // border is non-null here, as it was taken from the same canvasGroup.
        border->SetActive(true);
    }
}

void OverlayController::Awake() {
    instance.Claim(this);
}
