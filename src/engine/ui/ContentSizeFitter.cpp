/*
 * Sets the width or height of its own rect to the minimum or preferred size that LayoutUtility
 * reports. Mode changes, enabling, disabling and a resized rect only mark the rect for rebuild;
 * the sizing waits for SetLayoutHorizontal and SetLayoutVertical, which call Fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (auto* rt = RectTransform::From(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::OnEngineMessage(EngineMessageKind kind, const void*) {
    if (kind == kRectTransformDimensionsChanged) SetDirty();
}

// Axis 0 is width and 1 is height; it indexes fit_ and is cast to RectAxis, so both must keep that
// order.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = RectTransform::From(transform());
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    auto a = static_cast<RectAxis>(axis);
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, a)
                                                : LayoutUtility::GetPreferredSize(rt, a);
    rt->SetSizeWithCurrentAnchors(a, size);
}

}  // namespace engine
