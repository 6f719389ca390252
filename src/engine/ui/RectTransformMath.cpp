/*
 * Turns a RectPlacement and the parent's rect into a size, a pivot position or edge offsets, and
 * works backwards from a wanted edge, size or position to the placement fields that give it. No
 * state is held: the readers take the placement as const, and the setters change it in place.
 * PivotInParent and AnchoredPositionFor share one reference point, the anchors' box interpolated
 * at the pivot, so their formulas must change together.
 */
#include "engine/ui/RectTransformMath.h"

#include <cmath>

namespace engine {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 AnchorPoint(const Rect& parent, Vector2 anchor) {
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of -20, the width is 100 - 20 =
// 80. A negative result is not clamped.
Vector2 RectTransformMath::Size(const Rect& parent, const RectPlacement& p) {
    Vector2 box = AnchorPoint(parent, p.anchorMax) - AnchorPoint(parent, p.anchorMin);
    return box + p.sizeDelta;
}

Rect RectTransformMath::LocalRect(const Rect& parent, const RectPlacement& p) {
    Vector2 size = Size(parent, p);
    return Rect(-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransformMath::PivotInParent(const Rect& parent, const RectPlacement& p) {
    Vector2 ref = Lerp2(AnchorPoint(parent, p.anchorMin), AnchorPoint(parent, p.anchorMax), p.pivot);
    return ref + p.anchoredPosition;
}

Rect RectTransformMath::RectInParent(const Rect& parent, const RectPlacement& p) {
    Rect local = LocalRect(parent, p);
    Vector2 at = PivotInParent(parent, p);
    return Rect(local.x + at.x, local.y + at.y, local.width, local.height);
}

Vector2 RectTransformMath::AnchoredPositionFor(const Rect& parent, const RectPlacement& p,
                                               Vector2 localPosition) {
    Vector2 ref = Lerp2(AnchorPoint(parent, p.anchorMin), AnchorPoint(parent, p.anchorMax), p.pivot);
    return localPosition - ref;
}

Vector2 RectTransformMath::OffsetMin(const RectPlacement& p) {
    return p.anchoredPosition - Vector2::Scale(p.sizeDelta, p.pivot);
}

Vector2 RectTransformMath::OffsetMax(const RectPlacement& p) {
    return p.anchoredPosition + Vector2::Scale(p.sizeDelta, Vector2::one() - p.pivot);
}

// The pivot moves by the part of the offset that keeps OffsetMax fixed. With pivot 0.5, size 100
// and position 0, raising the minimum from -50 to -30 gives size 80 and position 10, so the
// maximum stays at 10 + 40 = 50.
void RectTransformMath::SetOffsetMin(RectPlacement& p, Vector2 value) {
    Vector2 offset = value - OffsetMin(p);
    p.sizeDelta -= offset;
    p.anchoredPosition += Vector2::Scale(offset, Vector2::one() - p.pivot);
}

void RectTransformMath::SetOffsetMax(RectPlacement& p, Vector2 value) {
    Vector2 offset = value - OffsetMax(p);
    p.sizeDelta += offset;
    p.anchoredPosition += Vector2::Scale(offset, p.pivot);
}

void RectTransformMath::SetSizeWithCurrentAnchors(RectPlacement& p, const Rect& parent, RectAxis axis,
                                                  float size) {
    int a = static_cast<int>(axis);
    float parentSize = a == 0 ? parent.width : parent.height;
    // Anchors 0 and 1 in a parent of 200 already span 200, so a wanted size of 150 stores -50.
    At(p.sizeDelta, a) = size - parentSize * (At(p.anchorMax, a) - At(p.anchorMin, a));
}

void RectTransformMath::SetInsetAndSizeFromParentEdge(RectPlacement& p, RectEdge edge, float inset,
                                                      float size) {
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    At(p.anchorMin, axis) = anchor;
    At(p.anchorMax, axis) = anchor;
    At(p.sizeDelta, axis) = size;
    float pivot = At(p.pivot, axis);
    // For the right edge with inset 10, size 100 and pivot 0.5 this gives -60, so the rect spans
    // -110 to -10 from that edge.
    At(p.anchoredPosition, axis) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
}

float RectTransformMath::MatchWidthOrHeightScale(Vector2 screen, Vector2 reference, float match) {
    // Written as a negated test so that NaN sizes also return 1 and the logarithms get positive
    // ratios.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    match = Mathf::Clamp01(match);
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // Ratios of 2 and 1 with match 0.5 blend to 2^0.5, about 1.41.
    return std::pow(2.0f, logW + (logH - logW) * match);
}

}  // namespace engine
