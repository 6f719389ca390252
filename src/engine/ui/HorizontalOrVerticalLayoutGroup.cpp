/*
 * Measures and places children for both rows and columns, with isVertical telling which.
 * CalcAlongAxis combines the children's sizes into the group's own min, preferred and flexible
 * totals, and SetChildrenAlongAxis reads those totals back to share out the real size. The
 * calculation must therefore run first on the same axis, with the same children and settings. Both
 * get child sizes from GetChildSizes, so measuring and placing follow the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // An uncontrolled child's sizeDelta serves as both min and preferred, so shortage can't shrink
    // its slot.
    if (!control_[axis]) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, static_cast<RectAxis>(axis), min, preferred, flexible);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the line of children: width in a column, height in a row.
    // Sizes across are combined by maximum, sizes along by sum.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, so the last is taken off: three children of 50 with
    // spacing 10 and padding 20 total 20 + 180 - 10 = 190. An empty group has no gap to remove.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Children can report a min above their preferred size, so the total is raised to keep the
    // range ordered.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (!self) return;
    const float size = axis == 0 ? self->rect().width : self->rect().height;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());

    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // With size 200, padding 20 and a child of min 50 and preferred 120, inner is 180 and
            // the child gets 120. A flexible child gets the full 180.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and moves within its slot: a slot of 180, a child of
                // 100 and alignment 0.5 shift it by 40.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Surplus moves the whole block by the alignment when nothing is flexible; otherwise
        // children absorb it. A surplus of 100 over flexible sizes 1 and 3 gives a multiplier of
        // 25, so they grow by 25 and 75.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Shortage is shared by one factor: totals of min 100 and preferred 300 in a size of 200 give
    // 0.5, putting each child halfway between its own two sizes. Equal totals skip the division by
    // zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
