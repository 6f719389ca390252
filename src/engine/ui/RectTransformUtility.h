#pragma once
#include <array>

#include "engine/util/Math.h"

namespace engine {

class RectTransform;

// Screen points and UI rects. Screen-space canvases use screen pixels as world space, so a screen
// point is a world point; world-space canvases need a camera and are not handled here.
struct RectTransformUtility {
    // The point in the rect's local space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // Screen-aligned bounds of the rect's world corners.
    static Rect WorldRect(const RectTransform* rect);
    // Axis-aligned bounds of four corners, in their own space (z is dropped).
    static Rect CornersRect(const std::array<Vector3, 4>& corners);
};

}  // namespace engine
