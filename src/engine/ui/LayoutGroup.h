#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransformMath.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the layout groups: places the active children of its rect (those not ignoring layout)
// and reports the size they need. Rebuilt when marked dirty: a setting changes, children are added,
// removed, reordered, switched on or off, or its rect changes size.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void CalculateLayoutInputHorizontal() override;

    // The children it places, as found by the last layout pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    RectTransform* rectTransform() const;

    void SetDirty();
    // Marks itself dirty when its active children or its size changed since the last look; the UI
    // calls this once a frame for every enabled group.
    void CheckForChanges();
    static void CheckAllForChanges();

    void OnEnable() override;
    void OnDisable() override;
    void OnEngineMessage(EngineMessageKind kind, const void* data) override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where a block of `requiredSpaceWithoutPadding` starts along the axis for the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the top-left edges of this rect (x from the left, y from the top).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    // Subclasses call this at the end of SetLayoutVertical: the state the layout was made for.
    void RememberLayoutState();

    template <typename T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    std::vector<RectTransform*> rectChildren_;

private:
    int CountActiveChildren() const;
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
    int seenChildren_ = -1;
    Vector2 seenSize_{-1, -1};
};

}  // namespace engine
