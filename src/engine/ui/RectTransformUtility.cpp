/*
 * Hit-tests and bounds UI rects by treating a screen point as a world point: the point is taken
 * into the rect's local space and compared there, so rotation and scale are handled by the
 * transform.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    if (!rect) return false;
    localPoint = rect->InverseTransformPoint(Vector3(screenPoint)).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    Rect r = rect->rect();
    // All four edges count as inside, so a point on the shared edge of two touching rects hits
    // both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect RectTransformUtility::WorldRect(const RectTransform* rect) {
    if (!rect) return {};
    return CornersRect(rect->worldCorners());
}

Rect RectTransformUtility::CornersRect(const std::array<Vector3, 4>& c) {
    // Starting from a real corner keeps the origin out of the bounds.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
