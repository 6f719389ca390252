/*
 * Works out a rect's minimum, preferred and flexible size from the enabled layout elements on its
 * own object. Each query picks a getter for the axis, and Property settles which element's answer
 * counts; a rect without any answer gets 0.
 */
#include "engine/LayoutUtility.h"

#include <climits>

#include "engine/LayoutInterfaces.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {
// The highest priority wins, and equal priorities give the larger value. A negative value means no
// answer and is skipped before it can raise best: with -1 at priority 1, and 40 and 60 at priority
// 0, the result is 60.
template <typename Getter>
float Property(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float value = fallback;
    int best = INT_MIN;
    for (Component* c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !c->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float v = get(e);
        if (v < 0) continue;
        if (priority > best) {
            best = priority;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal) return Property(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0);
    return Property(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, RectAxis axis) {
    float min = GetMinSize(rect, axis);
    float pref = axis == RectAxis::Horizontal ? Property(rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                                              : Property(rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    // Preferred never falls below minimum: a minimum of 50 and a preferred 30 give 50.
    return pref > min ? pref : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal) return Property(rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0);
    return Property(rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

}  // namespace engine
