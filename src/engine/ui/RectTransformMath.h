#pragma once
#include "engine/util/Math.h"

namespace engine {

// How a UI rect sits in its parent rect: anchors are fractions of the parent, the pivot is a fraction
// of the rect itself, anchoredPosition is the pivot's offset from the anchor reference point (the
// anchors' box interpolated at the pivot), sizeDelta is the size beyond the anchors' box.
struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

// Pure rect arithmetic. `parent` is the parent's rect in its own local space (origin at its pivot).
struct RectTransformMath {
    static Vector2 Size(const Rect& parent, const RectPlacement& p);
    // The rect in its own local space: (-pivot * size, size).
    static Rect LocalRect(const Rect& parent, const RectPlacement& p);
    // Where the pivot lands in the parent's local space.
    static Vector2 PivotInParent(const Rect& parent, const RectPlacement& p);
    // The rect in the parent's local space.
    static Rect RectInParent(const Rect& parent, const RectPlacement& p);
    // anchoredPosition for a pivot at `localPosition` in the parent's space (the inverse of PivotInParent).
    static Vector2 AnchoredPositionFor(const Rect& parent, const RectPlacement& p, Vector2 localPosition);

    // Edges relative to the anchors: offsetMin is the lower-left corner's offset from anchorMin's point,
    // offsetMax the upper-right corner's from anchorMax's point.
    static Vector2 OffsetMin(const RectPlacement& p);
    static Vector2 OffsetMax(const RectPlacement& p);
    static void SetOffsetMin(RectPlacement& p, Vector2 value);  // moves one corner, the other stays
    static void SetOffsetMax(RectPlacement& p, Vector2 value);

    // Resizes along one axis to `size` keeping the anchors and the pivot's place.
    static void SetSizeWithCurrentAnchors(RectPlacement& p, const Rect& parent, RectAxis axis, float size);
    // Anchors the rect to one parent edge, `inset` from it and `size` long along that axis.
    static void SetInsetAndSizeFromParentEdge(RectPlacement& p, RectEdge edge, float inset, float size);

    // A canvas's scale factor for a screen when it scales from a reference resolution: the width and
    // height ratios blended in log space by `match` (0 width, 1 height). Bad sizes give 1.
    static float MatchWidthOrHeightScale(Vector2 screenSize, Vector2 referenceResolution, float match);
};

}  // namespace engine
