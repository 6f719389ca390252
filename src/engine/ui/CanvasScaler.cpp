/*
 * Turns a screen size into a canvas scale factor and remembers the last result. ScaleFactorFor
 * compares the screen and the settings Work reads with the stored copy, and calls Work only when
 * one differs. The settings are public fields without setters, so this comparison is what notices
 * a change.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/ui/RectTransformMath.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    Asked& a = asked_;
    // Exact comparisons: any change of an input is worked out again.
    if (a.screen.x == screen.x && a.screen.y == screen.y && a.uiScaleMode == uiScaleMode &&
        a.scaleFactor == scaleFactor && a.referenceResolution.x == referenceResolution.x &&
        a.referenceResolution.y == referenceResolution.y && a.screenMatchMode == screenMatchMode &&
        a.matchWidthOrHeight == matchWidthOrHeight)
        return a.answer;
    a = {screen,          uiScaleMode,        scaleFactor, referenceResolution,
         screenMatchMode, matchWidthOrHeight, Work(screen)};
    return a.answer;
}

float CanvasScaler::Work(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // The negated test refuses NaN along with zero and negative sizes, before any division.
    if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0))
        return 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            return RectTransformMath::MatchWidthOrHeightScale(screen, referenceResolution,
                                                              matchWidthOrHeight);
        case ScreenMatchMode::Expand:
            // A 1080 x 2400 screen against 1080 x 1920 has ratios 1 and 1.25: Expand returns 1,
            // Shrink 1.25.
            return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
        case ScreenMatchMode::Shrink:
            return std::max(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    return 1.0f;
}

}  // namespace engine
