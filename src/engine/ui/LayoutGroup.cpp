/*
 * Collects the children a layout group places, stores the size totals its subclasses compute, and
 * turns changes into rebuild marks. In a layout pass CalculateLayoutInputHorizontal fills
 * rectChildren_, and the list then stays as it is until the next pass. Between passes
 * CheckAllForChanges compares each enabled group with the child count and rect size last noted,
 * and marks the groups that differ.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Holds raw pointers, so OnEnable and OnDisable must stay paired: a group left in the list after
// its destruction would still be called by CheckAllForChanges.
std::vector<LayoutGroup*>& Enabled() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

// One enabled ignorer that says yes is enough; a disabled one has no say.
bool Ignored(const RectTransform* rt) {
    for (auto [c, i] : rt->uiParts().ignorers())
        if (LiveAndEnabled(c) && i->ignoreLayout()) return true;
    return false;
}
}  // namespace

// Copies the settings only. The child list would point at the other group's children, and
// seenChildren_ starts at -1, which no count equals, so the first check of a copy with a rect sees
// a change.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

RectTransform* LayoutGroup::rectTransform() const {
    return RectTransform::From(transform());
}

void LayoutGroup::SetPadding(RectOffset p) {
    SetProperty(padding_, p);
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
    SetProperty(childAlignment_, a);
}

void LayoutGroup::SetDirty() {
    if (!isActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the null check, so a group without a rect ends with an empty list and not
    // with old pointers.
    rectChildren_.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (Transform* c : self->children()) {
        auto* rt = RectTransform::From(c);
        if (!rt || !rt->gameObject()->activeInHierarchy() || Ignored(rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::RememberLayoutState() {
    RectTransform* self = rectTransform();
    if (!self) return;
    // This counts every active child, also those that ignore layout, so it can be higher than
    // rectChildren_.size(). It must be compared with the same count only.
    seenChildren_ = CountActiveChildren();
    seenSize_ = self->rect().size();
}

int LayoutGroup::CountActiveChildren() const {
    RectTransform* self = rectTransform();
    if (!self) return 0;
    int n = 0;
    for (Transform* c : self->children())
        if (c->gameObject()->activeInHierarchy()) ++n;
    return n;
}

void LayoutGroup::CheckForChanges() {
    RectTransform* self = rectTransform();
    if (!self) return;
    Vector2 size = self->rect().size();
    int active = CountActiveChildren();
    if (active != seenChildren_ || size.x != seenSize_.x || size.y != seenSize_.y) {
        // Stored before marking, so one change gives one mark. With 3 children seen and one
        // switched off, the count 2 differs and is noted; the next check finds 2 and stays quiet.
        seenChildren_ = active;
        seenSize_ = size;
        SetDirty();
    }
}

void LayoutGroup::CheckAllForChanges() {
    // The loop runs on a copy, so a change to the list of enabled groups cannot upset it.
    auto groups = Enabled();
    for (LayoutGroup* g : groups) g->CheckForChanges();
}

void LayoutGroup::OnEnable() {
    Enabled().push_back(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase(Enabled(), this);
    // Marks directly, because SetDirty returns early for a group that is not active and enabled.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEngineMessage(EngineMessageKind kind, const void*) {
    // Size changes made by a running rebuild also arrive here; MarkLayoutForRebuild drops those
    // marks.
    if (kind == kRectTransformDimensionsChanged) SetDirty();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* self = rectTransform();
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = self ? (axis == 0 ? self->rect().width : self->rect().height) : 0.0f;
    // With width 200, left and right padding 10 and a block of 100, required is 120 and surplus
    // 80; at fraction 0.5 the block starts at 10 + 40 = 50. If the block does not fit, surplus is
    // negative and any fraction above 0 moves the start back past the padding.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

}  // namespace engine
