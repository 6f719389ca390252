/*
 * Enlarges an entry as it nears the middle of the container's view and reports whether it is at
 * the centre. LateUpdate does this only after the entry's position has changed; a click asks the
 * container to focus this entry.
 */
#include "ui/widgets/ScalingContent.h"

#include <cmath>

#include "ui/widgets/ScalingScrollView.h"

void ScalingContent::Awake() {
    rectTransform = engine::RectTransform::From(transform());
}

void ScalingContent::Start() {
    SetDataToUI();
}

void ScalingContent::LateUpdate() {
    const engine::Vector3 now = transform()->position();
    if (now == lastChangePosition) return;
    lastChangePosition = now;
    SetScale();
    CheckIfCenter();
}

void ScalingContent::OnClick() {
    if (container) container->SetFocus(container->GetEntryIndex(this));
}

void ScalingContent::CreateLink(ScalingContent* leftEntry, ScalingContent* rightEntry) {
    left = leftEntry;
    right = rightEntry;
}

engine::Vector2 ScalingContent::GetPositionInView() const {
    if (!container || !container->contentView) return transform()->position().xy();
    return container->contentView->InverseTransformPoint(transform()->position()).xy();
}

float ScalingContent::GetAddScaling() const {
    const float step = container ? container->Step() : 0.0f;
    const float x = std::fabs(GetPositionInView().x);
    // Falls linearly from scaledEffect at the centre to 0 one step away: x 50, step 200 and effect
    // 0.5 give 0.375. A zero step fails the comparison, so it is never divided by.
    return x < step ? (1 - x / step) * scaledEffect : 0.0f;
}

void ScalingContent::SetScale() {
    const float add = GetAddScaling();
    transform()->SetLocalScale({1 + add, 1 + add, 1});
    // The last sibling lies over its neighbours, so a clearly enlarged entry isn't covered by
    // them.
    if (add > 0.1f) transform()->SetAsLastSibling();
}

void ScalingContent::CheckIfCenter() {
    const float width = rectTransform ? rectTransform->rect().width : 0.0f;
    if (std::fabs(GetPositionInView().x) < width * 0.5f)
        OnContentOnCenter();
    else
        OnContentUncenter();
}
