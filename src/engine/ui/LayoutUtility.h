#pragma once
#include "engine/ui/RectTransformMath.h"

namespace engine {

class RectTransform;

// Reads the combined layout sizes of the ILayoutElement components on a rect's object (enabled
// ones only). Without any opinion: min 0, preferred = min, flexible 0.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rect, RectAxis axis);
    static float GetPreferredSize(const RectTransform* rect, RectAxis axis);  // never below the min
    static float GetFlexibleSize(const RectTransform* rect, RectAxis axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, RectAxis::Horizontal); }
    static float GetPreferredWidth(const RectTransform* rect) {
        return GetPreferredSize(rect, RectAxis::Horizontal);
    }
    static float GetFlexibleWidth(const RectTransform* rect) {
        return GetFlexibleSize(rect, RectAxis::Horizontal);
    }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, RectAxis::Vertical); }
    static float GetPreferredHeight(const RectTransform* rect) {
        return GetPreferredSize(rect, RectAxis::Vertical);
    }
    static float GetFlexibleHeight(const RectTransform* rect) {
        return GetFlexibleSize(rect, RectAxis::Vertical);
    }
    // All three in one look at the components.
    static void GetSizes(const RectTransform* rect, RectAxis axis, float& min, float& preferred,
                         float& flexible);
};

}  // namespace engine
