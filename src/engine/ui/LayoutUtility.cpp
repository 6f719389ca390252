/*
 * Combines the layout sizes given by the enabled elements of one object. Property finds a single
 * size for the getters, while GetSizes finds min, preferred and flexible in one walk by the same
 * priority rule. Nothing is cached, so each call asks the elements again.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// At priority 0, values 50 and 80 give 80. An element of priority 1 with 30 then turns the result
// into 30, although it is smaller; with -1 it would leave 80. The order of the components does not
// matter.
template <typename Getter>
float Property(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float value = fallback;
    // The lowest int, so an element with a negative priority can still beat the fallback.
    int best = INT_MIN;
    for (auto [c, e] : rect->uiParts().elements()) {
        if (!LiveAndEnabled(c)) continue;
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float v = get(e);
        // Must come before best is raised, or an element without an opinion would shut out those
        // of lower priority.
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

void LayoutUtility::GetSizes(const RectTransform* rect, RectAxis axis, float& min, float& preferred,
                             float& flexible) {
    min = 0;
    preferred = 0;
    flexible = 0;
    if (!rect || !rect->gameObject()) return;
    // Each size keeps its own best priority: an element of priority 1 that sets just the preferred
    // width leaves the min width to one of priority 0.
    int bestMin = INT_MIN, bestPref = INT_MIN, bestFlex = INT_MIN;
    const bool h = axis == RectAxis::Horizontal;
    auto take = [](float v, int priority, float& value, int& best) {
        if (v < 0 || priority < best) return;
        if (priority > best) {
            best = priority;
            value = v;
        } else if (v > value) {
            value = v;
        }
    };
    for (auto [c, e] : rect->uiParts().elements()) {
        if (!LiveAndEnabled(c)) continue;
        int p = e->layoutPriority();
        take(h ? e->minWidth() : e->minHeight(), p, min, bestMin);
        take(h ? e->preferredWidth() : e->preferredHeight(), p, preferred, bestPref);
        take(h ? e->flexibleWidth() : e->flexibleHeight(), p, flexible, bestFlex);
    }
    // Done after the loop, since a later component may still raise min. Min 120 and preferred 100
    // give a preferred size of 120.
    if (preferred < min) preferred = min;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return Property(
            rect, [](ILayoutElement* e) { return e->minWidth(); }, 0);
    return Property(
        rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, RectAxis axis) {
    float min = GetMinSize(rect, axis);
    float pref = axis == RectAxis::Horizontal
                     ? Property(
                           rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                     : Property(
                           rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    return pref > min ? pref : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return Property(
            rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0);
    return Property(
        rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

}  // namespace engine
